#include "ui/BusyScopes.h"

#include "ui/BusyPanel.h"

#include <QCoreApplication>

QWidget* BusyPanelGameList(BusyPanel& panel)
{
    QWidget* window = panel.parentWidget();
    return window ? window->findChild<QWidget*>(QStringLiteral("LVGamelist")) : nullptr;
}

SingleBusy::SingleBusy(BusyPanel& panel, const QString& text) : m_panel(panel)
{
    m_panel.showBusy(text, false, BusyPanelGameList(panel));
    QCoreApplication::processEvents(); // paint it before the tool starts
}

SingleBusy::~SingleBusy()
{
    m_panel.hideBusy(false);
}

BatchBusy::BatchBusy(BusyPanel& panel, const QString& text) : m_panel(panel)
{
    m_panel.showBusy(text, true, BusyPanelGameList(panel));
}

BatchBusy::~BatchBusy()
{
    m_panel.hideBusy(true);
}

void PanelProgress::setMessage(const QString& text)
{
    m_panel.setMessage(text);
}

void PanelProgress::beginGames(int lastPosition)
{
    m_panel.beginBatchProgress(lastPosition);
}

void PanelProgress::showGame(int position, int count, const QString& title)
{
    m_panel.showBatchProgress(position, count, title);
}

void PanelProgress::yield()
{
    QCoreApplication::processEvents();
}
