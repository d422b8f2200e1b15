/*
 * Carries out the emulator window's position actions through a WindowPlacer: each one finds the
 * window by its owner (process id and launch mark), the rows of EmulatorWindowRows and the program
 * folder, then places it or reads its corner. Placing sizes by the found row's rule from the
 * position's x and y texts, read leniently; reading searches only the rows marked readable. Also
 * builds the placement timer, the launched game's position and the stepped texts of the position
 * boxes.
 */
#include "launch/EmulatorWindowPlacing.h"

#include "core/NumberReading.h"
#include "launch/DosboxConf.h"

namespace {

// Row indices into EmulatorWindowRows, so a found window's row refers back to its rule.
QList<int> Rows(bool readableOnly)
{
    QList<int> rows;
    for (int i = 0; i < EmulatorWindowRows().size(); ++i) {
        if (!readableOnly || EmulatorWindowRows()[i].readable)
            rows << i;
    }
    return rows;
}

WindowOwner OwnerOf(const EmulatorWindowPosition& position)
{
    return WindowOwner{position.pid, position.launchMark};
}

} // namespace

bool SetEmulatorWindowPos(WindowPlacer& placer, const EmulatorWindowPosition& position)
{
    const std::optional<FoundWindow> window = placer.find(OwnerOf(position), Rows(false), position.programFolder);
    if (!window)
        return false;
    // A window found under no row (row below 0) is only moved, not resized.
    const PlacementRule rule = window->row >= 0 ? EmulatorWindowRows()[window->row].rule : PlacementRule::MoveOnly;
    const WindowGeometry geometry =
        PlaceEmulatorWindow(rule, window->frameLeft, window->frameTop, NumericReading(position.x),
                            NumericReading(position.y), position.resolution, position.sixteenTen);
    return placer.place(*window, geometry);
}

bool MoveEmulatorWindowByButton(WindowPlacer& placer, const EmulatorWindowPosition& position)
{
    if (SetEmulatorWindowPos(placer, position))
        return true;
    // With no process or mark known the first try already looked at every process; a second one
    // would find nothing new.
    if (!OwnerOf(position).known())
        return false;
    // The user asks for a move: with the launch's emulator gone, another one is what is meant.
    EmulatorWindowPosition anyWindow = position;
    anyWindow.pid = 0;
    anyWindow.launchMark.clear();
    return SetEmulatorWindowPos(placer, anyWindow);
}

bool EmulatorWindowAt(WindowPlacer& placer, const EmulatorWindowPosition& position)
{
    const std::optional<FoundWindow> window = placer.find(OwnerOf(position), Rows(false), position.programFolder);
    if (!window)
        return false;
    const std::optional<QPoint> corner = placer.corner(*window);
    // The texts are rounded as the placing rounds them: an x of "100.5" must be at 100.
    return corner && *corner == QPoint(RoundHalfEven(NumericReading(position.x)), RoundHalfEven(NumericReading(position.y)));
}

std::optional<QPoint> ReadEmulatorWindowPos(WindowPlacer& placer, qint64 pid, const QString& programFolder)
{
    std::optional<FoundWindow> window = placer.find(WindowOwner{pid, {}}, Rows(true), programFolder);
    // Only a given process falls back to any process; with pid 0 the first search already took
    // any.
    if (!window && pid > 0)
        window = placer.find(WindowOwner{}, Rows(true), programFolder);
    if (!window)
        return std::nullopt;
    return placer.corner(*window);
}

PlacementTimer ArmWindowPlacementTimer(bool switchOn, int delayIndex)
{
    PlacementTimer timer;
    // Index -1 gives 0 ms and an unarmed timer; index 2 gives 3000 ms.
    timer.intervalMs = (delayIndex + 1) * 1000;
    timer.armed = switchOn && timer.intervalMs > 0;
    return timer;
}

void SizeWindowBySettings(WindowToPlace& window, const OptionSchema& schema, const ConfigTable& settings)
{
    window.resolution = GetWindowResolution(schema, settings);
    // On only when the option reads as exactly 1.
    window.sixteenTen = NumericReading(OptionValue(settings, kSixteenTenSwitch)) == 1;
}

EmulatorWindowPosition LaunchedGamePlacement(qint64 pid, const QString& x, const QString& y, const WindowToPlace& window,
                                             const QString& programFolder)
{
    EmulatorWindowPosition position;
    position.pid = pid;
    position.x = x;
    position.y = y;
    position.resolution = window.resolution;
    position.sixteenTen = window.sixteenTen;
    position.programFolder = programFolder;
    // The launch mark lets the buttons find this launch's window later.
    position.launchMark = window.launchMark;
    return position;
}

QString StepPosition(const QString& text, int delta)
{
    // "12.5" + 1 gives "13" (12.5 rounds to 12); "13.5" + 1 gives "15".
    return QString::number(RoundHalfEven(NumericReading(text)) + delta);
}
