#include "library/TitleTags.h"

#include "core/UiTextIds.h"
#include "settings/ExecuterTable.h"

QList<int> TitleTagStripOrder()
{
    // The executer tags are those of the executer table, so a new row is read back as well.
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
        if (facts.executerTag != 0)
            tags << texts.text(facts.executerTag);
    }
    tags.removeAll(QString());
    // Adjacent tags share one bracket. Only the tags are merged: a title of its own
    // holding "] [" keeps it.
    QString tagged = title;
    if (!tags.isEmpty())
        tagged += QLatin1Char(' ') + tags.join(QLatin1Char(' ')).replace(QLatin1String("] ["), QLatin1String(", "));
    if (facts.packed)
        tagged += texts.text(kTextPackedMarker);
    return tagged;
}

QString ListedTitle(const GameRecord& record, bool koreanTitles, const UiTextTable& texts)
{
    return AppendTitleTags(PlainTitle(record, koreanTitles), record.Tags, texts);
}

void SplitTaggedTitles(GameRecord& record, const UiTextTable& texts)
{
    if (!record.TitlesTagged)
        return;
    record.TitlesTagged = false;
    // The tags were appended to both titles alike: of every set of facts, the one whose
    // tags both titles end with and that takes the most of them.
    QList<int> executerTags{0};
    for (int tag : TitleTagStripOrder()) {
        if (tag != kTextOwnSettingsTag && tag != kTextCdTag)
            executerTags << tag;
    }
    TitleTagFacts best;
    qsizetype bestLength = 0;
    for (const bool packed : {false, true}) {
        for (const bool cd : {false, true}) {
            for (const bool own : {false, true}) {
                for (int executerTag : executerTags) {
                    if (executerTag != 0 && !own)
                        continue;
                    const TitleTagFacts facts{cd, own, executerTag, packed};
                    const QString tags = AppendTitleTags(QString(), facts, texts);
                    if (tags.size() > bestLength && record.Title[0].endsWith(tags) && record.Title[1].endsWith(tags)) {
                        best = facts;
                        bestLength = tags.size();
                    }
                }
            }
        }
    }
    record.Tags = best;
    for (QString& title : record.Title)
        title.chop(bestLength);
}
