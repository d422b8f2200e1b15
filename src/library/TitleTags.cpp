#include "library/TitleTags.h"

#include "core/UiTextIds.h"
#include "settings/ExecuterTable.h"

QList<int> TitleTagStripOrder()
{
    // Executer tags first, then the own-settings tag, then the CD tag: the reverse of the
    // order in which they are appended, so merged brackets peel from their end. The
    // executer tags are those of the executer table, so a new row is stripped as well.
    static const QList<int> order = [] {
        QList<int> tags;
        for (const ExecuterInfo& info : ListedExecuters()) {
            if (info.tagText != 0 && !tags.contains(info.tagText))
                tags << info.tagText;
        }
        return tags << kTextOwnSettingsTag << kTextCdTag;
    }();
    return order;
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
    const QList<int> order = TitleTagStripOrder();
    for (int number : order) {
        const QString tag = texts.text(number);
        if (tag.size() > 1)
            bare.replace(QLatin1String(", ") + tag.mid(1), QLatin1String("]"));
    }
    for (int number : order) {
        const QString tag = texts.text(number);
        if (!tag.isEmpty())
            bare.remove(QLatin1Char(' ') + tag);
    }
    return bare.trimmed();
}
