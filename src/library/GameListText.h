#pragma once

#include "core/UiTextTable.h"
#include "library/GameLibrary.h"

#include <QString>
#include <QStringList>

// " {" + the genre with every "/" made "_" + "}": the genre as it goes after a title in
// List.txt and in export names, where "/" cannot stand.
QString FormatGenreBraces(const QString& genre);

// The text of List.txt, the listed games as plain text: a count line (UI text 154 with
// "<1>" the games of the library and "<3>" the listed items), a rule of equals signs, one
// line per listed item and a closing rule; every line ended by CR LF.
// `listedFolders` are the folders of the list's items in list order. Each item is found
// by its folder, so games of the same title each get their own line; a folder that is
// no game of the library gets none. A game line is the title of the list's language,
// TAB, the other title (both without tags), TAB and the genre of the list's language in
// braces.
QString ListTxtText(const GameLibrary& library, const QStringList& listedFolders, bool koreanTitles,
                    const UiTextTable& texts);
