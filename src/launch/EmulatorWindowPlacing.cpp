#include "launch/EmulatorWindowPlacing.h"

#include "core/NumberReading.h"

namespace {

QList<int> Rows(bool readableOnly)
{
    QList<int> rows;
    for (int i = 0; i < EmulatorWindowRows().size(); ++i) {
        if (!readableOnly || EmulatorWindowRows()[i].readable)
            rows << i;
    }
    return rows;
}

} // namespace

bool SetEmulatorWindowPos(WindowPlacer& placer, const EmulatorWindowPosition& position)
{
    const std::optional<FoundWindow> window = placer.find(position.pid, Rows(false), position.programFolder);
    if (!window)
        return false;
    const PlacementRule rule = window->row >= 0 ? EmulatorWindowRows()[window->row].rule : PlacementRule::MoveOnly;
    const WindowGeometry geometry =
        PlaceEmulatorWindow(rule, window->frameLeft, window->frameTop, NumericReading(position.x),
                            NumericReading(position.y), position.resolution, position.sixteenTen);
    return placer.place(*window, geometry);
}

std::optional<QPoint> ReadEmulatorWindowPos(WindowPlacer& placer, qint64 pid, const QString& programFolder)
{
    const std::optional<FoundWindow> window = placer.find(pid, Rows(true), programFolder);
    if (!window)
        return std::nullopt;
    return placer.clientCorner(*window);
}
