// libFuzzer harness for the gate in front of the picture library: any bytes given as a
// game picture, and as IconList.bmp. tools/fuzz-pictures builds and runs it with libFuzzer;
// every build links it into the replay program (ReplayMain.cpp), which CTest runs on the seeds.

#include "library/IconAtlas.h"
#include "library/Picture.h"
#include "library/PictureGate.h"
#include "library/PixelBudget.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Smaller than the program's budget so the fuzzer keeps its pace; the gate is the same.
constexpr qint64 kFuzzPixels = qint64(1024) * 1024;

void Check(bool condition, const char* what)
{
    if (!condition) {
        qWarning("picture fuzz: %s", what);
        std::abort();
    }
}

void FuzzGamePicture(const QByteArray& bytes)
{
    static PixelBudget budget(kFuzzPixels);
    const std::optional<PictureHeader> header = ReadPictureHeader(bytes);
    QString why;
    const Picture picture = Picture::fromBytes(bytes, &why, budget);
    if (picture.isNull()) {
        Check(!why.isEmpty(), "a refusal without a reason");
        Check(budget.available() == budget.total(), "a refused picture kept its pixels");
        return;
    }
    Check(header && header->pixels() <= kFuzzPixels, "a picture decoded past the gate");
    Check(picture.width() == header->width && picture.height() == header->height, "a picture of another size");
    const Picture icon = picture.rescaled(32, 32, Picture::Filter::Bicubic);
    Check(!icon.isNull() && !icon.toImage().isNull(), "a decoded picture could not be made an icon");
}

void FuzzIconList(const QByteArray& bytes)
{
    const std::optional<PictureHeader> header = ReadPictureHeader(bytes);
    if (!header || header->pixels() > kFuzzPixels)
        return;
    // The bytes as IconAtlas::load reads them from the file: the harness writes no file,
    // which every run would leave in the temporary folder.
    const std::shared_ptr<const IconAtlas> atlas = IconAtlas::fromBytes(bytes, QSize(header->width, header->height));
    if (!atlas)
        return;
    for (const QPoint at : {QPoint(0, 0), QPoint(header->width - 16, header->height - 16), QPoint(-40, 5)})
        Check(!atlas->cut(at.x(), at.y()).isNull(), "a cell of a loaded IconList.bmp could not be cut");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    FuzzGamePicture(bytes);
    FuzzIconList(bytes);
    return 0;
}
