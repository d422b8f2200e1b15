#pragma once

#include <QString>
#include <optional>

// Asking the user: message boxes in the program, a scripted fake in tests.
class Prompter {
public:
    virtual ~Prompter() = default;
    // Yes/No question; true for Yes.
    virtual bool confirm(const QString& title, const QString& text) = 0;
    virtual void inform(const QString& title, const QString& text) = 0;
    // A message that holds up nothing: the caller goes on at once while it shows, so a caller
    // waiting in an event loop (a launch waiting for the registry) is not kept waiting for
    // the user to close it. By default it is told as inform tells it.
    virtual void tell(const QString& title, const QString& text) { inform(title, text); }

    enum class Answer { No, Yes, YesToAll };
    // Yes/No question whose Yes, given with Shift held down, means yes to the questions of
    // the same kind that follow.
    virtual Answer confirmAll(const QString& title, const QString& text)
    {
        return confirm(title, text) ? Answer::Yes : Answer::No;
    }
    // A line of text, starting from `suggested`; nullopt when cancelled.
    virtual std::optional<QString> askText(const QString& title, const QString& prompt, const QString& suggested)
    {
        (void)title;
        (void)prompt;
        return suggested;
    }
    // A folder chosen in the desktop's folder browser, starting at `start`; empty when
    // cancelled.
    virtual QString chooseFolder(const QString& title, const QString& start)
    {
        (void)title;
        (void)start;
        return {};
    }
};
