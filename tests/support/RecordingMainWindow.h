#pragma once

#include "core/MainWindowPort.h"

#include <QStringList>

// Records, in order, what the helpers ask of the main window: "panels off", "panels on",
// "overlay <text>", "overlay hidden", "lock", "unlock".
struct RecordingMainWindow : MainWindowPort {
    QStringList calls;

    void enableMainPanels(bool enabled) override
    {
        calls << (enabled ? QStringLiteral("panels on") : QStringLiteral("panels off"));
    }
    void showBusyOverlay(const QString& text) override { calls << QStringLiteral("overlay ") + text; }
    void hideBusyOverlay() override { calls << QStringLiteral("overlay hidden"); }
    void lockListRedraw(bool locked) override { calls << (locked ? QStringLiteral("lock") : QStringLiteral("unlock")); }
};
