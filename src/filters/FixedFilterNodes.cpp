/*
 * Builds the filter tree's fixed nodes as one flat list: first every root group in display order,
 * then the fixed value children. Each child carries its parent's key so the tree can attach it. A
 * Korean title adds the Korean genre and initials roots and the initials children.
 */
#include "filters/FixedFilterNodes.h"

#include "core/UiTextIds.h"
#include "core/UiTextLoader.h"

QList<FilterNode> FixedFilterNodes(const UiTextTable& texts, const QStringList& executerNames)
{
    const bool korean = HasKoreanTitle(texts);
    QList<FilterNode> nodes;
    // Roots take a Latin-1 key and a label from the text table; the empty parent key is what marks
    // them as roots.
    const auto root = [&](const char* key, int text) {
        nodes << FilterNode{QString::fromLatin1(key), texts.text(text), {}};
    };
    if (korean)
        root("genrek", kTextKoreanGenre);
    root("genree", kTextEnglishGenre);
    if (korean)
        root("ganada", kTextKoreanInitials);
    root("alphabet", kTextAlphabetical);
    root("store", kTextPackedState);
    root("executer", kTextEmulator);
    root("publisher", kTextPublisher);
    root("language", kTextReleased);
    root("released", kTextLanguage);
    root("country", kTextCountry);

    // A child key is "find", then the parent key, "_" and the label, so "alphabet" and "A" give
    // "findalphabet_A". Two equal executer names give two equal keys.
    const auto child = [&](const QString& parent, const QString& text) {
        nodes << FilterNode{QStringLiteral("find") + parent + QLatin1Char('_') + text, text, parent};
    };
    if (korean) {
        for (const char* initial :
             {"ㄱ", "ㄴ", "ㄷ", "ㄹ", "ㅁ", "ㅂ", "ㅅ", "ㅇ", "ㅈ", "ㅊ", "ㅋ", "ㅌ", "ㅍ", "ㅎ", "123", "ABC", "~!@#"})
            child(QStringLiteral("ganada"), QString::fromUtf8(initial));
    }
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        child(QStringLiteral("alphabet"), QString(QLatin1Char(letter)));
    child(QStringLiteral("alphabet"), QStringLiteral("123"));
    child(QStringLiteral("alphabet"), QStringLiteral("~!@#"));
    // The packed-state children are written out because their labels come from the text table
    // while their keys stay fixed.
    nodes << FilterNode{QStringLiteral("findstore_no"), texts.text(kTextPackedFilter), QStringLiteral("store")};
    nodes << FilterNode{QStringLiteral("findstore_yes"), texts.text(kTextUnpackedFilter), QStringLiteral("store")};
    for (const QString& name : executerNames)
        child(QStringLiteral("executer"), name);
    return nodes;
}
