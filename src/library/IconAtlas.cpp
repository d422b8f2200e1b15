#include "library/IconAtlas.h"

#include <QFile>
#include <QtEndian>
#include <limits>

namespace {

template <typename T>
T Read(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<T>(bytes.constData() + at);
}

} // namespace

std::shared_ptr<const IconAtlas> IconAtlas::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    std::shared_ptr<IconAtlas> atlas(new IconAtlas);
    atlas->m_bytes = file.readAll();
    if (atlas->parseUncompressedBmp())
        return atlas;
    atlas->m_decoded = Picture::fromBytes(atlas->m_bytes);
    atlas->m_bytes.clear();
    if (atlas->m_decoded.isNull())
        return nullptr;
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
    return m_pixelOffset + m_stride * m_height <= b.size();
}

Picture IconAtlas::cut(int x, int y) const
{
    if (!m_decoded.isNull())
        return m_decoded.copied(x, y, 32, 32);
    QImage cell(32, 32, QImage::Format_ARGB32);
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
