#include "library/IconAtlas.h"

#include "library/PictureGate.h"
#include "library/SmallIcon.h"

#include <QFile>
#include <QThreadPool>
#include <QtEndian>
#include <atomic>
#include <cstring>
#include <limits>

namespace {

template <typename T>
T Read(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<T>(bytes.constData() + at);
}

QString Refused(const QString& reason)
{
    return QStringLiteral("IconList.bmp ") + reason;
}

// Larger than a 32-bit bitmap of `pixels` with its largest header: not ours.
bool LargerThanABitmapOf(qint64 fileSize, QSize pixels)
{
    return pixels.isEmpty() || fileSize > 14 + 124 + 12 + qint64(pixels.width()) * 4 * pixels.height();
}

} // namespace

std::shared_ptr<const IconAtlas> IconAtlas::load(const QString& path, QSize expected, QString* why)
{
    std::optional<QByteArray> bytes = readFile(path, expected, why);
    if (!bytes)
        return nullptr;
    return fromBytes(std::move(*bytes), expected, why);
}

std::optional<QByteArray> IconAtlas::readFile(const QString& path, QSize largest, QString* why)
{
    QFile file(path);
    QString reason;
    if (!file.open(QIODevice::ReadOnly))
        reason = QStringLiteral("cannot be opened");
    else if (LargerThanABitmapOf(file.size(), largest))
        reason = QStringLiteral("is not the size the list cache expects");
    else
        return file.readAll();
    if (why)
        *why = Refused(reason);
    return std::nullopt;
}

std::shared_ptr<const IconAtlas> IconAtlas::fromBytes(QByteArray bytes, QSize expected, QString* why)
{
    const auto refuse = [why](const QString& reason) {
        if (why)
            *why = Refused(reason);
        return nullptr;
    };
    if (LargerThanABitmapOf(bytes.size(), expected))
        return refuse(QStringLiteral("is not the size the list cache expects"));
    std::shared_ptr<IconAtlas> atlas(new IconAtlas);
    atlas->m_bytes = std::move(bytes);
    QString damage;
    const std::optional<PictureHeader> header = ReadPictureHeader(atlas->m_bytes, &damage);
    if (!header)
        return refuse(QStringLiteral("is damaged: ") + damage);
    // Every row must be in the file: a cut-off file would show black pictures and be saved back.
    if (header->format != PictureFormat::Bmp || !header->uncompressedBmp)
        return refuse(QStringLiteral("is no uncompressed bitmap"));
    if (QSize(header->width, header->height) != expected)
        return refuse(QStringLiteral("is %1 x %2 pixels, the list cache expects %3 x %4")
                          .arg(header->width)
                          .arg(header->height)
                          .arg(expected.width())
                          .arg(expected.height()));
    atlas->m_storedCount = static_cast<int>(std::min<quint32>(Read<quint32>(atlas->m_bytes, 6), 0x7FFFFFFF));
    if (atlas->parseUncompressedBmp())
        return atlas;
    // Other depths are decoded whole, within a budget of their own: the atlas is the cache's,
    // sized by the number of games, and no game picture waits for it.
    PixelBudget budget(header->pixels());
    atlas->m_decoded = Picture::fromBytes(atlas->m_bytes, &damage, budget);
    atlas->m_bytes.clear();
    if (atlas->m_decoded.isNull())
        return refuse(QStringLiteral("cannot be decoded: ") + damage);
    atlas->m_width = atlas->m_decoded.width();
    atlas->m_height = atlas->m_decoded.height();
    return atlas;
}

bool IconAtlas::parseUncompressedBmp()
{
    const QByteArray& b = m_bytes;
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M')
        return false;
    const quint32 pixelOffset = Read<quint32>(b, 10);
    const quint32 headerSize = Read<quint32>(b, 14);
    const qint32 width = Read<qint32>(b, 18);
    const qint32 height = Read<qint32>(b, 22);
    const quint16 bitCount = Read<quint16>(b, 28);
    const quint32 compression = Read<quint32>(b, 30);
    if (headerSize < 40 || width <= 0 || height == 0 || height == std::numeric_limits<qint32>::min()
        || (bitCount != 24 && bitCount != 32))
        return false;
    if (compression == 3) {
        // Bit fields are fine only in the usual BGRA order.
        if (bitCount != 32 || b.size() < 14 + 40 + 12 || Read<quint32>(b, 54) != 0x00FF0000u
            || Read<quint32>(b, 58) != 0x0000FF00u || Read<quint32>(b, 62) != 0x000000FFu)
            return false;
    } else if (compression != 0) {
        return false;
    }
    m_width = width;
    m_height = height < 0 ? -height : height;
    m_bottomUp = height > 0;
    m_bytesPerPixel = bitCount / 8;
    m_stride = ((qsizetype(width) * bitCount + 31) / 32) * 4;
    m_pixelOffset = pixelOffset;
    // Divided rather than multiplied: a hostile height times the stride could overflow.
    return m_pixelOffset <= b.size() && m_height <= (b.size() - m_pixelOffset) / m_stride;
}

bool IconAtlas::cellRowBgr(int x, int y, int row, uchar* out) const
{
    if (!m_decoded.isNull() || m_bytes.isEmpty())
        return false;
    std::memset(out, 0xFF, 32 * 3);
    const int sy = y + row;
    if (sy < 0 || sy >= m_height)
        return true;
    const qsizetype line = m_pixelOffset + m_stride * (m_bottomUp ? m_height - 1 - sy : sy);
    const uchar* from = reinterpret_cast<const uchar*>(m_bytes.constData()) + line;
    for (int col = 0; col < 32; ++col) {
        const int sx = x + col;
        if (sx < 0 || sx >= m_width)
            continue;
        const uchar* p = from + qsizetype(sx) * m_bytesPerPixel;
        out[col * 3] = p[0];
        out[col * 3 + 1] = p[1];
        out[col * 3 + 2] = p[2];
    }
    return true;
}

Picture IconAtlas::cut(int x, int y) const
{
    if (!m_decoded.isNull())
        return m_decoded.copied(x, y, 32, 32);
    QImage cell(32, 32, QImage::Format_ARGB32);
    if (cell.isNull())
        return {};
    cell.fill(Qt::white);
    for (int row = 0; row < 32; ++row) {
        const int sy = y + row;
        if (sy < 0 || sy >= m_height)
            continue;
        const qsizetype line = m_pixelOffset + m_stride * (m_bottomUp ? m_height - 1 - sy : sy);
        const uchar* from = reinterpret_cast<const uchar*>(m_bytes.constData()) + line;
        QRgb* to = reinterpret_cast<QRgb*>(cell.scanLine(row));
        for (int col = 0; col < 32; ++col) {
            const int sx = x + col;
            if (sx < 0 || sx >= m_width)
                continue;
            const uchar* p = from + qsizetype(sx) * m_bytesPerPixel;
            to[col] = qRgb(p[2], p[1], p[0]);
        }
    }
    return Picture::fromImage(cell);
}

// The small icons of the whole grid of cells, made by whichever thread claims a cell first.
struct IconAtlas::SmallIcons {
    enum State : uchar { Empty, Claimed, Ready };
    static constexpr int kPixels = 16 * 16;

    SmallIcons(int columns, int count, int ahead)
        : columns(columns), count(count), ahead(ahead), pixels(new QRgb[size_t(count) * kPixels]),
          states(new std::atomic<uchar>[size_t(count)]())
    {
    }
    QRgb* at(int index) { return pixels.get() + qsizetype(index) * kPixels; }
    bool claim(int index)
    {
        uchar empty = Empty;
        return states[index].compare_exchange_strong(empty, Claimed, std::memory_order_relaxed);
    }

    const int columns;
    const int count;
    const int ahead; // the cells worth making ahead: those of stored pictures
    // Not zeroed: a cell's pixels are read only after it is Ready, and touching ten
    // megabytes up front would cost the first paint more than the icons it shows.
    std::unique_ptr<QRgb[]> pixels;
    std::unique_ptr<std::atomic<uchar>[]> states;
    std::atomic<bool> stop{false};
};

IconAtlas::~IconAtlas()
{
    if (m_smallIcons)
        m_smallIcons->stop = true;
}

bool IconAtlas::makeSmallIcons(const std::weak_ptr<const IconAtlas>& weak, SmallIcons& icons)
{
    // The atlas is held only a stretch of cells at a time, so dropping it (a rescan, the
    // window closing) is never kept waiting for the whole grid.
    constexpr int kStretch = 64;
    for (int first = 0; first < icons.ahead; first += kStretch) {
        const std::shared_ptr<const IconAtlas> atlas = weak.lock();
        if (!atlas || icons.stop)
            return false;
        for (int index = first; index < std::min(first + kStretch, icons.ahead); ++index) {
            if (!icons.claim(index))
                continue;
            const QPoint cell(32 * (index % icons.columns), 32 * (index / icons.columns));
            HalveAtlasCell(*atlas, cell, icons.at(index));
            icons.states[index].store(SmallIcons::Ready, std::memory_order_release);
        }
    }
    return true;
}

QImage IconAtlas::smallIcon(QPoint cell) const
{
    if (!m_decoded.isNull() || m_bytes.isEmpty())
        return {};
    const int columns = m_width / 32;
    const int rows = m_height / 32;
    if (cell.x() % 32 || cell.y() % 32 || cell.x() < 0 || cell.y() < 0 || cell.x() / 32 >= columns || cell.y() / 32 >= rows)
        return SmallIconOf(*this, cell); // not a cell of the grid: nothing to keep
    if (!m_smallIcons) {
        const int count = columns * rows;
        const int ahead = m_storedCount > 0 ? std::min(m_storedCount, count) : count;
        m_smallIcons = std::make_shared<SmallIcons>(columns, count, ahead);
        QThreadPool::globalInstance()->start(
            [weak = weak_from_this(), icons = m_smallIcons] { makeSmallIcons(weak, *icons); });
    }
    SmallIcons& icons = *m_smallIcons;
    const int index = cell.y() / 32 * columns + cell.x() / 32;
    QImage image(16, 16, QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    QRgb* to = reinterpret_cast<QRgb*>(image.bits());
    if (icons.states[index].load(std::memory_order_acquire) == SmallIcons::Ready) {
        std::memcpy(to, icons.at(index), SmallIcons::kPixels * sizeof(QRgb));
    } else if (icons.claim(index)) {
        HalveAtlasCell(*this, cell, icons.at(index));
        icons.states[index].store(SmallIcons::Ready, std::memory_order_release);
        std::memcpy(to, icons.at(index), SmallIcons::kPixels * sizeof(QRgb));
    } else {
        HalveAtlasCell(*this, cell, to); // the worker is making it right now
    }
    return image;
}
