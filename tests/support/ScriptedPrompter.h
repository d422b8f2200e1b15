#pragma once

#include "platform/Prompter.h"

#include <QStringList>

// Asking the user, scripted: every question gets `answer`, and what was asked and told is
// kept in order for the test to read.
struct ScriptedPrompter : Prompter {
    bool answer = true;
    QStringList asked;          // the questions' texts
    QStringList told;           // the messages' texts
    QStringList toldWithTitles; // the messages as "title: text"

    bool confirm(const QString&, const QString& text) override
    {
        asked << text;
        return answer;
    }
    void inform(const QString& title, const QString& text) override
    {
        told << text;
        toldWithTitles << title + QStringLiteral(": ") + text;
    }
};
