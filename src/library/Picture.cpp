/*
 * Wraps FreeImage bitmaps behind a shared pointer. Loading passes the raw bytes through
 * ReadPictureHeader and reserves the declared pixel count from a PixelBudget before FreeImage
 * decodes anything. Each decoded picture is converted to 32 bits, so the row helpers can treat
 * every pixel as four bytes. The reservation is captured in the bitmap's deleter, so the budget
 * share lasts until the last copy sharing those pixels is dropped; pictures made by rescaled,
 * onWhite, copied, filled or fromImage hold none. Encoding writes a 24-bit copy on white into a
 * FreeImage memory stream, and the saves hand those bytes to SaveFileAtomically.
 */
#include "library/Picture.h"

#include "library/PictureGate.h"
#include "platform/AtomicSave.h"

#include <FreeImage.h>
#include <QFile>
#include <cstring>

namespace {

// FreeImage keeps rows bottom-up; these helpers speak top-down rows.
BYTE* RowFromTop(FIBITMAP* bitmap, int y)
{
    // Row y from the top is FreeImage's scanline height-1-y: in a 32-row bitmap, y = 0 reads
    // scanline 31.
    return FreeImage_GetScanLine(bitmap, FreeImage_GetHeight(bitmap) - 1 - y);
}

FIBITMAP* To32Bits(FIBITMAP* bitmap)
{
    if (!bitmap)
        return nullptr;
    // A standard 32-bit bitmap comes back as it is. Any other input is unloaded and its converted
    // copy returned, so the caller gives up its pointer either way and must check the result for
    // null.
    if (FreeImage_GetImageType(bitmap) == FIT_BITMAP && FreeImage_GetBPP(bitmap) == 32)
        return bitmap;
    FIBITMAP* converted = FreeImage_ConvertTo32Bits(bitmap);
    FreeImage_Unload(bitmap);
    return converted;
}

QByteArray Encode(FIBITMAP* bitmap, FREE_IMAGE_FORMAT format, int flags)
{
    QByteArray bytes;
    if (!bitmap)
        return bytes;
    FIMEMORY* memory = FreeImage_OpenMemory();
    if (!memory)
        return bytes;
    if (FreeImage_SaveToMemory(format, bitmap, memory, flags)) {
        BYTE* data = nullptr;
        DWORD size = 0;
        // The acquired bytes belong to the memory stream, so they are copied into the QByteArray
        // before CloseMemory releases the stream.
        if (FreeImage_AcquireMemory(memory, &data, &size))
            bytes = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    }
    FreeImage_CloseMemory(memory);
    return bytes;
}

// A 24-bit copy with any transparency laid on white.
FIBITMAP* OnWhite24(FIBITMAP* bitmap)
{
    RGBQUAD white{255, 255, 255, 0};
    // Only a 32-bit picture has alpha to blend onto the background; any other depth is just
    // converted to 24 bits.
    if (FreeImage_GetBPP(bitmap) == 32)
        return FreeImage_Composite(bitmap, FALSE, &white, nullptr);
    return FreeImage_ConvertTo24Bits(bitmap);
}

bool Fail(PictureRefusal& why, BuiltIn text, QStringList args = {})
{
    // Stores the text with its arguments; PictureRefusal::told fills the arguments into the text
    // in order when it is shown.
    why = PictureRefusal{text, std::move(args)};
    return false;
}

FREE_IMAGE_FORMAT FreeImageFormat(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Jpeg: return FIF_JPEG;
    case PictureFormat::Png: return FIF_PNG;
    case PictureFormat::Gif: return FIF_GIF;
    case PictureFormat::Bmp: return FIF_BMP;
    case PictureFormat::Ico: return FIF_ICO;
    }
    return FIF_UNKNOWN;
}

// A file larger than the largest picture we decode, stored uncompressed, is refused unread.
constexpr qint64 kMaxPictureFileBytes = kGamePicturePixels * 4 + (1 << 20);

} // namespace

// The deleter lambda owns the reservation, so the budget share is released only when the bitmap
// itself is unloaded.
Picture::Picture(FIBITMAP* bitmap, std::shared_ptr<const void> reservation)
    : m_bitmap(bitmap, [reservation = std::move(reservation)](FIBITMAP* b) { FreeImage_Unload(b); })
{
}

Picture Picture::fromBytes(const QByteArray& bytes, QString* why, PixelBudget& budget)
{
    PictureRefusal refusal;
    Picture picture = fromBytes(bytes, refusal, budget);
    // Gives the English text, and only when loading failed and somewhere to put it was given.
    if (picture.isNull() && why)
        *why = refusal.told(false);
    return picture;
}

Picture Picture::fromBytes(const QByteArray& bytes, PictureRefusal& why, PixelBudget& budget)
{
    // Nothing reaches the decoder before its header has passed and its pixels are reserved.
    const std::optional<PictureHeader> header = ReadPictureHeader(bytes, why);
    if (!header)
        return {};
    // Reserves width times height before any decoding. A null handle means the budget cannot hold
    // the picture, and the refusal then reports width, height and the budget's total.
    std::shared_ptr<const void> reservation = budget.reserve(header->pixels());
    if (!reservation) {
        Fail(why, BuiltIn::PictureTooManyPixels,
             {QString::number(header->width), QString::number(header->height), QString::number(budget.total())});
        return {};
    }
    FIMEMORY* memory = FreeImage_OpenMemory(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.constData())),
                                            static_cast<DWORD>(bytes.size()));
    if (!memory) {
        Fail(why, BuiltIn::PictureNoMemory);
        return {};
    }
    const FREE_IMAGE_FORMAT format = FreeImageFormat(header->format);
    // ICO loads ask FreeImage to build an alpha channel; every other format loads with default
    // flags.
    FIBITMAP* bitmap = FreeImage_LoadFromMemory(format, memory, format == FIF_ICO ? ICO_MAKEALPHA : 0);
    FreeImage_CloseMemory(memory);
    if (!bitmap) {
        Fail(why, BuiltIn::PictureNotDecoded);
        return {};
    }
    // The reservation was made for the declared size; a decoder that made another is not trusted.
    if (FreeImage_GetWidth(bitmap) != unsigned(header->width) || FreeImage_GetHeight(bitmap) != unsigned(header->height)) {
        // The reservation is a local here, so returning releases it along with this bitmap.
        FreeImage_Unload(bitmap);
        Fail(why, BuiltIn::PicturePixelsMismatch);
        return {};
    }
    // From here on a picture from fromBytes is always 32 bits per pixel, as the per-pixel code in
    // this file assumes.
    bitmap = To32Bits(bitmap);
    if (!bitmap) {
        Fail(why, BuiltIn::PictureNoMemory);
        return {};
    }
    return Picture(bitmap, std::move(reservation));
}

Picture Picture::load(const QString& path, QString* why, PixelBudget& budget)
{
    PictureRefusal refusal;
    Picture picture = load(path, refusal, budget);
    if (picture.isNull() && why)
        *why = refusal.told(false);
    return picture;
}

Picture Picture::load(const QString& path, PictureRefusal& why, PixelBudget& budget)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Fail(why, BuiltIn::PictureNotOpened);
        return {};
    }
    // The size is checked before readAll, so an oversized file is never read into memory.
    if (file.size() > kMaxPictureFileBytes) {
        Fail(why, BuiltIn::PictureFileTooLarge, {QString::number(file.size())});
        return {};
    }
    return fromBytes(file.readAll(), why, budget);
}

Picture Picture::onWhite() const
{
    if (!m_bitmap)
        return {};
    // OnWhite24 makes a new bitmap and To32Bits swaps it for a 32-bit one, so nothing is shared
    // with this picture. A null at either step gives a null picture.
    FIBITMAP* flat = To32Bits(OnWhite24(m_bitmap.get()));
    return flat ? Picture(flat) : Picture();
}

Picture Picture::fromImage(const QImage& image)
{
    if (image.isNull())
        return {};
    // ARGB32 stores each pixel as one QRgb, so qRed to qAlpha can read it directly.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    if (argb.isNull())
        return {};
    FIBITMAP* bitmap = FreeImage_Allocate(argb.width(), argb.height(), 32);
    if (!bitmap)
        return {};
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* from = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        // Qt rows run top-down, so each one is written through RowFromTop. Channels are placed at
        // FreeImage's FI_RGBA offsets, not in a fixed byte order.
        BYTE* to = RowFromTop(bitmap, y);
        for (int x = 0; x < argb.width(); ++x) {
            to[x * 4 + FI_RGBA_RED] = static_cast<BYTE>(qRed(from[x]));
            to[x * 4 + FI_RGBA_GREEN] = static_cast<BYTE>(qGreen(from[x]));
            to[x * 4 + FI_RGBA_BLUE] = static_cast<BYTE>(qBlue(from[x]));
            to[x * 4 + FI_RGBA_ALPHA] = static_cast<BYTE>(qAlpha(from[x]));
        }
    }
    return Picture(bitmap);
}

Picture Picture::filled(int width, int height, QRgb colour)
{
    if (width <= 0 || height <= 0)
        return {};
    FIBITMAP* bitmap = FreeImage_Allocate(width, height, 32);
    if (!bitmap)
        return {};
    RGBQUAD quad{static_cast<BYTE>(qBlue(colour)), static_cast<BYTE>(qGreen(colour)), static_cast<BYTE>(qRed(colour)),
                 static_cast<BYTE>(qAlpha(colour))};
    FreeImage_FillBackground(bitmap, &quad, 0);
    return Picture(bitmap);
}

Picture Picture::defaultGameIcon()
{
    // A grey floppy disk: body, metal shutter and a white label.
    Picture icon = filled(32, 32, qRgba(255, 255, 255, 0));
    if (icon.isNull())
        return icon;
    // Paints the half-open rectangle [x0, x1) by [y0, y1), counted from the top, fully opaque.
    // Later fills paint over earlier ones, so the order of the calls below is the drawing order.
    const auto fill = [&](int x0, int y0, int x1, int y1, QRgb c) {
        for (int y = y0; y < y1; ++y) {
            BYTE* row = RowFromTop(icon.m_bitmap.get(), y);
            for (int x = x0; x < x1; ++x) {
                row[x * 4 + FI_RGBA_BLUE] = static_cast<BYTE>(qBlue(c));
                row[x * 4 + FI_RGBA_GREEN] = static_cast<BYTE>(qGreen(c));
                row[x * 4 + FI_RGBA_RED] = static_cast<BYTE>(qRed(c));
                row[x * 4 + FI_RGBA_ALPHA] = 255;
            }
        }
    };
    // Every later rectangle lies inside this body, which covers pixels 3 to 28 each way, so the
    // icon keeps a transparent margin of three pixels on every side.
    fill(3, 3, 29, 29, qRgb(70, 80, 100));
    fill(10, 3, 22, 12, qRgb(190, 195, 205));
    fill(17, 5, 20, 10, qRgb(70, 80, 100));
    fill(7, 16, 25, 29, qRgb(245, 245, 240));
    fill(9, 19, 23, 20, qRgb(200, 60, 60));
    fill(9, 23, 20, 24, qRgb(120, 120, 120));
    return icon;
}

int Picture::width() const
{
    return m_bitmap ? static_cast<int>(FreeImage_GetWidth(m_bitmap.get())) : 0;
}

int Picture::height() const
{
    return m_bitmap ? static_cast<int>(FreeImage_GetHeight(m_bitmap.get())) : 0;
}

Picture Picture::rescaled(int width, int height, Filter filter) const
{
    if (!m_bitmap)
        return {};
    // A copy of its own even at the same size: the result is kept (a game's icon lives as
    // long as the library) and must not hold on to the decoded picture's share of the
    // pixel budget.
    if (this->width() == width && this->height() == height) {
        FIBITMAP* copy = FreeImage_Clone(m_bitmap.get());
        return copy ? Picture(copy) : Picture();
    }
    // Bicubic maps to FILTER_BICUBIC and Lanczos3 to FILTER_LANCZOS3. The result goes through
    // To32Bits so it keeps the four-byte layout whatever FreeImage returns.
    FIBITMAP* scaled =
        FreeImage_Rescale(m_bitmap.get(), width, height, filter == Filter::Bicubic ? FILTER_BICUBIC : FILTER_LANCZOS3);
    return scaled ? Picture(To32Bits(scaled)) : Picture();
}

Picture Picture::copied(int x, int y, int width, int height) const
{
    // The cut starts as opaque white, so any part lying outside this picture stays white. A width
    // or height of zero or less gives a null result.
    Picture cut = filled(width, height, qRgba(255, 255, 255, 255));
    if (m_bitmap && !cut.isNull()) {
        for (int row = 0; row < height; ++row) {
            const int sy = y + row;
            if (sy < 0 || sy >= this->height())
                continue;
            // Only the overlapping columns [x0, x1) are copied. With x = -5, width 20 and a
            // 10-wide picture, x0 = 0 and x1 = 10, so 10 pixels land from column 5 of the cut.
            const int x0 = std::max(0, x);
            const int x1 = std::min(this->width(), x + width);
            if (x1 > x0)
                std::memcpy(RowFromTop(cut.m_bitmap.get(), row) + (x0 - x) * 4, RowFromTop(m_bitmap.get(), sy) + x0 * 4,
                            static_cast<size_t>(x1 - x0) * 4);
        }
    }
    return cut;
}

bool Picture::paste(const Picture& source, int x, int y)
{
    // Unlike copied, paste does not clip: the whole source must fit. Pixels are copied raw, alpha
    // included, with no blending, into the bitmap shared by every copy of this picture.
    if (!m_bitmap || source.isNull() || x < 0 || y < 0 || x + source.width() > width() || y + source.height() > height())
        return false;
    for (int row = 0; row < source.height(); ++row)
        std::memcpy(RowFromTop(m_bitmap.get(), y + row) + x * 4, RowFromTop(source.m_bitmap.get(), row),
                    static_cast<size_t>(source.width()) * 4);
    return true;
}

namespace {

// Both formats are written without transparency, laid on white.
QByteArray EncodeOnWhite(FIBITMAP* bitmap, FREE_IMAGE_FORMAT format, int flags)
{
    if (!bitmap)
        return {};
    // OnWhite24 makes a new bitmap, which is unloaded here once encoded; Encode returns empty
    // bytes for a null one.
    FIBITMAP* flat = OnWhite24(bitmap);
    const QByteArray bytes = Encode(flat, format, flags);
    if (flat)
        FreeImage_Unload(flat);
    return bytes;
}

} // namespace

QByteArray Picture::encodeJpeg() const
{
    return EncodeOnWhite(m_bitmap.get(), FIF_JPEG, JPEG_QUALITYSUPERB);
}

QByteArray Picture::encodeBmp() const
{
    return EncodeOnWhite(m_bitmap.get(), FIF_BMP, BMP_DEFAULT);
}

bool Picture::saveJpeg(const QString& path) const
{
    const QByteArray bytes = encodeJpeg();
    // An empty encoding fails before any file is touched.
    return !bytes.isEmpty() && SaveFileAtomically(path, bytes);
}

bool Picture::saveBmp(const QString& path) const
{
    const QByteArray bytes = encodeBmp();
    return !bytes.isEmpty() && SaveFileAtomically(path, bytes);
}

QImage Picture::toImage() const
{
    if (!m_bitmap)
        return {};
    QImage image(width(), height(), QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    for (int y = 0; y < height(); ++y) {
        const BYTE* from = RowFromTop(m_bitmap.get(), y);
        QRgb* to = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width(); ++x)
            to[x] = qRgba(from[x * 4 + FI_RGBA_RED], from[x * 4 + FI_RGBA_GREEN], from[x * 4 + FI_RGBA_BLUE],
                          from[x * 4 + FI_RGBA_ALPHA]);
    }
    return image;
}
