#pragma once

#include "platform/Prompter.h"

#include <QStringList>
#include <deque>
#include <optional>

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
    // Every Yes is given with Shift held down.
    bool shift = false;
    // The text typed into askText; nullopt is Cancel. The input boxes take `answers` one by
    // one first, then `typed`; each box's "title|suggested text" is kept in `prompts`.
    std::optional<QString> typed;
    std::deque<std::optional<QString>> answers;
    QStringList prompts;
    Answer confirmAll(const QString& title, const QString& text) override
    {
        if (!confirm(title, text))
            return Answer::No;
        return shift ? Answer::YesToAll : Answer::Yes;
    }
    std::optional<QString> askText(const QString& title, const QString& prompt, const QString& suggested) override
    {
        asked << prompt;
        prompts << title + QLatin1Char('|') + suggested;
        if (answers.empty())
            return typed;
        std::optional<QString> next = answers.front();
        answers.pop_front();
        return next;
    }
    // The folder chooseFolder gives; empty is Cancel. The browsers' titles are kept.
    QString chosenFolder;
    QStringList browsed;
    QString chooseFolder(const QString& title, const QString&) override
    {
        browsed << title;
        return chosenFolder;
    }
    void inform(const QString& title, const QString& text) override
    {
        told << text;
        toldWithTitles << title + QStringLiteral(": ") + text;
    }
};
