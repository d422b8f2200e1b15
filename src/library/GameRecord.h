#pragma once

#include <QString>

// What a game's folder holds that the tags after its titles tell (library/TitleTags.h).
// Kept beside the titles rather than read back from the listed text, which a title of its
// own may hold.
struct TitleTagFacts {
    bool hasCdSettings = false;  // DosBox/CD.conf
    bool hasOwnSettings = false; // DosBox/edit.conf
    int executerTag = 0;         // UI text of its own settings' executer tag, 0 for none
    bool packed = false;         // Store.7z

    bool operator==(const TitleTagFacts&) const = default;
};

// One game of the library, read from its folder under the games folder.
struct GameRecord {
    QString Folder;   // the game folder's name; list items are keyed "K" + Folder
    QString Title[2]; // 0 Korean, 1 English, as the game names itself (no tags)
    TitleTagFacts Tags;
    int IconIndex = 0; // the record's position + 1
    QString GenreK;
    QString GenreE;
    int ExecuterIndex = 0; // index of the executer among the choices of option (0, 0)
    QString Publisher;
    QString Language;
    QString Released;
    QString Country;
    // Read from a list cache of the older form, whose titles still carry the tags: the
    // start-up splits them off (SplitTaggedTitles, library/TitleTags.h) before any use.
    bool TitlesTagged = false;

    bool operator==(const GameRecord&) const = default;
};

// The name a game goes by: its title in the list's language, or its folder's name when
// that title is empty, so that no game stands as a blank row. Without tags: the list shows
// it with them (ListedTitle, library/TitleTags.h).
inline QString PlainTitle(const GameRecord& record, bool koreanTitles)
{
    const QString& title = record.Title[koreanTitles ? 0 : 1];
    return title.isEmpty() ? record.Folder : title;
}

// Control characters that join fields in the library's files.
inline constexpr QChar kFieldSeparator = QChar(1);
inline constexpr QChar kRecordSeparator = QChar(2);
inline constexpr QChar kTitleSeparator = QChar(3);

// A field as the library's files can hold it: without those separators and without line
// ends, which would split a record of Gamelist.lst or the title line of info.txt.
inline QString WithoutFieldBreaks(QString field)
{
    field.removeIf([](QChar c) {
        return c == kFieldSeparator || c == kRecordSeparator || c == kTitleSeparator || c == u'\r' || c == u'\n';
    });
    return field;
}
