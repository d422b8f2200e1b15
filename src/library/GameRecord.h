#pragma once

#include <QString>

// One game of the library, read from its folder under the games folder.
struct GameRecord {
    QString Folder;    // the game folder's name; list items are keyed "K" + Folder
    QString Title[2];  // 0 Korean, 1 English, each followed by its title tags
    int IconIndex = 0; // the record's position + 1
    QString GenreK;
    QString GenreE;
    int ExecuterIndex = 0; // index of the executer among the choices of option (0, 0)
    QString Publisher;
    QString Language;
    QString Released;
    QString Country;

    bool operator==(const GameRecord&) const = default;
};

// The text a game is listed and named by: its title in the list's language, or its
// folder's name when that title is empty, so that no game stands as a blank row.
inline QString ShownTitle(const GameRecord& record, bool koreanTitles)
{
    const QString& title = record.Title[koreanTitles ? 0 : 1];
    return title.isEmpty() ? record.Folder : title;
}

// Control characters that join fields in the library's files.
inline constexpr QChar kFieldSeparator = QChar(1);
inline constexpr QChar kRecordSeparator = QChar(2);
inline constexpr QChar kTitleSeparator = QChar(3);
