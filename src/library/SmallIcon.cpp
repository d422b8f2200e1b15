/*
 * Halves 32 x 32 icons to 16 x 16 with a separable Lanczos3 filter whose weights are built once in
 * TheTaps. Both entry points unpack pixels into an RGBA byte array, one from a QImage and one from
 * an atlas cell's BGR rows. Halve then filters rows, then columns, rounding to bytes after each
 * pass, and the result is packed as ARGB32.
 */
#include "library/SmallIcon.h"

#include "library/IconAtlas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr int kLarge = 32;
constexpr int kSmall = 16;
constexpr int kChannels = 4;

// One small pixel's share of the large pixels [left, right) along a line.
struct Tap {
    int left = 0;
    int right = 0;
    // For 32 -> 16 each window spans at most 12 large pixels, 6 either side of its centre, so 13
    // slots hold it.
    std::array<double, 2 * 6 + 1> weights{};
};
using Taps = std::array<Tap, kSmall>;

double Sinc(double x)
{
    x *= std::numbers::pi;
    return x != 0 ? std::sin(x) / x : 1.0;
}

double Lanczos3(double x)
{
    x = std::fabs(x);
    return x < 3 ? Sinc(x) * Sinc(x / 3) : 0.0;
}

// The weights as FreeImage's resize engine computes them for 32 -> 16: the filter widened by
// the scale, each window cut at the borders and normalised, zero weights at its right dropped.
Taps MakeTaps()
{
    Taps taps;
    const double scale = double(kSmall) / double(kLarge);
    // Shrinking widens the three-lobe filter to 6 large pixels each side; the weight below is
    // lowered by the same scale.
    const double width = 3 / scale;
    const double offset = 0.5 / scale;
    for (int u = 0; u < kSmall; ++u) {
        Tap& tap = taps[static_cast<size_t>(u)];
        // Small pixel u is centred at large coordinate 2u + 1: u = 5 gives centre 11 and window
        // [5, 17), u = 0 is cut to [0, 7) and u = 15 to [25, 32).
        const double center = double(u) / scale + offset;
        tap.left = std::max(0, int(center - width + 0.5));
        tap.right = std::min(int(center + width + 0.5), kLarge);
        double total = 0;
        for (int source = tap.left; source < tap.right; ++source) {
            const double weight = scale * Lanczos3(scale * (double(source) + 0.5 - center));
            tap.weights[static_cast<size_t>(source - tap.left)] = weight;
            total += weight;
        }
        // A window cut at a border no longer sums to 1; dividing by its sum keeps a flat colour
        // flat there.
        if (total > 0 && total != 1) {
            for (int source = tap.left; source < tap.right; ++source)
                tap.weights[static_cast<size_t>(source - tap.left)] /= total;
        }
        // Trailing zero weights are dropped so the loops in Halve never visit them.
        while (tap.right > tap.left && tap.weights[static_cast<size_t>(tap.right - 1 - tap.left)] == 0)
            --tap.right;
    }
    return taps;
}

const Taps& TheTaps()
{
    // Built on first use; a function-local static is initialised once even when several threads
    // call this.
    static const Taps taps = MakeTaps();
    return taps;
}

uchar Rounded(double value)
{
    // Lanczos lobes go negative, so near a sharp edge a sum can fall below 0 or pass 255; adding
    // 0.5 and truncating rounds halves up, and the clamp keeps a byte.
    return static_cast<uchar>(std::clamp(int(value + 0.5), 0, 255));
}

// `large` holds 32 rows of 32 pixels of four channels; each channel is filtered on its own,
// so their order does not matter. Rows first into `half`, then columns, each rounded to a
// byte as the engine stores its passes.
void Halve(const uchar* large, uchar* small)
{
    const Taps& taps = TheTaps();
    std::array<uchar, kLarge * kSmall * kChannels> half;
    for (int y = 0; y < kLarge; ++y) {
        const uchar* row = large + y * kLarge * kChannels;
        for (int x = 0; x < kSmall; ++x) {
            const Tap& tap = taps[static_cast<size_t>(x)];
            double sum[kChannels] = {};
            for (int i = tap.left; i < tap.right; ++i) {
                const double weight = tap.weights[static_cast<size_t>(i - tap.left)];
                for (int c = 0; c < kChannels; ++c)
                    sum[c] += weight * double(row[i * kChannels + c]);
            }
            for (int c = 0; c < kChannels; ++c)
                half[static_cast<size_t>((y * kSmall + x) * kChannels + c)] = Rounded(sum[c]);
        }
    }
    for (int y = 0; y < kSmall; ++y) {
        // The same taps serve vertically, reading column x of half across rows tap.left to
        // tap.right - 1.
        const Tap& tap = taps[static_cast<size_t>(y)];
        for (int x = 0; x < kSmall; ++x) {
            double sum[kChannels] = {};
            for (int i = tap.left; i < tap.right; ++i) {
                const double weight = tap.weights[static_cast<size_t>(i - tap.left)];
                for (int c = 0; c < kChannels; ++c)
                    sum[c] += weight * double(half[static_cast<size_t>((i * kSmall + x) * kChannels + c)]);
            }
            for (int c = 0; c < kChannels; ++c)
                small[(y * kSmall + x) * kChannels + c] = Rounded(sum[c]);
        }
    }
}

// The halved pixels (red, green, blue, alpha) as an ARGB32 image.
QImage ImageOf(const uchar* small)
{
    QImage image(kSmall, kSmall, QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    for (int y = 0; y < kSmall; ++y) {
        QRgb* to = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kSmall; ++x) {
            const uchar* p = small + (y * kSmall + x) * kChannels;
            to[x] = qRgba(p[0], p[1], p[2], p[3]);
        }
    }
    return image;
}

} // namespace

QImage SmallIconOf(const QImage& icon)
{
    if (icon.width() != kLarge || icon.height() != kLarge)
        return {};
    // Converted so that any input, whatever its format, is read as plain 8-bit red, green, blue
    // and alpha.
    const QImage argb = icon.convertToFormat(QImage::Format_ARGB32);
    if (argb.isNull())
        return {};
    std::array<uchar, kLarge * kLarge * kChannels> large;
    for (int y = 0; y < kLarge; ++y) {
        const QRgb* from = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        uchar* to = large.data() + y * kLarge * kChannels;
        for (int x = 0; x < kLarge; ++x) {
            to[x * kChannels] = static_cast<uchar>(qRed(from[x]));
            to[x * kChannels + 1] = static_cast<uchar>(qGreen(from[x]));
            to[x * kChannels + 2] = static_cast<uchar>(qBlue(from[x]));
            to[x * kChannels + 3] = static_cast<uchar>(qAlpha(from[x]));
        }
    }
    std::array<uchar, kSmall * kSmall * kChannels> small;
    Halve(large.data(), small.data());
    return ImageOf(small.data());
}

bool HalveAtlasCell(const IconAtlas& atlas, QPoint cell, QRgb* out)
{
    std::array<uchar, kLarge * kLarge * kChannels> large;
    std::array<uchar, kLarge * 3> bgr;
    for (int y = 0; y < kLarge; ++y) {
        // A failing row returns before Halve runs, so out is left untouched.
        if (!atlas.cellRowBgr(cell.x(), cell.y(), y, bgr.data()))
            return false;
        uchar* to = large.data() + y * kLarge * kChannels;
        for (int x = 0; x < kLarge; ++x) {
            // Atlas rows come as blue, green, red; they are reordered to the red, green, blue,
            // alpha layout that Halve and the packing expect.
            to[x * kChannels] = bgr[static_cast<size_t>(x * 3 + 2)];
            to[x * kChannels + 1] = bgr[static_cast<size_t>(x * 3 + 1)];
            to[x * kChannels + 2] = bgr[static_cast<size_t>(x * 3)];
            to[x * kChannels + 3] = 255; // the atlas is opaque, as cut() makes it
        }
    }
    std::array<uchar, kSmall * kSmall * kChannels> small;
    Halve(large.data(), small.data());
    for (int i = 0; i < kSmall * kSmall; ++i) {
        const uchar* p = small.data() + i * kChannels;
        out[i] = qRgba(p[0], p[1], p[2], p[3]);
    }
    return true;
}

QImage SmallIconOf(const IconAtlas& atlas, QPoint cell)
{
    QImage image(kSmall, kSmall, QImage::Format_ARGB32);
    // Writing straight into bits() works because a 16-pixel ARGB32 row is 64 bytes, already 32-bit
    // aligned, so the rows lie back to back as HalveAtlasCell writes them.
    if (image.isNull() || !HalveAtlasCell(atlas, cell, reinterpret_cast<QRgb*>(image.bits())))
        return {};
    return image;
}
