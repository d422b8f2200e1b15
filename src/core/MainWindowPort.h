#pragma once

#include <QString>

// What the core helpers need of the main window: switching its two panels off while a
// helper runs, the busy overlay, and suspending list drawing during rebuilds.
// Headless runs (helper processes, tests) have none.
class MainWindowPort {
public:
    virtual ~MainWindowPort() = default;
    virtual void enableMainPanels(bool enabled) = 0;
    virtual void showBusyOverlay(const QString& text) = 0;
    virtual void hideBusyOverlay() = 0;
    virtual void lockListRedraw(bool locked) = 0;
};
