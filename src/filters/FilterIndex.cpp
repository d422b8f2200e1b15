/*
 * Works out, once per record, everything the filter engine compares, and keeps those keys in
 * library order. The free functions classify a text by its first character, giving a Korean
 * initial consonant, digits, Latin letters or other, along with an alphabet letter and a
 * blank-free upper-case search key. FilterIndex builds one RecordFilterKeys per record through
 * keysOf from either a library or a plain record list, and refresh and remove keep it aligned with
 * later single-record changes. Executer indices are checked against the name list given at
 * construction, so later lookups by index stay within that list.
 */
#include "filters/FilterIndex.h"

#include "library/TitleTags.h"

namespace {

// clang-format off
constexpr InitialClass kSyllableInitials[19] = {
    InitialClass::Giyeok, InitialClass::Giyeok,                        // ㄱ ㄲ
    InitialClass::Nieun,                                               // ㄴ
    InitialClass::Digeut, InitialClass::Digeut,                        // ㄷ ㄸ
    InitialClass::Rieul,  InitialClass::Mieum,                         // ㄹ ㅁ
    InitialClass::Bieup,  InitialClass::Bieup,                         // ㅂ ㅃ
    InitialClass::Siot,   InitialClass::Siot,                          // ㅅ ㅆ
    InitialClass::Ieung,                                               // ㅇ
    InitialClass::Jieut,  InitialClass::Jieut,                         // ㅈ ㅉ
    InitialClass::Chieut, InitialClass::Kieuk, InitialClass::Tieut,    // ㅊ ㅋ ㅌ
    InitialClass::Pieup,  InitialClass::Hieut,                         // ㅍ ㅎ
};
// clang-format on

// The consonants of the compatibility jamo block, U+3131 to U+314E, clusters included.
// clang-format off
constexpr InitialClass kJamoInitials[30] = {
    InitialClass::Giyeok, InitialClass::Giyeok, InitialClass::Giyeok,  // ㄱ ㄲ ㄳ
    InitialClass::Nieun,  InitialClass::Nieun,  InitialClass::Nieun,   // ㄴ ㄵ ㄶ
    InitialClass::Digeut, InitialClass::Digeut,                        // ㄷ ㄸ
    InitialClass::Rieul,  InitialClass::Rieul,  InitialClass::Rieul,  InitialClass::Rieul,
    InitialClass::Rieul,  InitialClass::Rieul,  InitialClass::Rieul,  InitialClass::Rieul, // ㄹ to ㅀ
    InitialClass::Mieum,                                               // ㅁ
    InitialClass::Bieup,  InitialClass::Bieup,  InitialClass::Bieup,   // ㅂ ㅃ ㅄ
    InitialClass::Siot,   InitialClass::Siot,                          // ㅅ ㅆ
    InitialClass::Ieung,                                               // ㅇ
    InitialClass::Jieut,  InitialClass::Jieut,                         // ㅈ ㅉ
    InitialClass::Chieut, InitialClass::Kieuk, InitialClass::Tieut,
    InitialClass::Pieup,  InitialClass::Hieut,
};
// clang-format on

const QString kEmpty;

} // namespace

// Only the first UTF-16 unit of the text is examined.
InitialClass InitialClassOf(QStringView text)
{
    if (text.isEmpty())
        return InitialClass::Empty;
    // Lower-casing folds upper-case Latin into the 'a' to 'z' range below; Hangul code points are
    // unchanged by it.
    const char16_t c = text.front().toLower().unicode();
    if (c >= 0xAC00 && c <= 0xD7A3)
        return kSyllableInitials[(c - 0xAC00) / 588];
    if (c >= u'0' && c <= u'9')
        return InitialClass::Digits;
    if (c >= u'a' && c <= u'z')
        return InitialClass::Latin;
    // A lone consonant jamo, including clusters such as ㄳ, is classed by its leading consonant.
    // The vowel jamo come after U+314E and fall through to Other.
    if (c >= 0x3131 && c < 0x3131 + 30)
        return kJamoInitials[c - 0x3131];
    return InitialClass::Other;
}

QString InitialClassText(InitialClass initialClass)
{
    switch (initialClass) {
    case InitialClass::Empty: return {};
    case InitialClass::Giyeok: return QStringLiteral("ㄱ");
    case InitialClass::Nieun: return QStringLiteral("ㄴ");
    case InitialClass::Digeut: return QStringLiteral("ㄷ");
    case InitialClass::Rieul: return QStringLiteral("ㄹ");
    case InitialClass::Mieum: return QStringLiteral("ㅁ");
    case InitialClass::Bieup: return QStringLiteral("ㅂ");
    case InitialClass::Siot: return QStringLiteral("ㅅ");
    case InitialClass::Ieung: return QStringLiteral("ㅇ");
    case InitialClass::Jieut: return QStringLiteral("ㅈ");
    case InitialClass::Chieut: return QStringLiteral("ㅊ");
    case InitialClass::Kieuk: return QStringLiteral("ㅋ");
    case InitialClass::Tieut: return QStringLiteral("ㅌ");
    case InitialClass::Pieup: return QStringLiteral("ㅍ");
    case InitialClass::Hieut: return QStringLiteral("ㅎ");
    case InitialClass::Digits: return QStringLiteral("123");
    case InitialClass::Latin: return QStringLiteral("ABC");
    case InitialClass::Other: return QStringLiteral("기타");
    }
    return {};
}

QString GetInitialClass(const QString& text)
{
    return InitialClassText(InitialClassOf(text));
}

int AlphabetLetterOf(QStringView title)
{
    if (title.isEmpty())
        return -1;
    // Unlike InitialClassOf this upper-cases, but both put 'a' to 'z' and 'A' to 'Z' together:
    // "zork" gives 25, and "1942" gives -1.
    const char16_t c = title.front().toUpper().unicode();
    return c >= u'A' && c <= u'Z' ? c - u'A' : -1;
}

QString SearchKey(const QString& text)
{
    // Only the plain space U+0020 is removed. "Monkey Island 2" becomes "MONKEYISLAND2".
    QString key = text;
    key.remove(QLatin1Char(' '));
    return key.toUpper();
}

// Both constructors produce one entry per record in input order, so entry i always describes
// record i.
FilterIndex::FilterIndex(const GameLibrary& library, QStringList executerNames, const UiTextTable& texts)
    : m_executerNames(std::move(executerNames)), m_texts(texts)
{
    m_keys.reserve(static_cast<size_t>(library.size()));
    for (const GameEntry& entry : library.entries())
        m_keys.push_back(keysOf(entry.record));
}

FilterIndex::FilterIndex(const std::vector<GameRecord>& records, QStringList executerNames, const UiTextTable& texts)
    : m_executerNames(std::move(executerNames)), m_texts(texts)
{
    m_keys.reserve(records.size());
    for (const GameRecord& record : records)
        m_keys.push_back(keysOf(record));
}

void FilterIndex::refresh(int record, const GameRecord& gameRecord)
{
    // An index of exactly size() appends an entry. Anything further out, or negative, is ignored,
    // so the entries cannot get gaps.
    if (record == size())
        m_keys.push_back(keysOf(gameRecord));
    else if (record >= 0 && record < size())
        m_keys[static_cast<size_t>(record)] = keysOf(gameRecord);
}

void FilterIndex::remove(int record)
{
    // Erasing shifts the following entries down by one, matching the library's own renumbering.
    if (record >= 0 && record < size())
        m_keys.erase(m_keys.begin() + record);
}

QString FilterIndex::executerName(int record) const
{
    if (record < 0 || record >= size())
        return {};
    const int executer = at(record).executerIndex;
    // keysOf only keeps indices that fit m_executerNames, and that list is fixed after
    // construction, so the index here is -1 or within the list.
    return executer < 0 ? kEmpty : m_executerNames[executer];
}

RecordFilterKeys FilterIndex::keysOf(const GameRecord& record) const
{
    RecordFilterKeys keys;
    keys.folder = record.Folder;
    // Both titles are keyed so that switching the shown language needs no rebuild. Each title has
    // its tags appended first, so an empty title can still have a non-empty key.
    for (int t = 0; t < 2; ++t) {
        const QString title = AppendTitleTags(record.Title[t], record.Tags, m_texts);
        TitleFilterKeys& titleKeys = keys.title[t];
        titleKeys.searchKey = SearchKey(title);
        titleKeys.initialClass = InitialClassOf(title);
        titleKeys.alphabetLetter = static_cast<qint8>(AlphabetLetterOf(title));
        // The packed flag comes from the record's tags and is the same in both title slots.
        titleKeys.packed = record.Tags.packed;
    }
    keys.genreK = record.GenreK;
    keys.genreE = record.GenreE;
    // An index naming no executer (damaged settings, a cache from another option.dat)
    // matches no executer node rather than stopping the list.
    if (record.ExecuterIndex >= 0 && record.ExecuterIndex < m_executerNames.size())
        keys.executerIndex = record.ExecuterIndex;
    keys.publisher = record.Publisher;
    keys.releasePeriod = record.Released;
    keys.language = record.Language;
    keys.country = record.Country;
    return keys;
}
