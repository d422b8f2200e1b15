#pragma once

#include "core/UiTextTable.h"

#include <QList>
#include <QString>

// What a game's title tags say about it.
struct TitleTagFacts {
    bool hasCdSettings = false;  // DosBox/CD.conf
    bool hasOwnSettings = false; // DosBox/edit.conf
    QString executerName;        // the executer of its own settings (tagged only with own settings)
    bool packed = false;         // Store.7z
};

// UI text of the executer tag of an executer name (its row of the executer table), 0 for
// the plain DOSBox builds.
int ExecuterTagText(const QString& executerName);

// The tag texts in the order they are stripped: executer tags, own settings, CD.
QList<int> TitleTagStripOrder();

// The title followed by its tags: " [CD] [own settings] [executer]" merged into one
// bracket, then the packed marker.
QString AppendTitleTags(const QString& title, const TitleTagFacts& facts, const UiTextTable& texts);

// The title without its tags and packed marker, trimmed. Empty tag texts are passed over,
// so they can never strip blanks out of a title.
QString StripTitleTags(const QString& title, const UiTextTable& texts);
