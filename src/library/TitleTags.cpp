#include "library/TitleTags.h"

#include "core/UiTextIds.h"
#include "settings/ExecuterTable.h"

#include <iterator>

namespace {

// Executer tags first, then the own-settings tag, then the CD tag: the reverse of the
// order in which they are appended, so merged brackets peel from their end.
constexpr int kStripOrder[] = {54,        63,  165, 239, 284, 285, 286, 300, 339, 368,
                               389,       341, 343, 344, 351, 352, 353, 354, 360, 361,
                               362,       363, 364, 377, 378, 379, 380, 381, 382, kTextOwnSettingsTag,
                               kTextCdTag};

} // namespace

QList<int> TitleTagStripOrder()
{
    return QList<int>(std::begin(kStripOrder), std::end(kStripOrder));
}

int ExecuterTagText(const QString& executerName)
{
    return LookUpExecuter(executerName).tagText;
}

QString AppendTitleTags(const QString& title, const TitleTagFacts& facts, const UiTextTable& texts)
{
    QStringList tags;
    if (facts.hasCdSettings)
        tags << texts.text(kTextCdTag);
    if (facts.hasOwnSettings) {
        tags << texts.text(kTextOwnSettingsTag);
        if (const int tag = ExecuterTagText(facts.executerName))
            tags << texts.text(tag);
    }
    // Adjacent tags share one bracket. Only the tags are merged: a title of its own
    // holding "] [" keeps it, so stripping the tags gives the title back.
    QString tagged = title;
    if (!tags.isEmpty())
        tagged += QLatin1Char(' ') + tags.join(QLatin1Char(' ')).replace(QLatin1String("] ["), QLatin1String(", "));
    if (facts.packed)
        tagged += texts.text(kTextPackedMarker);
    return tagged;
}

QString StripTitleTags(const QString& title, const UiTextTable& texts)
{
    QString bare = title;
    const QString marker = texts.text(kTextPackedMarker);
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
