#pragma once

#include <QString>

// Writes a games folder of `count` realistic games: Korean and English titles in CP949,
// descriptions, genres, details, start entries, a 32 x 32 Icon.jpg, a quarter with their
// own edit.conf, one in eight packed, some with CD settings. Games already there are kept.
void WriteSyntheticCollection(const QString& gamesFolder, int count);
