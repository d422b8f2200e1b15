/*
 * Builds three framed labels in a status bar and fills them: panel 0 holds the current game's
 * title, panel 1 its folder and panel 2 the listed-of-all count. build must run before the other
 * calls, which write through the stored label pointers.
 */
#include "ui/StatusPanels.h"

#include "core/UiTextIds.h"
#include "filters/FilterEngine.h"

#include <QLabel>
#include <QStatusBar>

void StatusPanels::build(QStatusBar* bar, QObject* eventFilter)
{
    bar->setObjectName(QStringLiteral("SBDirectory"));
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel;
        m_panels[i]->setObjectName(QStringLiteral("SBDirectory_%1").arg(i + 1));
        m_panels[i]->setFrameShape(QFrame::StyledPanel);
        m_panels[i]->installEventFilter(eventFilter);
        // Stretch factors 1, 3, 1 give the folder panel three fifths of the spare width.
        bar->addWidget(m_panels[i], i == 1 ? 3 : 1);
    }
}

void StatusPanels::showGame(const UiTextTable& texts, const QString& title, const QString& folderPath)
{
    m_panels[1]->setText(texts.text(kTextGameFolderPanel) + QLatin1Char(' ') + folderPath);
    m_panels[0]->setText(texts.text(kTextCurrentGame, title));
}

void StatusPanels::clearGame()
{
    m_panels[0]->clear();
    m_panels[1]->clear();
}

void StatusPanels::showCount(const UiTextTable& texts, int listed, int all)
{
    m_panels[2]->setText(FilterStatusText(texts, listed, all));
}
