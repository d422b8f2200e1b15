#include "library/TitleTags.h"

#include <QHash>

namespace {

enum : int { kCdTag = 163, kOwnSettingsTag = 164, kPackedMarker = 257 };

const QHash<QString, int>& ExecuterTags()
{
    static const QHash<QString, int> tags{
        {QStringLiteral("W31KR"), 54},      {QStringLiteral("W31EN"), 165},     {QStringLiteral("W95KR_old"), 351},
        {QStringLiteral("W95KR_new"), 352}, {QStringLiteral("W95KR-x"), 361},   {QStringLiteral("W98KR_old"), 63},
        {QStringLiteral("W98KR_new"), 341}, {QStringLiteral("W98KR-x"), 363},   {QStringLiteral("W95JP_old"), 353},
        {QStringLiteral("W95JP_new"), 354}, {QStringLiteral("W95JP-x"), 362},   {QStringLiteral("W98JP_old"), 343},
        {QStringLiteral("W98JP_new"), 344}, {QStringLiteral("W98JP-x"), 364},   {QStringLiteral("W95EN_old"), 377},
        {QStringLiteral("W95EN_new"), 378}, {QStringLiteral("W95EN-x"), 379},   {QStringLiteral("W98EN_old"), 380},
        {QStringLiteral("W98EN_new"), 381}, {QStringLiteral("W98EN-x"), 382},   {QStringLiteral("DOSBox-x"), 360},
        {QStringLiteral("Windows"), 239},   {QStringLiteral("ANEX86"), 284},    {QStringLiteral("SNES9X"), 285},
        {QStringLiteral("FUSION"), 286},    {QStringLiteral("NP21"), 300},      {QStringLiteral("M88"), 339},
        {QStringLiteral("PCem"), 368},      {QStringLiteral("VBA"), 389},
    };
    return tags;
}

// Executer tags first, then the own-settings tag, then the CD tag: the reverse of the
// order in which they are appended, so merged brackets peel from their end.
constexpr int kStripOrder[] = {54,  63,  165, 239, 284, 285, 286, 300, 339, 368, 389, 341, 343, 344, 351, 352,
                               353, 354, 360, 361, 362, 363, 364, 377, 378, 379, 380, 381, 382, 164, 163};

} // namespace

int ExecuterTagText(const QString& executerName)
{
    return ExecuterTags().value(executerName, 0);
}

QString AppendTitleTags(const QString& title, const TitleTagFacts& facts, const UiTextTable& texts)
{
    QStringList tags;
    if (facts.hasCdSettings)
        tags << texts.text(kCdTag);
    if (facts.hasOwnSettings) {
        tags << texts.text(kOwnSettingsTag);
        if (const int tag = ExecuterTagText(facts.executerName))
            tags << texts.text(tag);
    }
    // Adjacent tags share one bracket. Only the tags are merged: a title of its own
    // holding "] [" keeps it, so stripping the tags gives the title back.
    QString tagged = title;
    if (!tags.isEmpty())
        tagged += QLatin1Char(' ') + tags.join(QLatin1Char(' ')).replace(QLatin1String("] ["), QLatin1String(", "));
    if (facts.packed)
        tagged += texts.text(kPackedMarker);
    return tagged;
}

QString StripTitleTags(const QString& title, const UiTextTable& texts)
{
    QString bare = title;
    const QString marker = texts.text(kPackedMarker);
    if (!marker.isEmpty())
        bare.remove(marker);
    for (int number : kStripOrder) {
        const QString tag = texts.text(number);
        if (tag.size() > 1)
            bare.replace(QLatin1String(", ") + tag.mid(1), QLatin1String("]"));
    }
    for (int number : kStripOrder) {
        const QString tag = texts.text(number);
        if (!tag.isEmpty())
            bare.remove(QLatin1Char(' ') + tag);
    }
    return bare.trimmed();
}
