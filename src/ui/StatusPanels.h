#pragma once

#include "core/UiTextTable.h"

class QLabel;
class QObject;
class QStatusBar;

// The status bar's three panels (SBDirectory 1-3): the current game's title, its folder,
// and how many games are listed of all.
class StatusPanels {
public:
    // Fills the bar; `eventFilter` sees the double-click on the count.
    void build(QStatusBar* bar, QObject* eventFilter);

    void showGame(const UiTextTable& texts, const QString& title, const QString& folderPath);
    void clearGame();
    void showCount(const UiTextTable& texts, int listed, int all);
    QLabel* countPanel() const { return m_panels[2]; }
    QLabel* folderPanel() const { return m_panels[1]; }

private:
    QLabel* m_panels[3] = {nullptr, nullptr, nullptr};
};
