/*
 * RAII scopes that show the panel over the job panel's game list on construction and hide it on
 * destruction: SingleBusy without progress, BatchBusy with the bar and Stop. PanelProgress
 * forwards batch progress to the panel, and its yield runs pending events, so clicks on Stop reach
 * the panel during the job.
 */
#include "ui/BusyScopes.h"

#include "ui/BusyPanel.h"

#include <QCoreApplication>

SingleBusy::SingleBusy(const JobPanel& busy, const QString& text) : m_panel(busy.panel)
{
    m_panel.showBusy(text, false, busy.gameList);
    // BatchBusy does not do this; its job's own yield calls run pending events.
    QCoreApplication::processEvents(); // paint it before the tool starts
}

SingleBusy::~SingleBusy()
{
    m_panel.hideBusy(false);
}

BatchBusy::BatchBusy(const JobPanel& busy, const QString& text) : m_panel(busy.panel)
{
    m_panel.showBusy(text, true, busy.gameList);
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
