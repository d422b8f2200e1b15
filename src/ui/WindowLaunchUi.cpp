#include "ui/WindowLaunchUi.h"

#include "library/AppState.h"
#include "launch/frmWingame.h"
#include "ui/InfoPane.h"

#include <QInputDialog>
#include <QMessageBox>

WindowLaunchUi::WindowLaunchUi(QWidget* owner, AppState& state, InfoPane& pane, Unpacker unpack)
    : m_owner(owner), m_state(state), m_pane(pane), m_unpack(std::move(unpack))
{
}

bool WindowLaunchUi::ask(const QString& title, const QString& text)
{
    if (m_state.prompter)
        return m_state.prompter->confirm(title, text);
    return QMessageBox::question(m_owner, title, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void WindowLaunchUi::tell(const QString& title, const QString& text)
{
    if (m_state.prompter)
        m_state.prompter->inform(title, text);
    else
        QMessageBox::information(m_owner, title, text);
}

int WindowLaunchUi::choose(const QStringList& titles)
{
    return frmWingame::ChooseEntry(m_owner, titles, m_state.gUiText, &m_state.gChooserResult);
}

int WindowLaunchUi::chooseProgram(const QStringList& lines)
{
    const QPoint corner = m_owner ? m_owner->frameGeometry().topLeft() : QPoint();
    return frmWingame::ChooseEntry(m_owner, lines, m_state.gUiText, &m_state.gChooserResult, corner + QPoint(40, 170));
}

void WindowLaunchUi::armWindowPlacement(qint64)
{
}

QString WindowLaunchUi::askText(const QString& title, const QString& prompt, const QString& suggestion)
{
    bool accepted = false;
    const QString answer = QInputDialog::getText(m_owner, title, prompt, QLineEdit::Normal, suggestion, &accepted);
    return accepted ? answer : QString();
}

void WindowLaunchUi::showStartEntriesPage()
{
    m_pane.selectTab(2);
}

bool WindowLaunchUi::unpackGame(const QString& folder)
{
    return m_unpack && m_unpack(folder);
}

DosboxWindowPosition WindowLaunchUi::windowPosition()
{
    DosboxWindowPosition position;
    int move = 0;
    int delay = 0;
    m_pane.dosboxOptions(&position.x, &position.y, &move, &delay);
    position.move = move == 1;
    return position;
}
