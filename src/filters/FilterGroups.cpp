/*
 * Maps each filter group to the key its group node carries in the tree and back, and builds the
 * keys of value nodes.
 */
#include "filters/FilterGroups.h"

QString FilterGroupKey(FilterGroup group)
{
    // All ten groups are handled, so the empty result after the switch is reached only for a value
    // outside the enum.
    switch (group) {
    case FilterGroup::KoreanGenre: return kKoreanGenreGroupKey;
    case FilterGroup::EnglishGenre: return kEnglishGenreGroupKey;
    case FilterGroup::KoreanInitial: return kKoreanInitialGroupKey;
    case FilterGroup::Alphabet: return kAlphabetGroupKey;
    case FilterGroup::Executer: return kExecuterGroupKey;
    case FilterGroup::PackedState: return kPackedStateGroupKey;
    case FilterGroup::Publisher: return kPublisherGroupKey;
    case FilterGroup::ReleasePeriod: return kReleasePeriodGroupKey;
    case FilterGroup::Language: return kLanguageGroupKey;
    case FilterGroup::Country: return kCountryGroupKey;
    }
    return {};
}

std::optional<FilterGroup> FilterGroupOfKey(const QString& key)
{
    // Linear search over the ten groups. An unknown key gives nullopt, which lets checkState skip
    // top-level nodes that belong to no group.
    for (int g = 0; g < kFilterGroupCount; ++g) {
        if (FilterGroupKey(static_cast<FilterGroup>(g)) == key)
            return static_cast<FilterGroup>(g);
    }
    return std::nullopt;
}

QString FilterValueKey(const QString& groupKey, const QString& value)
{
    // Group key "publisher" and value "X" give "findpublisher_X". The packed node keys follow the
    // same pattern with the group key "store".
    return QStringLiteral("find") + groupKey + QLatin1Char('_') + value;
}
