#include "filters/FixedFilterNodes.h"

#include "core/UiTextIds.h"
#include "core/UiTextLoader.h"

QList<FilterNode> FixedFilterNodes(const UiTextTable& texts, const QStringList& executerNames)
{
    const bool korean = HasKoreanTitle(texts);
    QList<FilterNode> nodes;
    const auto root = [&](const char* key, int text) { nodes << FilterNode{QString::fromLatin1(key), texts.text(text), {}}; };
    if (korean)
        root("genrek", 30);
    root("genree", 13);
    if (korean)
        root("ganada", 31);
    root("alphabet", 32);
    root("store", 40);
    root("executer", 295);
    root("publisher", 307);
    root("language", 308);
    root("released", 309);
    root("country", 310);

    const auto child = [&](const QString& parent, const QString& text) {
        nodes << FilterNode{QStringLiteral("find") + parent + QLatin1Char('_') + text, text, parent};
    };
    if (korean) {
        for (const char* initial : {"ㄱ", "ㄴ", "ㄷ", "ㄹ", "ㅁ", "ㅂ", "ㅅ", "ㅇ", "ㅈ", "ㅊ", "ㅋ", "ㅌ", "ㅍ", "ㅎ", "123", "ABC", "~!@#"})
            child(QStringLiteral("ganada"), QString::fromUtf8(initial));
    }
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        child(QStringLiteral("alphabet"), QString(QLatin1Char(letter)));
    child(QStringLiteral("alphabet"), QStringLiteral("123"));
    child(QStringLiteral("alphabet"), QStringLiteral("~!@#"));
    nodes << FilterNode{QStringLiteral("findstore_no"), texts.text(kTextPackedFilter), QStringLiteral("store")};
    nodes << FilterNode{QStringLiteral("findstore_yes"), texts.text(kTextUnpackedFilter), QStringLiteral("store")};
    for (const QString& name : executerNames)
        child(QStringLiteral("executer"), name);
    return nodes;
}
