/*
 * Turns the filter tree's check state and the search text into the indices of the records the list
 * shows. ApplyFilters first compiles each active group once: value lists for the text groups, bit
 * masks for the initials and the alphabet, a per-executer table, and two flags for the packed
 * state. It then makes one pass over the FilterIndex, dropping a record at the first group that
 * rejects it, with the search key tested last. IsGroupActive decides which groups take part at
 * all, and FilterStatusText formats the resulting count.
 */
#include "filters/FilterEngine.h"

#include "core/UiTextIds.h"

#include <vector>

bool IsGroupActive(const FilterGroupChecks& group)
{
    // With 5 value nodes, 2 checked makes the group active, while 0 or 5 checked does not. A
    // one-value group can never have fewer than 1 of 1 checked, so it never filters.
    return group.present && !group.checked.isEmpty() && group.checked.size() < group.valueCount;
}

namespace {

// One active group, worked out once per rebuild so each record costs a few compares.
struct ValueTest {
    bool active = false;
    QStringList accepted;

    // An empty record value is rejected even if a node with empty text is checked.
    bool accepts(const QString& value) const { return !value.isEmpty() && accepted.contains(value); }
};

// For an inactive group `accepted` stays empty and `active` stays false, so the per-record test is
// skipped entirely.
ValueTest MakeValueTest(const FilterGroupChecks& group, bool active)
{
    ValueTest test;
    test.active = active;
    if (active) {
        for (const FilterCheckedNode& node : group.checked)
            test.accepted << node.text;
    }
    return test;
}

// Each class is one bit of a 32-bit mask. The enum runs from Empty (0) to Other (17), so every
// class fits; Digits (15) maps to 1u << 15.
quint32 Bit(InitialClass initialClass)
{
    return 1u << static_cast<unsigned>(initialClass);
}

} // namespace

QList<int> ApplyFilters(const FilterIndex& index, const FilterQuery& query)
{
    const FilterTreeChecks& checks = query.checks;
    // Every title test below reads keys.title[titleIndex], so the shown language decides the
    // initial, alphabet, packed and search tests.
    const int titleIndex = query.koreanTitles ? 0 : 1;
    // The Korean groups exist only with the Korean texts; checks left in them otherwise
    // are passed over.
    const auto active = [&](FilterGroup group) {
        if ((group == FilterGroup::KoreanGenre || group == FilterGroup::KoreanInitial) && !checks.koreanMode)
            return false;
        return IsGroupActive(checks[group]);
    };

    const auto valueTest = [&](FilterGroup group) { return MakeValueTest(checks[group], active(group)); };
    const ValueTest koreanGenre = valueTest(FilterGroup::KoreanGenre);
    const ValueTest englishGenre = valueTest(FilterGroup::EnglishGenre);
    const ValueTest publisher = valueTest(FilterGroup::Publisher);
    const ValueTest releasePeriod = valueTest(FilterGroup::ReleasePeriod);
    const ValueTest language = valueTest(FilterGroup::Language);
    const ValueTest country = valueTest(FilterGroup::Country);

    // Korean initials: a node accepts the titles of its own class.
    const bool initialActive = active(FilterGroup::KoreanInitial);
    quint32 initialClasses = 0;
    if (initialActive) {
        for (const FilterCheckedNode& node : checks[FilterGroup::KoreanInitial].checked)
            initialClasses |= Bit(InitialClassOf(node.text));
        // A checked node whose text has class Empty would otherwise let records with an empty
        // title through. Clearing that bit means an empty title never passes this group.
        initialClasses &= ~Bit(InitialClass::Empty);
    }

    // Alphabet: letters by the upper-cased first character, "123" and "~!@#" by class.
    const bool alphabetActive = active(FilterGroup::Alphabet);
    quint32 alphabetLetters = 0;
    quint32 alphabetClasses = 0;
    // Checking "B" and "123" sets letter bit 1 and the Digits class. "batman" then passes by its
    // letter, "1942" by its class, and "Zork" is rejected.
    if (alphabetActive) {
        for (const FilterCheckedNode& node : checks[FilterGroup::Alphabet].checked) {
            if (node.text == QLatin1String("123"))
                alphabetClasses |= Bit(InitialClass::Digits);
            else if (node.text == QLatin1String("~!@#"))
                alphabetClasses |= Bit(InitialClass::Other);
            else if (node.text.size() == 1 && node.text[0] >= QLatin1Char('A') && node.text[0] <= QLatin1Char('Z'))
                alphabetLetters |= 1u << (node.text[0].unicode() - u'A');
        }
    }

    // Executers: the checked names turned into a table by executer index.
    const bool executerActive = active(FilterGroup::Executer);
    // The table has one flag per executer name. Every name equal to a checked node is marked, so
    // duplicate names are all accepted.
    std::vector<char> executerAccepted;
    if (executerActive) {
        const QStringList& names = index.executerNames();
        executerAccepted.resize(static_cast<size_t>(names.size()), 0);
        for (const FilterCheckedNode& node : checks[FilterGroup::Executer].checked) {
            for (qsizetype i = 0; i < names.size(); ++i) {
                if (names[i] == node.text)
                    executerAccepted[static_cast<size_t>(i)] = 1;
            }
        }
    }

    const bool packedActive = active(FilterGroup::PackedState);
    bool acceptPacked = false;
    bool acceptUnpacked = false;
    if (packedActive) {
        for (const FilterCheckedNode& node : checks[FilterGroup::PackedState].checked) {
            // Both flags can be set at once, and a node with any other key sets neither.
            acceptPacked = acceptPacked || node.key == kPackedNodeKey;
            acceptUnpacked = acceptUnpacked || node.key == kUnpackedNodeKey;
        }
    }

    // The search text goes through the same SearchKey as the titles, so blanks and letter case are
    // ignored on both sides.
    const QString needle = SearchKey(query.searchText);

    QList<int> visible;
    visible.reserve(index.size());
    for (int i = 0; i < index.size(); ++i) {
        const RecordFilterKeys& keys = index.at(i);
        const TitleFilterKeys& title = keys.title[titleIndex];
        if (koreanGenre.active && !koreanGenre.accepts(keys.genreK))
            continue;
        if (englishGenre.active && !englishGenre.accepts(keys.genreE))
            continue;
        if (initialActive && !(initialClasses & Bit(title.initialClass)))
            continue;
        if (alphabetActive) {
            // The `>= 0` check keeps a title with no letter (-1) from being used as a shift count.
            const bool byLetter = title.alphabetLetter >= 0 && (alphabetLetters & (1u << title.alphabetLetter));
            // Only Digits and Other are ever set in alphabetClasses, so titles in any other class
            // pass only by their letter.
            if (!byLetter && !(alphabetClasses & Bit(title.initialClass)))
                continue;
        }
        // A record whose executer index is -1 is rejected. Any other index was checked against
        // this same name list when the keys were built, so it is within the table.
        if (executerActive && (keys.executerIndex < 0 || !executerAccepted[static_cast<size_t>(keys.executerIndex)]))
            continue;
        if (packedActive) {
            // The packed flag comes from the record, but a record whose shown title is empty still
            // never passes this group.
            if (title.initialClass == InitialClass::Empty || !(title.packed ? acceptPacked : acceptUnpacked))
                continue;
        }
        if (publisher.active && !publisher.accepts(keys.publisher))
            continue;
        if (releasePeriod.active && !releasePeriod.accepts(keys.releasePeriod))
            continue;
        if (language.active && !language.accepts(keys.language))
            continue;
        if (country.active && !country.accepts(keys.country))
            continue;
        // An empty search key accepts every record; otherwise it must occur anywhere in the
        // title's key.
        if (!needle.isEmpty() && !title.searchKey.contains(needle))
            continue;
        visible.append(i);
    }
    return visible;
}

QString FilterStatusText(const UiTextTable& texts, qsizetype shown, qsizetype total)
{
    // With 12 of 340 games shown, the result is the UI text followed by "12 / 340".
    return texts.text(kTextGamesShown, QStringLiteral("게임")) + QString::number(shown) + QStringLiteral(" / ")
           + QString::number(total);
}
