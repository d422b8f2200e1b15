#pragma once

#include "archives/BatchPacking.h"

#include <QString>

class BusyPanel;
class QWidget;

// The busy panel around the archive jobs of the window, closed on every way out.

// The window's busy panel and the game list it centres over (none: the window's middle).
struct JobPanel {
    BusyPanel& panel;
    QWidget* gameList = nullptr;
};

// The panel of a single operation (no progress, no Stop).
class SingleBusy {
public:
    SingleBusy(const JobPanel& busy, const QString& text);
    ~SingleBusy();
    SingleBusy(const SingleBusy&) = delete;
    SingleBusy& operator=(const SingleBusy&) = delete;

private:
    BusyPanel& m_panel;
};

// The panel of a batch job, with progress and Stop.
class BatchBusy {
public:
    BatchBusy(const JobPanel& busy, const QString& text);
    ~BatchBusy();
    BatchBusy(const BatchBusy&) = delete;
    BatchBusy& operator=(const BatchBusy&) = delete;

private:
    BusyPanel& m_panel;
};

// A batch's progress shown on the panel.
class PanelProgress : public BatchProgress {
public:
    explicit PanelProgress(BusyPanel& panel) : m_panel(panel) {}
    void setMessage(const QString& text) override;
    void beginGames(int lastPosition) override;
    void showGame(int position, int count, const QString& title) override;
    void yield() override;

private:
    BusyPanel& m_panel;
};
