/*
 * Holds the table of emulator windows, searched in its order, and the arithmetic that turns a
 * remembered client corner into an outer window position. For the sizing rules it also works out
 * the outer and client sizes.
 */
#include "platform/WindowPlacement.h"

#include <cmath>

namespace {

int HalfToEven(double value)
{
    // The default rounding mode rounds halves to even.
    return static_cast<int>(std::nearbyint(value));
}

} // namespace

const QList<EmulatorWindowRow>& EmulatorWindowRows()
{
    using R = PlacementRule;
    static const QList<EmulatorWindowRow> rows = {
        {QStringLiteral("SDL_app"), R::MoveOnly, true, {QStringLiteral("dosbox")}, {QStringLiteral("Executer")}},
        {QStringLiteral("SDLParent"), R::MoveOnly, true, {}, {QStringLiteral("Executer")}},
        {QStringLiteral("zwxwnd"), R::MoveAndSizeSixteenTen, true, {}, {QStringLiteral("Emul/Anex86")}},
        {QStringLiteral("Snes9X: WndClass"), R::MoveAndSize, true, {}, {QStringLiteral("Emul/SNES9X")}},
        {QStringLiteral("KegaClass"), R::MoveAndSize, true, {}, {QStringLiteral("Emul/Fusion")}},
        {QStringLiteral("NP2-MainWindow"),
         R::MoveOnly,
         false,
         {},
         {QStringLiteral("Emul/np21nt"), QStringLiteral("Emul/NP2")}},
        {QStringLiteral("M88p2 WinUI"), R::MoveOnly, false, {}, {QStringLiteral("Emul/M88")}},
        {QStringLiteral("wxWindowNR"), R::MoveOnly, false, {}, {QStringLiteral("Emul/VBA"), QStringLiteral("Emul/PCemV14")}},
    };
    return rows;
}

WindowGeometry PlaceEmulatorWindow(PlacementRule rule, double dx, double dy, double xs, double ys, const QString& resolution,
                                   bool sixteenTen)
{
    WindowGeometry geometry;
    geometry.x = HalfToEven(xs - dx);
    geometry.y = HalfToEven(ys - dy);
    const QString size = resolution.toUpper();
    // MoveOnly, or a resolution with no X, leaves resize false and all sizes zero.
    if (rule == PlacementRule::MoveOnly || !size.contains(QLatin1Char('X')))
        return geometry;
    const double width = size.section(QLatin1Char('X'), 0, 0).trimmed().toDouble();
    double height = size.section(QLatin1Char('X'), 1, 1).trimmed().toDouble();
    // For width 1280 the 16:10 height is 800, whatever height the resolution itself names.
    if (rule == PlacementRule::MoveAndSizeSixteenTen && sixteenTen)
        height = width / 16 * 10;
    geometry.resize = true;
    // With dx 4, dy 30, xs 100, ys 200 and 640x400, the corner is 96,170 and the outer size is 648
    // by 434.
    geometry.outerWidth = HalfToEven(2 * dx + width);
    geometry.outerHeight = HalfToEven(dy + dx + height);
    geometry.clientWidth = HalfToEven(width);
    geometry.clientHeight = HalfToEven(height);
    return geometry;
}
