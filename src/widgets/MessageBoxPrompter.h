#pragma once

#include "core/UiTextTable.h"
#include "platform/Prompter.h"

class QMessageBox;
class QWidget;

// Asks the user with message boxes owned by a window, or by the window's dialog that is
// open when one is (a box of the dialog's must not cover it from the window). The buttons speak the edition's
// language, read from the UI texts at each question (they are loaded after the prompter
// is made).
class MessageBoxPrompter : public Prompter {
public:
    MessageBoxPrompter(QWidget* owner, const UiTextTable& texts) : m_owner(owner), m_texts(texts) {}
    bool confirm(const QString& title, const QString& text) override;
    void inform(const QString& title, const QString& text) override;
    // A box that is not waited for: it stays open over its owner, which takes no input until
    // it is closed, and goes once closed.
    void tell(const QString& title, const QString& text) override;
    Answer confirmAll(const QString& title, const QString& text) override;
    std::optional<QString> askText(const QString& title, const QString& prompt, const QString& suggested) override;
    QString chooseFolder(const QString& title, const QString& start) override;

private:
    int ask(QMessageBox& box) const;
    QWidget* owner() const;

    QWidget* m_owner;
    const UiTextTable& m_texts;
};
