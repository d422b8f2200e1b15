/*
 * Shared test helpers that load the real Korean and English text tables, turn compact SampleGame
 * rows into GameRecords, and read results back out of a FilterIndex or FilterTreeModel as string
 * lists. Tests usually build records with SampleRecords or MakeRecords and hand them to the model
 * or the index. They then compare VisibleFolders, CheckedKeys or ValueTexts against literal lists
 * with EXPECT_EQ.
 */
#pragma once

#include "core/UiTextLoader.h"
#include "filters/FilterEngine.h"
#include "filters/FilterIndex.h"
#include "filters/FilterTreeModel.h"

#include <QStringList>
#include <vector>

// Both loaders read language files under KELVORUNDA_DATA_DIR, which must be defined at build time,
// so any test using them needs that data tree on disk.
inline UiTextTable KoreanTexts()
{
    return LoadLanguageFile(QStringLiteral(KELVORUNDA_DATA_DIR "/Korean/language.dat"));
}

inline UiTextTable EnglishTexts()
{
    return LoadLanguageFile(QStringLiteral(KELVORUNDA_DATA_DIR "/English/language.dat"));
}

// Executer names in index order: a SampleGame's executer field indexes this list, so 0 is 0.74, 1
// is W31KR and 2 is DOSBox-x, while 99 and -1 fall outside it.
inline const QStringList kExecuters{QStringLiteral("0.74"), QStringLiteral("W31KR"), QStringLiteral("DOSBox-x")};

// One row per game. The fields map one-to-one onto GameRecord, with Title[0] taking the Korean
// title and Title[1] the English one. packed defaults to false, so rows may leave it out.
struct SampleGame {
    const char* folder;
    const char* koreanTitle;
    const char* englishTitle;
    const char* genreK;
    const char* genreE;
    int executer;
    const char* publisher;
    const char* releasePeriod;
    const char* language;
    const char* country;
    bool packed = false;
};

// Each C string is decoded as UTF-8, so Hangul and accented literals in the rows arrive intact,
// and an empty literal becomes an empty QString.
inline GameRecord MakeRecord(const SampleGame& game, const UiTextTable&)
{
    GameRecord record;
    record.Folder = QString::fromUtf8(game.folder);
    record.Title[0] = QString::fromUtf8(game.koreanTitle);
    record.Title[1] = QString::fromUtf8(game.englishTitle);
    record.Tags.packed = game.packed;
    record.GenreK = QString::fromUtf8(game.genreK);
    record.GenreE = QString::fromUtf8(game.genreE);
    record.ExecuterIndex = game.executer;
    record.Publisher = QString::fromUtf8(game.publisher);
    record.Released = QString::fromUtf8(game.releasePeriod);
    record.Language = QString::fromUtf8(game.language);
    record.Country = QString::fromUtf8(game.country);
    return record;
}

// Keeps the rows' order, so record indexes in an index built from the result match positions in
// the initializer list.
inline std::vector<GameRecord> MakeRecords(std::initializer_list<SampleGame> games, const UiTextTable& texts)
{
    std::vector<GameRecord> records;
    for (const SampleGame& game : games)
        records.push_back(MakeRecord(game, texts));
    return records;
}

// Ten games covering every way of being filed: Hangul syllables with plain and double
// initials, a jamo cluster, digits, Latin, symbols, an accented letter, an empty title,
// a packed game and executer indexes that name no executer.
inline std::vector<GameRecord> SampleRecords(const UiTextTable& texts)
{
    return MakeRecords(
        {
            {"gaeul", "가을 전설", "Autumn Legend", "롤플레잉", "RPG", 0, "Alpha", "1990s", "Korean", "Korea"},
            {"kkachi", "까치", "Magpie", "액션", "Action", 1, "Beta", "1980s", "English", "USA", true},
            {"namu", "나무꾼", "Woodcutter", "롤플레잉", "RPG", 0, "Alpha", "1990s", "English", "Korea"},
            {"abcgame", "ABC Game", "ABC Game", "퍼즐", "Puzzle", 1, "Beta", "2000s", "Korean", "Japan"},
            {"xabcy", "xabcy", "xabcy", "퍼즐", "Puzzle", 99, "Gamma", "", "", ""},
            {"seas", "7 Seas", "7 Seas", "액션", "Action", 2, "Alpha", "1980s", "English", "USA"},
            {"star", "[Demo] 별", "[Demo] Star", "", "", -1, "", "", "", ""},
            {"jamo", "ㄳ 모음", "Jamo", "퍼즐", "Puzzle", 0, "Gamma", "2000s", "Korean", "Korea"},
            {"untitled", "", "", "롤플레잉", "RPG", 0, "Alpha", "1990s", "Korean", "Korea"},
            {"ecole", "École", "École", "", "Puzzle", 0, "Beta", "1990s", "French", "France"},
        },
        texts);
}

// The folders of the records the engine lists.
inline QStringList VisibleFolders(const FilterIndex& index, const QList<int>& visible)
{
    // Maps each visible record index back to its folder in the order ApplyFilters returned, so
    // tests compare folder names rather than indexes.
    QStringList folders;
    for (int record : visible)
        folders << index.at(record).folder;
    return folders;
}

// Every checked node of the tree, groups included, by key.
inline QStringList CheckedKeys(const FilterTreeModel& model)
{
    QStringList keys;
    // Walks only two levels, top-level groups and their direct value nodes. A checked group's key
    // comes before its children's keys, and groups follow tree order.
    for (int row = 0; row < model.rowCount(); ++row) {
        const QStandardItem* group = model.item(row);
        if (group->checkState() == Qt::Checked)
            keys << group->data(FilterTreeModel::KeyRole).toString();
        for (int child = 0; child < group->rowCount(); ++child) {
            if (group->child(child)->checkState() == Qt::Checked)
                keys << group->child(child)->data(FilterTreeModel::KeyRole).toString();
        }
    }
    return keys;
}

// The texts of a group's value nodes, in tree order.
inline QStringList ValueTexts(const FilterTreeModel& model, FilterGroup group)
{
    QStringList texts;
    // A group the model does not hold yields an empty list instead of a null dereference.
    if (const QStandardItem* node = model.groupItem(group)) {
        for (int child = 0; child < node->rowCount(); ++child)
            texts << node->child(child)->text();
    }
    return texts;
}
