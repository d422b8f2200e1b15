#include "widgets/MessageBoxPrompter.h"

#include "widgets/InputBox.h"
#include "widgets/MessageBoxes.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>

QWidget* MessageBoxPrompter::owner() const
{
    // A question asked from a dialog of the window stands over that dialog, not over the
    // window behind it.
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || !m_owner)
        return m_owner;
    for (QWidget* w = dialog->parentWidget(); w; w = w->parentWidget()) {
        if (w == m_owner || w == m_owner->window())
            return dialog;
    }
    return m_owner;
}

int MessageBoxPrompter::ask(QMessageBox& box) const
{
    PrepareMessageBox(box, m_texts);
    return box.exec();
}

bool MessageBoxPrompter::confirm(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, owner());
    return ask(box) == QMessageBox::Yes;
}

void MessageBoxPrompter::inform(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, owner());
    ask(box);
}

void MessageBoxPrompter::tell(const QString& title, const QString& text)
{
    auto* box = new QMessageBox(QMessageBox::Information, title, text, QMessageBox::Ok, owner());
    box->setAttribute(Qt::WA_DeleteOnClose);
    PrepareMessageBox(*box, m_texts);
    box->open();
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
    return AskInputBox(owner(), title, prompt, suggested, &m_texts);
}

QString MessageBoxPrompter::chooseFolder(const QString& title, const QString& start)
{
    // It only chooses: read-only, it offers no Delete, Rename nor New Folder, which would act
    // on the games folder for good and behind the library's back.
    return QFileDialog::getExistingDirectory(owner(), title, start, QFileDialog::ShowDirsOnly | QFileDialog::ReadOnly);
}
