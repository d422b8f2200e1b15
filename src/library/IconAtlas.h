#pragma once

#include "library/Picture.h"

#include <QByteArray>
#include <QString>
#include <memory>

// IconList.bmp as loaded at start-up: the file's bytes, from which each game's 32 x 32
// picture is cut when it is first needed. Cutting all of them up front would cost more
// than the rest of the start-up together.
class IconAtlas {
public:
    // Null when the file cannot be read or decoded.
    static std::shared_ptr<const IconAtlas> load(const QString& path);

    int width() const { return m_width; }
    int height() const { return m_height; }

    // The 32 x 32 picture whose top left is at (x, y); parts outside are white.
    Picture cut(int x, int y) const;

private:
    IconAtlas() = default;
    bool parseUncompressedBmp();

    QByteArray m_bytes;      // the whole file, for uncompressed 24- and 32-bit bitmaps
    Picture m_decoded;       // any other format, decoded whole by FreeImage
    int m_width = 0;
    int m_height = 0;
    int m_bytesPerPixel = 0;
    qsizetype m_pixelOffset = 0;
    qsizetype m_stride = 0;
    bool m_bottomUp = true;
};
