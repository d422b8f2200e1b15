/*
 * Reads only the header of a picture file, so its declared size is known before any decoder sees
 * it. The first bytes choose a reader for each format. That reader walks the format's header with
 * bounds-checked reads and returns the format, width, height and bits per pixel, or records a
 * PictureRefusal naming the format with its arguments. Each reader refuses a file that ends early,
 * a size of zero or out of range, and codings outside the set it accepts. This is what lets
 * Picture reserve the declared pixels from its budget first. The QString form renders the refusal
 * in English; the other form keeps it for either language.
 */
#include "library/PictureGate.h"

#include <limits>

namespace {

// Bounds-checked reads; every offset is 64-bit so no sum of declared sizes can wrap.
class Bytes {
public:
    explicit Bytes(QByteArrayView bytes) : m_bytes(bytes) {}
    qint64 size() const { return m_bytes.size(); }
    // The test is count <= size - at rather than at + count <= size, so a huge declared count
    // cannot overflow, and negative values fail. For example, has(10, 4) on a 12-byte view is
    // false because 4 > 2.
    bool has(qint64 at, qint64 count) const { return at >= 0 && count >= 0 && at <= size() && count <= size() - at; }
    // The reads check nothing themselves; the readers below call has() over each range before
    // reading it.
    quint8 u8(qint64 at) const { return static_cast<quint8>(m_bytes[at]); }
    // Little-endian: the byte at `at` is the low one, so the bytes 0x34, 0x12 read as 0x1234. The
    // be forms put the first byte high.
    quint16 le16(qint64 at) const { return quint16(u8(at) | u8(at + 1) << 8); }
    quint32 le32(qint64 at) const { return quint32(le16(at)) | quint32(le16(at + 2)) << 16; }
    quint16 be16(qint64 at) const { return quint16(u8(at) << 8 | u8(at + 1)); }
    quint32 be32(qint64 at) const { return quint32(be16(at)) << 16 | be16(at + 2); }
    bool startsWith(QByteArrayView prefix) const { return m_bytes.startsWith(prefix); }
    QByteArrayView mid(qint64 at, qint64 count) const { return m_bytes.sliced(at, count); }

private:
    QByteArrayView m_bytes;
};

std::optional<PictureHeader> Refuse(PictureRefusal* why, BuiltIn text, QStringList args = {})
{
    if (why)
        *why = PictureRefusal{text, std::move(args)};
    return std::nullopt;
}

bool IsBitmapDepth(int bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Bytes of one row of a bitmap, rows padded to four bytes.
qint64 BitmapStride(qint64 width, int bits)
{
    // Bits per row rounded up to a multiple of 32, then turned into bytes: width 3 at 24 bits is
    // 72 bits, rounded to 96, which is 12 bytes.
    return (width * bits + 31) / 32 * 4;
}

const QByteArrayView kPngSignature("\x89PNG\r\n\x1a\n", 8);

std::optional<PictureHeader> ReadPng(const Bytes& b, PictureRefusal* why)
{
    // Signature, then IHDR: length, type, 13 bytes of data, CRC.
    if (!b.has(0, 8 + 8 + 13 + 4) || b.be32(8) != 13 || b.mid(12, 4) != QByteArrayView("IHDR"))
        return Refuse(why, BuiltIn::PictureHeaderDamaged, {QStringLiteral("PNG")});
    // Width and height are the first two big-endian words of the IHDR data, which starts at offset
    // 16.
    const quint32 width = b.be32(16);
    const quint32 height = b.be32(20);
    const int depth = b.u8(24);
    const int colourType = b.u8(25);
    // Zero, or anything beyond int's range, is refused because PictureHeader holds ints.
    if (width == 0 || height == 0 || width > quint32(std::numeric_limits<int>::max())
        || height > quint32(std::numeric_limits<int>::max()))
        return Refuse(why, BuiltIn::PictureDeclaresSize,
                      {QStringLiteral("PNG"), QString::number(width), QString::number(height)});
    // Compression and filter method must both be 0, and interlace must be 0 or 1.
    if (b.u8(26) != 0 || b.u8(27) != 0 || b.u8(28) > 1)
        return Refuse(why, BuiltIn::PictureCodedOtherwise, {QStringLiteral("PNG")});
    // The depths PNG allows for each colour type, and the channels of the type.
    int channels = 0;
    bool legal = false;
    // clang-format off
    switch (colourType) {
    case 0: channels = 1; legal = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16; break;
    case 2: channels = 3; legal = depth == 8 || depth == 16; break;
    case 3: channels = 1; legal = depth == 1 || depth == 2 || depth == 4 || depth == 8; break;
    case 4: channels = 2; legal = depth == 8 || depth == 16; break;
    case 6: channels = 4; legal = depth == 8 || depth == 16; break;
    default: break;
    }
    // clang-format on
    if (!legal)
        return Refuse(why, BuiltIn::PictureCodedOtherwise, {QStringLiteral("PNG")});
    // Bits per pixel is depth times channels: 8-bit RGBA gives 32, and 16-bit RGB gives 48.
    return PictureHeader{PictureFormat::Png, int(width), int(height), depth * channels, false};
}

std::optional<PictureHeader> ReadJpeg(const Bytes& b, PictureRefusal* why)
{
    // Walks the segments up to the frame header; each must lie inside the file.
    qint64 at = 2;
    for (;;) {
        if (!b.has(at, 2) || b.u8(at) != 0xFF)
            return Refuse(why, BuiltIn::PictureEndsEarly, {QStringLiteral("JPEG")});
        // Runs of fill bytes before a marker are skipped, leaving at on the marker code.
        while (b.has(at, 2) && b.u8(at) == 0xFF)
            ++at;
        if (!b.has(at, 1))
            return Refuse(why, BuiltIn::PictureEndsEarly, {QStringLiteral("JPEG")});
        const int marker = b.u8(at++);
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // markers without a length
        // An end or scan marker that comes before any frame header leaves no size to read.
        if (marker == 0xD9 || marker == 0xDA)
            return Refuse(why, BuiltIn::PictureHoldsNoImage, {QStringLiteral("JPEG")});
        // The length counts its own two bytes, so it must be at least 2, and the whole segment
        // must fit in the file.
        if (!b.has(at, 2) || b.be16(at) < 2 || !b.has(at, b.be16(at)))
            return Refuse(why, BuiltIn::PictureEndsEarly, {QStringLiteral("JPEG")});
        const int length = b.be16(at);
        // For the frame kinds accepted, precision, height, width and component count sit at
        // offsets 2 to 7 of the segment.
        if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
            if (length < 8)
                return Refuse(why, BuiltIn::PictureHeaderDamaged, {QStringLiteral("JPEG")});
            const int precision = b.u8(at + 2);
            const int height = b.be16(at + 3);
            const int width = b.be16(at + 5);
            const int components = b.u8(at + 7);
            // Each component adds three bytes to the fixed eight, so three components need a
            // length of at least 17.
            if (precision != 8 || (components != 1 && components != 3 && components != 4) || length < 8 + 3 * components)
                return Refuse(why, BuiltIn::PictureCodedOtherwise, {QStringLiteral("JPEG")});
            if (width == 0 || height == 0)
                return Refuse(why, BuiltIn::PictureDeclaresSize,
                              {QStringLiteral("JPEG"), QString::number(width), QString::number(height)});
            return PictureHeader{PictureFormat::Jpeg, width, height, 8 * components, false};
        }
        // Every other frame kind in this range is refused; the three left out here are skipped
        // like any other segment.
        if (marker >= 0xC3 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return Refuse(why, BuiltIn::PictureCodedOtherwise, {QStringLiteral("JPEG")});
        // An unknown segment is stepped over by its length. If that steps past the end, the has()
        // at the top of the loop catches it.
        at += length;
    }
}

std::optional<PictureHeader> ReadGif(const Bytes& b, PictureRefusal* why)
{
    if (!b.has(0, 13))
        return Refuse(why, BuiltIn::PictureHeaderDamaged, {QStringLiteral("GIF")});
    // When bit 7 of the flags is set, the table holds 3 times 2^(n+1) bytes, where n is the low
    // three bits: flags 0x87 give 3 times 256, which is 768 bytes.
    const auto colourTable = [](int flags) { return (flags & 0x80) ? 3 * (2 << (flags & 7)) : 0; };
    // The screen descriptor ends at byte 13, and any global colour table follows it.
    qint64 at = 13 + colourTable(b.u8(10));
    // The decoder makes the first image of the file at the size of its own descriptor.
    for (;;) {
        if (!b.has(at, 1))
            return Refuse(why, BuiltIn::PictureEndsEarly, {QStringLiteral("GIF")});
        const int block = b.u8(at);
        if (block == 0x21) {
            at += 2; // introducer and label, then data blocks up to an empty one
            for (;;) {
                if (!b.has(at, 1))
                    return Refuse(why, BuiltIn::PictureEndsEarly, {QStringLiteral("GIF")});
                const int length = b.u8(at++);
                if (length == 0)
                    break;
                // Sub-block lengths are added without a check here; the has() at the top of the
                // loop refuses a walk past the end.
                at += length;
            }
        } else if (block == 0x2C) {
            // The image descriptor is 10 bytes, with width at 5, height at 7 and packed flags at
            // 9; a local colour table follows it.
            if (!b.has(at, 10))
                return Refuse(why, BuiltIn::PictureHeaderDamaged, {QStringLiteral("GIF")});
            const int width = b.le16(at + 5);
            const int height = b.le16(at + 7);
            const qint64 data = at + 10 + colourTable(b.u8(at + 9));
            if (!b.has(data, 2))
                return Refuse(why, BuiltIn::PictureEndsEarly, {QStringLiteral("GIF")});
            const int codeSize = b.u8(data);
            // The minimum code size that opens the image data must be between 2 and 8.
            if (codeSize < 2 || codeSize > 8)
                return Refuse(why, BuiltIn::PictureCodedOtherwise, {QStringLiteral("GIF")});
            if (width == 0 || height == 0)
                return Refuse(why, BuiltIn::PictureDeclaresSize,
                              {QStringLiteral("GIF"), QString::number(width), QString::number(height)});
            // A GIF is always reported at 8 bits per pixel.
            return PictureHeader{PictureFormat::Gif, width, height, 8, false};
        } else {
            // Any other block, the trailer included, ends the search with no image found.
            return Refuse(why, BuiltIn::PictureHoldsNoImage, {QStringLiteral("GIF")});
        }
    }
}

std::optional<PictureHeader> ReadBmp(const Bytes& b, PictureRefusal* why)
{
    // The 14-byte file header plus the smallest info header must be present.
    if (!b.has(0, 14 + 12))
        return Refuse(why, BuiltIn::PictureHeaderDamaged, {QStringLiteral("BMP")});
    const qint64 pixelOffset = b.le32(10);
    const qint64 headerSize = b.le32(14);
    // Only these info header sizes are accepted; the offsets read below hold for each of them.
    if (headerSize != 12 && headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 64 && headerSize != 108
        && headerSize != 124)
        return Refuse(why, BuiltIn::PictureHeaderDamaged, {QStringLiteral("BMP")});
    if (!b.has(14, headerSize))
        return Refuse(why, BuiltIn::PictureEndsEarly, {QStringLiteral("BMP")});
    qint64 width = 0, height = 0, colours = 0;
    int bits = 0, paletteEntry = 4;
    quint32 compression = 0;
    // The 12-byte core header has 16-bit sizes, 3-byte palette entries, no compression and no
    // colour count.
    if (headerSize == 12) {
        width = b.le16(18);
        height = b.le16(20);
        bits = b.le16(24);
        paletteEntry = 3;
    } else {
        // Width and height are signed 32-bit values; a negative height means the rows are stored
        // top-down.
        width = qint32(b.le32(18));
        height = qint32(b.le32(22));
        bits = b.le16(28);
        compression = b.le32(30);
        colours = b.le32(46);
    }
    if (!IsBitmapDepth(bits))
        return Refuse(why, BuiltIn::PictureCodedOtherwise, {QStringLiteral("BMP")});
    const bool bottomUp = height > 0;
    // A height of -100 becomes 100 with bottomUp false.
    height = height < 0 ? -height : height;
    if (width <= 0 || height == 0 || height > std::numeric_limits<int>::max())
        return Refuse(why, BuiltIn::PictureDeclaresSize,
                      {QStringLiteral("BMP"), QString::number(width), QString::number(height)});
    const bool rle = compression == 1 || compression == 2;
    // The codings accepted are none at all, run-length coding at 8 or 4 bits with bottom-up rows
    // only, and bit fields at 16 or 32 bits only.
    if (!(compression == 0 || (compression == 1 && bits == 8 && bottomUp) || (compression == 2 && bits == 4 && bottomUp)
          || (compression == 3 && (bits == 16 || bits == 32))))
        return Refuse(why, BuiltIn::PictureCodedOtherwise, {QStringLiteral("BMP")});
    // With a 40-byte header, bit-field coding keeps three 4-byte masks ahead of the palette.
    qint64 paletteAt = 14 + headerSize + (compression == 3 && headerSize == 40 ? 12 : 0);
    if (bits <= 8) {
        // An indexed picture may list no more than 2^bits colours, and 0 means the full table: 8
        // bits gives 256 entries, which at 4 bytes each is 1024 bytes.
        if (colours > (qint64(1) << bits))
            return Refuse(why, BuiltIn::PictureCodedOtherwise, {QStringLiteral("BMP")});
        if (colours == 0)
            colours = qint64(1) << bits;
    } else {
        colours = 0; // a palette beside true colour is not read
    }
    if (!b.has(paletteAt, colours * paletteEntry))
        return Refuse(why, BuiltIn::PictureEndsEarly, {QStringLiteral("BMP")});
    // The pixel data must start after the headers and inside the file.
    if (pixelOffset < 14 + headerSize || pixelOffset >= b.size())
        return Refuse(why, BuiltIn::PictureEndsEarly, {QStringLiteral("BMP")});
    // Division keeps this from overflowing. For example, 100 pixels at 24 bits is a 300-byte
    // stride, so 1000 bytes left allow 3 rows. Run-length data has no fixed size and is not
    // checked.
    if (!rle && height > (b.size() - pixelOffset) / BitmapStride(width, bits))
        return Refuse(why, BuiltIn::PictureEndsEarly, {QStringLiteral("BMP")});
    return PictureHeader{PictureFormat::Bmp, int(width), int(height), bits, !rle};
}

std::optional<PictureHeader> ReadIco(const Bytes& b, PictureRefusal* why)
{
    // A file shorter than 6 bytes counts as having no images.
    const int count = b.has(0, 6) ? b.le16(4) : 0;
    if (count == 0 || !b.has(6, qint64(16) * count))
        return Refuse(why, BuiltIn::PictureHeaderDamaged, {QStringLiteral("ICO")});
    // Every image must be sound, though the decoder makes only the first.
    std::optional<PictureHeader> first;
    for (int n = 0; n < count; ++n) {
        const qint64 entry = 6 + qint64(16) * n;
        // Each 16-byte directory entry holds its image's byte size at offset 8 and its file offset
        // at 12.
        const qint64 size = b.le32(entry + 8);
        const qint64 offset = b.le32(entry + 12);
        if (!b.has(offset, size))
            return Refuse(why, BuiltIn::PictureEndsEarly, {QStringLiteral("ICO")});
        // The checks below see only this entry's bytes, so every bound is the entry's own.
        const Bytes image(b.mid(offset, size));
        std::optional<PictureHeader> header;
        if (image.startsWith(kPngSignature)) {
            // A PNG entry is checked as a full PNG, with PNG refusals, and relabelled as ICO
            // below.
            header = ReadPng(image, why);
            if (!header)
                return std::nullopt;
        } else {
            // A bitmap entry must start with a 40-byte info header.
            if (!image.has(0, 40) || image.le32(0) != 40)
                return Refuse(why, BuiltIn::PictureHeaderDamaged, {QStringLiteral("ICO")});
            const qint64 width = qint32(image.le32(4));
            const qint64 height = qint32(image.le32(8)) / 2; // the colour rows, then the mask rows
            const int bits = image.le16(14);
            if (!IsBitmapDepth(bits))
                return Refuse(why, BuiltIn::PictureCodedOtherwise, {QStringLiteral("ICO")});
            // Compression must be 0.
            if (width <= 0 || height <= 0 || image.le32(16) != 0)
                return Refuse(why, BuiltIn::PictureDeclaresSize,
                              {QStringLiteral("ICO"), QString::number(width), QString::number(height)});
            // Header, a full palette, the colour rows and (below 32 bits) the mask rows.
            const qint64 palette = bits <= 8 ? (qint64(1) << bits) * 4 : 0;
            const qint64 rows = BitmapStride(width, bits) + (bits < 32 ? BitmapStride(width, 1) : 0);
            // A 32 by 32 entry at 32 bits has 128-byte rows and no palette or mask, so its size
            // must be at least 40 + 32 times 128, which is 4136 bytes.
            if (height > (size - 40 - palette) / rows)
                return Refuse(why, BuiltIn::PictureEndsEarly, {QStringLiteral("ICO")});
            header = PictureHeader{PictureFormat::Ico, int(width), int(height), bits, false};
        }
        header->format = PictureFormat::Ico;
        // Only the first entry's header is returned; the later entries are only checked.
        if (!first)
            first = header;
    }
    return first;
}

} // namespace

// Each argument fills the lowest-numbered placeholder still left, in order.
QString PictureRefusal::told(bool korean) const
{
    QString text = BuiltInText(this->text, korean);
    for (const QString& arg : args)
        text = text.arg(arg);
    return text;
}

std::optional<PictureHeader> ReadPictureHeader(QByteArrayView bytes, QString* why)
{
    PictureRefusal refusal;
    std::optional<PictureHeader> header = ReadPictureHeader(bytes, refusal);
    if (!header && why)
        *why = refusal.told(false);
    return header;
}

std::optional<PictureHeader> ReadPictureHeader(QByteArrayView bytes, PictureRefusal& refusal)
{
    // The readers take a pointer so that Refuse can be given none; here it always points at
    // `refusal`.
    PictureRefusal* why = &refusal;
    const Bytes b(bytes);
    if (b.startsWith(QByteArrayView("\xFF\xD8\xFF", 3)))
        return ReadJpeg(b, why);
    if (b.startsWith(kPngSignature))
        return ReadPng(b, why);
    if (b.startsWith("GIF87a") || b.startsWith("GIF89a"))
        return ReadGif(b, why);
    if (b.startsWith("BM"))
        return ReadBmp(b, why);
    if (b.startsWith(QByteArrayView("\0\0\1\0", 4)))
        return ReadIco(b, why);
    // Bytes that match none of the signatures above are refused as an unknown kind.
    return Refuse(why, BuiltIn::PictureUnknownKind);
}
