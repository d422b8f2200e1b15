#pragma once

#include "library/Picture.h"

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>

// IconList.bmp as loaded at start-up: the file's bytes, from which each game's 32 x 32
// picture is cut when it is first needed. Cutting all of them up front would cost more
// than the rest of the start-up together.
class IconAtlas : public std::enable_shared_from_this<IconAtlas> {
public:
    // Null (with the reason in `why`) when the file cannot be read, is no uncompressed
    // bitmap whose rows are all in the file, or is not `expected` pixels large.
    static std::shared_ptr<const IconAtlas> load(const QString& path, QSize expected, QString* why = nullptr);
    // The same in two steps, so that the file can be read before the size it must have is
    // known: its bytes when it can be read and is no larger than a bitmap of `largest`
    // pixels can be, then the atlas of those bytes.
    static std::optional<QByteArray> readFile(const QString& path, QSize largest, QString* why = nullptr);
    static std::shared_ptr<const IconAtlas> fromBytes(QByteArray bytes, QSize expected, QString* why = nullptr);

    int width() const { return m_width; }
    int height() const { return m_height; }
    // How many pictures the file says it holds; 0 when it does not say (files written
    // before the count was kept, or by other programs).
    int storedCount() const { return m_storedCount; }

    // The 32 x 32 picture whose top left is at (x, y); parts outside are white.
    Picture cut(int x, int y) const;
    // Row `row` of that picture as 32 blue-green-red triples into `out` (96 bytes), straight
    // from the file's bytes: what cut() would give, without decoding. False for a bitmap that
    // was decoded whole (other depths), which only cut() serves.
    bool cellRowBgr(int x, int y, int row, uchar* out) const;

    // The 16 x 16 icon of the cell whose top left is `cell` (SmallIconOf), kept once made.
    // The first call starts making every other cell's on a worker thread, lowest first, so
    // that the rows a user scrolls to find theirs ready; the worker stops when the atlas
    // goes. Null when the atlas serves cells only by cut(). For the user-interface thread.
    QImage smallIcon(QPoint cell) const;

    ~IconAtlas();

private:
    struct SmallIcons;

    IconAtlas() = default;
    bool parseUncompressedBmp();
    // Makes the icons of the cells from `first` on that nobody has claimed yet; false
    // when the atlas is gone or asked to stop.
    static bool makeSmallIcons(const std::weak_ptr<const IconAtlas>& atlas, SmallIcons& icons);

    QByteArray m_bytes; // the whole file, for uncompressed 24- and 32-bit bitmaps
    Picture m_decoded;  // any other bitmap, decoded whole by FreeImage
    int m_width = 0;
    int m_height = 0;
    int m_storedCount = 0;
    int m_bytesPerPixel = 0;
    qsizetype m_pixelOffset = 0;
    qsizetype m_stride = 0;
    bool m_bottomUp = true;
    mutable std::shared_ptr<SmallIcons> m_smallIcons; // shared with the worker filling it
};
