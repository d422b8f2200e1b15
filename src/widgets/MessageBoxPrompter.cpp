#include "widgets/MessageBoxPrompter.h"

#include "widgets/InputBox.h"
#include "widgets/MessageBoxes.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>

int MessageBoxPrompter::ask(QMessageBox& box) const
{
    PrepareMessageBox(box, m_texts);
    return box.exec();
}

bool MessageBoxPrompter::confirm(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, m_owner);
    return ask(box) == QMessageBox::Yes;
}

void MessageBoxPrompter::inform(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, m_owner);
    ask(box);
}

Prompter::Answer MessageBoxPrompter::confirmAll(const QString& title, const QString& text)
{
    if (!confirm(title, text))
        return Answer::No;
    // Read right after the answer: Shift held while Yes was clicked or chosen.
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier) ? Answer::YesToAll : Answer::Yes;
}

std::optional<QString> MessageBoxPrompter::askText(const QString& title, const QString& prompt, const QString& suggested)
{
    return AskInputBox(m_owner, title, prompt, suggested, &m_texts);
}

QString MessageBoxPrompter::chooseFolder(const QString& title, const QString& start)
{
    return QFileDialog::getExistingDirectory(m_owner, title, start);
}
