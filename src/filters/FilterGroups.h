#pragma once

#include "library/GameRecord.h"

#include <QString>
#include <optional>

// The filter groups of the tree, in the order the engine tests them.
enum class FilterGroup {
    KoreanGenre,
    EnglishGenre,
    KoreanInitial,
    Alphabet,
    Executer,
    PackedState,
    Publisher,
    ReleasePeriod,
    Language,
    Country,
};
inline constexpr int kFilterGroupCount = 10;

// Group keys as the tree stores them.
inline const QString kKoreanGenreGroupKey = QStringLiteral("genrek");
inline const QString kEnglishGenreGroupKey = QStringLiteral("genree");
inline const QString kKoreanInitialGroupKey = QStringLiteral("ganada");
inline const QString kAlphabetGroupKey = QStringLiteral("alphabet");
inline const QString kPackedStateGroupKey = QStringLiteral("store");
inline const QString kExecuterGroupKey = QStringLiteral("executer");
inline const QString kPublisherGroupKey = QStringLiteral("publisher");
// These two keys say the opposite of what the groups hold: "language" holds the release
// periods and "released" the languages. The keys are data (saved keys, the details
// dialog's boxes follow them), so they stay; the code names the groups by content.
inline const QString kReleasePeriodGroupKey = QStringLiteral("language");
inline const QString kLanguageGroupKey = QStringLiteral("released");
inline const QString kCountryGroupKey = QStringLiteral("country");

// The two value nodes of the packed-state group.
inline const QString kPackedNodeKey = QStringLiteral("findstore_no");
inline const QString kUnpackedNodeKey = QStringLiteral("findstore_yes");

// The groups whose value nodes are the distinct values of one record field, in the order
// of the tree.
struct RecordValueGroup {
    FilterGroup group;
    QString GameRecord::*field;
};
inline constexpr RecordValueGroup kRecordValueGroups[] = {
    {FilterGroup::KoreanGenre, &GameRecord::GenreK},  {FilterGroup::EnglishGenre, &GameRecord::GenreE},
    {FilterGroup::Publisher, &GameRecord::Publisher}, {FilterGroup::ReleasePeriod, &GameRecord::Released},
    {FilterGroup::Language, &GameRecord::Language},   {FilterGroup::Country, &GameRecord::Country},
};

QString FilterGroupKey(FilterGroup group);
std::optional<FilterGroup> FilterGroupOfKey(const QString& key);

// The key of a value node: "find" + group key + "_" + value.
QString FilterValueKey(const QString& groupKey, const QString& value);
