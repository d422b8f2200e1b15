#pragma once

#include "library/GameLibrary.h"
#include "platform/LegacyCodec.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

// The list cache in the program folder: Gamelist.lst holds the records as one line,
// IconList.bmp every game's 32 x 32 picture in cells of 512 a row, and in the reserved
// words of its file header how many pictures it holds: readers of bitmaps skip those
// words, so the file stays an ordinary bitmap.

inline constexpr int kAtlasCellsPerRow = 512;

// Pixel size of IconList.bmp for `count` pictures.
QSize IconAtlasSize(int count);
// The top left of picture `index` in IconList.bmp.
QPoint IconAtlasCell(int index);

Picture BuildIconAtlas(const GameLibrary& library);
// The same pictures as IconList.bmp's bytes (24 bits, on white), written directly.
QByteArray EncodeIconAtlas(const GameLibrary& library);

// The line of Gamelist.lst (with its CR LF). Field separators and line breaks inside
// fields are dropped, so a field can never break the line apart. Each record holds the
// nine fields of old (the titles without their tags), then the facts its tags are made
// of; a record read from an older cache, whose titles still carry the tags, is written
// as it was read.
QString GameListText(const GameLibrary& library);

// The records of a Gamelist.lst text; empty when the text is not a valid cache: a record
// without its nine fields or its title separator, or a folder that is not one unique
// name inside the games folder. A record of nine fields (an older cache) comes with its
// titles tagged (GameRecord::TitlesTagged); LoadLibraryAtStartUp splits them.
std::optional<std::vector<GameRecord>> ParseGameListText(const QString& text, QString* why = nullptr);

// A name of the cache is held by what is no file of the program's: a link (leading to a
// file or to nothing), a folder, a FIFO, a socket or a device. It is the user's and stays;
// while it is there the cache is neither read nor written (nor said to be: the games are
// read from the games folder instead).
bool ListCacheNameHeld(const QString& programFolder);

// Writes IconList.bmp (nothing for an empty library) and removes the older picture caches.
// False, writing nothing, while a name of the cache is held.
bool SaveIconList(const QString& programFolder, const GameLibrary& library);
// Writes Gamelist.lst (nothing for an empty library). False, writing nothing, while a name
// of the cache is held.
bool SaveGameList(const QString& programFolder, const GameLibrary& library, const LegacyCodec& codec = LegacyCodec());
// Removes both cache files; what holds a name of the cache stays.
void DeleteGameListCache(const QString& programFolder);

// The library from the cache, or nothing when a file is missing, damaged, or the two
// files disagree on the number of games, or a name of the cache is held; the caller then
// rescans.
std::optional<GameLibrary> LoadGameList(const QString& programFolder, const LegacyCodec& codec = LegacyCodec(),
                                        QString* why = nullptr);
