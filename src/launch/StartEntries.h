#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One entry of a game's entry menu, as the chooser offers it.
struct ChooserEntry {
    QString Title;
    QString Commands;     // the entry's start lines joined by CR LF
    QString Executer;     // the executer it runs under
    QString SettingsFile; // a settings file of the game's DosBox folder instead of edit.conf

    bool operator==(const ChooserEntry&) const = default;
};

// What a game's start entries ask for: one start (its lines), or a menu of entries.
struct StartPlan {
    bool menu = false;
    QString entriesText;         // one start: the lines joined by CR LF
    QList<ChooserEntry> entries; // a menu: the entries in order
};

// Reads the start entries (the lines of autoexec.conf as listed). A first line "[SELECT]"
// (any case) makes a menu: "[DOS]", "[WIN]" and "[NEW]" open an entry under "0.74_SVN",
// "Windows" or the game's executer; "TITLE:", "EXECUTER:" and "CFGFILE:" set the current
// entry's fields; "-" is passed over; other lines are its commands, the first also its
// title when it has none. Lines before the first marker belong to no entry and are dropped.
StartPlan ParseStartEntries(const QStringList& lines, const QString& gameExecuter);
