#pragma once

#include "core/UiTextTable.h"

#include <QWidget>

class QStackedWidget;
class QTabBar;

// The pack buttons of the options tab: the tab strip TabStrip2 over four pages
// picDownloadTools(0)-(3), each stacking its buttons cmdDownloadTools(n) (objectName
// "cmdDownloadTools_<n>") in the table's order and colours. A click only announces the
// button; the window hands it to PackInstaller::cmdDownloadTools_Click.
class PackPages : public QWidget {
    Q_OBJECT
public:
    explicit PackPages(const UiTextTable& texts, QWidget* parent = nullptr);

signals:
    void packButtonClicked(int button);

private:
    QTabBar* m_tabs = nullptr;
    QStackedWidget* m_pages = nullptr;
};
