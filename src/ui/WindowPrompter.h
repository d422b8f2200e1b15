#pragma once

#include "platform/Prompter.h"
#include "widgets/MessageBoxPrompter.h"

struct AppState;
class QWidget;

// The window's questions and messages go where all of the program's go: the Prompter the
// state holds when one is asked (the program's message boxes, scripted in tests), else
// boxes over the window.
class WindowPrompter : public Prompter {
public:
    WindowPrompter(AppState& state, QWidget* window);

    bool confirm(const QString& title, const QString& text) override;
    void inform(const QString& title, const QString& text) override;
    void tell(const QString& title, const QString& text) override;
    Answer confirmAll(const QString& title, const QString& text) override;
    std::optional<QString> askText(const QString& title, const QString& prompt, const QString& suggested) override;
    QString chooseFolder(const QString& title, const QString& start) override;

private:
    Prompter& prompter();

    AppState& m_state;
    MessageBoxPrompter m_boxes;
};
