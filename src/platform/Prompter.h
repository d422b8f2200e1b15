#pragma once

#include <QString>

// Asking the user: message boxes in the program, a scripted fake in tests.
class Prompter {
public:
    virtual ~Prompter() = default;
    // Yes/No question; true for Yes.
    virtual bool confirm(const QString& title, const QString& text) = 0;
    virtual void inform(const QString& title, const QString& text) = 0;
};
