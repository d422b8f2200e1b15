#pragma once

#include "core/UiTextTable.h"
#include "library/GameRecord.h"

#include <QList>
#include <QString>

class GameLibrary;

// UI text of the executer tag of an executer name (its row of the executer table), 0 for
// the plain DOSBox builds.
int ExecuterTagText(const QString& executerName);

// Every executer tag of the executer table, then the own-settings and the CD tag.
QList<int> TitleTagStripOrder();

// The title followed by its tags: " [CD] [own settings] [executer]" merged into one
// bracket, then the packed marker. The executer tag goes only with own settings; a tag
// whose text is empty is left out.
QString AppendTitleTags(const QString& title, const TitleTagFacts& facts, const UiTextTable& texts);

// The title a game is listed by: its plain title (PlainTitle) followed by its tags.
QString ListedTitle(const GameRecord& record, bool koreanTitles, const UiTextTable& texts);

// A record read from a list cache of the older form holds its titles with their tags
// (TitlesTagged): this takes the tags both titles end with off them and into the record's
// facts. Only whole tag endings are taken, so a title holding tag words elsewhere keeps
// them; a record of the newer form is left as it is.
void SplitTaggedTitles(GameRecord& record, const UiTextTable& texts);
// The same for every record of a library.
void SplitTaggedTitles(GameLibrary& library, const UiTextTable& texts);
