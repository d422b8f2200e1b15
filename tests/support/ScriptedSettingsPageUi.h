#pragma once

#include "settings/SettingsPageUi.h"

#include <QStringList>
#include <deque>

// The settings editors' questions, scripted: each input box takes the next of `answers`
// (nothing left: cancelled), each question `confirmAnswer`, each file dialog the next of
// `fileNames` (nothing left: cancelled). What was asked is kept in order.
struct ScriptedSettingsPageUi : SettingsPageUi {
    std::deque<std::optional<QString>> answers;
    std::deque<QString> fileNames;
    bool confirmAnswer = true;

    QStringList questions; // the confirm texts
    QStringList told;      // the inform texts
    QStringList prompts;   // "title|default answer" of each input box
    QStringList dialogs;   // "title|folder|filter" of each file dialog

    bool confirm(const QString&, const QString& text) override
    {
        questions << text;
        return confirmAnswer;
    }
    void inform(const QString&, const QString& text) override { told << text; }
    std::optional<QString> askText(const QString& title, const QString&, const QString& answer) override
    {
        prompts << title + QLatin1Char('|') + answer;
        if (answers.empty())
            return std::nullopt;
        std::optional<QString> next = answers.front();
        answers.pop_front();
        return next;
    }
    QString openFileName(const QString& title, const QString& folder, const QString& filter) override
    {
        return nextFile(title, folder, filter);
    }
    QString saveFileName(const QString& title, const QString& folder, const QString& filter) override
    {
        return nextFile(title, folder, filter);
    }

private:
    QString nextFile(const QString& title, const QString& folder, const QString& filter)
    {
        dialogs << title + QLatin1Char('|') + folder + QLatin1Char('|') + filter;
        if (fileNames.empty())
            return {};
        QString next = fileNames.front();
        fileNames.pop_front();
        return next;
    }
};
