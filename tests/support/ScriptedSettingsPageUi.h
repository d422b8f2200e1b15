#pragma once

#include "settings/SettingsPageUi.h"

#include <QStringList>
#include <deque>

// The settings page's file dialogs, scripted: each takes the next of `fileNames` (nothing
// left: cancelled). What was opened is kept in order.
struct ScriptedSettingsPageUi : SettingsPageUi {
    std::deque<QString> fileNames;
    QStringList dialogs; // "title|folder|filter" of each file dialog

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
