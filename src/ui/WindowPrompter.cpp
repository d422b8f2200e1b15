/*
 * Forwards each Prompter call to whichever Prompter prompter() picks when the call is made. That
 * is the state's prompter when it is set, else the message boxes made over the window with the
 * state's UI texts.
 */
#include "ui/WindowPrompter.h"

#include "library/AppState.h"

WindowPrompter::WindowPrompter(AppState& state, QWidget* window) : m_state(state), m_boxes(window, state.gUiText)
{
}

bool WindowPrompter::confirm(const QString& title, const QString& text)
{
    return prompter().confirm(title, text);
}

void WindowPrompter::inform(const QString& title, const QString& text)
{
    prompter().inform(title, text);
}

void WindowPrompter::tell(const QString& title, const QString& text)
{
    prompter().tell(title, text);
}

Prompter::Answer WindowPrompter::confirmAll(const QString& title, const QString& text)
{
    return prompter().confirmAll(title, text);
}

std::optional<QString> WindowPrompter::askText(const QString& title, const QString& prompt, const QString& suggested)
{
    return prompter().askText(title, prompt, suggested);
}

QString WindowPrompter::chooseFolder(const QString& title, const QString& start)
{
    return prompter().chooseFolder(title, start);
}

Prompter& WindowPrompter::prompter()
{
    // This is checked on every call, not cached at construction, so setting or clearing
    // state.prompter later redirects the very next question.
    return m_state.prompter ? *m_state.prompter : m_boxes;
}
