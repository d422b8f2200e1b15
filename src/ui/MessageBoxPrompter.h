#pragma once

#include "platform/Prompter.h"

class QWidget;

// Asks the user with message boxes owned by a window.
class MessageBoxPrompter : public Prompter {
public:
    explicit MessageBoxPrompter(QWidget* owner) : m_owner(owner) {}
    bool confirm(const QString& title, const QString& text) override;
    void inform(const QString& title, const QString& text) override;

private:
    QWidget* m_owner;
};
