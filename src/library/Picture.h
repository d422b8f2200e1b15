#pragma once

#include "library/PictureGate.h"
#include "library/PixelBudget.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <memory>

struct FIBITMAP;

// A picture held by FreeImage: loading of any format FreeImage reads, rescaling,
// cutting and pasting, saving as JPEG or BMP. Turned into a QImage only for display.
// Copies share the pixels; every operation returns a new picture.
class Picture {
public:
    enum class Filter { Bicubic, Lanczos3 };

    Picture() = default;

    // A JPEG, PNG, GIF, BMP or ICO picture; a null picture, with the reason in `why`, when
    // the file cannot be read, its header does not pass ReadPictureHeader, it has more pixels
    // than the whole budget, or it cannot be decoded. The decoded pixels hold their share of
    // `budget` until the picture is dropped (pictures made from it hold none), so no thread
    // may keep one while it loads another.
    static Picture load(const QString& path, QString* why = nullptr, PixelBudget& budget = GamePictureBudget());
    static Picture fromBytes(const QByteArray& bytes, QString* why = nullptr, PixelBudget& budget = GamePictureBudget());
    // The same with the reason in either language (the form above gives it in English).
    static Picture load(const QString& path, PictureRefusal& why, PixelBudget& budget = GamePictureBudget());
    static Picture fromBytes(const QByteArray& bytes, PictureRefusal& why, PixelBudget& budget = GamePictureBudget());
    // The pixels of a QImage.
    static Picture fromImage(const QImage& image);
    // A plain 32-bit picture of one colour; null when it cannot be allocated.
    static Picture filled(int width, int height, QRgb colour);
    // The picture of games that have none of their own.
    static Picture defaultGameIcon();

    bool isNull() const { return !m_bitmap; }
    int width() const;
    int height() const;

    Picture rescaled(int width, int height, Filter filter) const;
    // The picture with its transparent parts laid on white, fully opaque; holds no share of
    // the pixel budget.
    Picture onWhite() const;
    // A width x height cut at (x, y), counted from the top left; outside parts are background.
    Picture copied(int x, int y, int width, int height) const;
    // Draws `source` with its top left at (x, y); false when it does not fit.
    bool paste(const Picture& source, int x, int y);

    // Encoded file contents, empty on failure. JPEG at the highest quality.
    QByteArray encodeJpeg() const;
    QByteArray encodeBmp() const;
    // Atomic saves; false on failure.
    bool saveJpeg(const QString& path) const;
    bool saveBmp(const QString& path) const;

    // Null when the picture is null or the image cannot be allocated.
    QImage toImage() const;

private:
    explicit Picture(FIBITMAP* bitmap, std::shared_ptr<const void> reservation = nullptr);
    std::shared_ptr<FIBITMAP> m_bitmap;
};
