/*
 * Appends tag texts to plain titles, and takes them back off records whose titles were read with
 * their tags. AppendTitleTags alone makes tag text; TagEndings runs it over each allowed set of
 * facts, so SplitTaggedTitles matches exactly the strings it would produce.
 */
#include "library/TitleTags.h"

#include "core/UiTextIds.h"
#include "library/GameLibrary.h"
#include "settings/ExecuterTable.h"

#include <algorithm>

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
    // Drops tags whose UI text is empty, so they leave no stray space or empty bracket.
    tags.removeAll(QString());
    // Adjacent tags share one bracket. Only the tags are merged: a title of its own
    // holding "] [" keeps it.
    QString tagged = title;
    // With the texts "[CD]" and "[own settings]", "Doom" becomes "Doom [CD] [own settings]", which
    // is merged to "Doom [CD, own settings]".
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

namespace {

struct TagEnding {
    TitleTagFacts facts;
    QString text;
};

// The tags every set of facts appends, longest first: of the endings both titles share,
// the longest is the one that was appended.
QList<TagEnding> TagEndings(const UiTextTable& texts)
{
    QList<int> executerTags{0};
    for (int tag : TitleTagStripOrder()) {
        if (tag != kTextOwnSettingsTag && tag != kTextCdTag)
            executerTags << tag;
    }
    QList<TagEnding> endings;
    for (const bool packed : {false, true}) {
        for (const bool cd : {false, true}) {
            for (const bool own : {false, true}) {
                for (int executerTag : executerTags) {
                    // AppendTitleTags drops an executer tag without own settings, so those facts
                    // would only repeat the ending that has no executer tag.
                    if (executerTag != 0 && !own)
                        continue;
                    const TitleTagFacts facts{cd, own, executerTag, packed};
                    // No tags at all gives an empty text, which every title ends with; it is left
                    // out so that untagged titles keep empty facts.
                    if (QString text = AppendTitleTags(QString(), facts, texts); !text.isEmpty())
                        endings.push_back({facts, text});
                }
            }
        }
    }
    // Longest first, so " [CD]" followed by the packed marker wins over the packed marker alone;
    // the stable sort keeps the order of making among equal lengths.
    std::stable_sort(endings.begin(), endings.end(),
                     [](const TagEnding& a, const TagEnding& b) { return a.text.size() > b.text.size(); });
    return endings;
}

void SplitTaggedTitles(GameRecord& record, const QList<TagEnding>& endings)
{
    if (!record.TitlesTagged)
        return;
    // Cleared before matching, so a record is split at most once, and one that matches no ending
    // is left with no facts.
    record.TitlesTagged = false;
    record.Tags = {};
    for (const TagEnding& ending : endings) {
        if (record.Title[0].endsWith(ending.text) && record.Title[1].endsWith(ending.text)) {
            record.Tags = ending.facts;
            for (QString& title : record.Title)
                title.chop(ending.text.size());
            return;
        }
    }
}

} // namespace

void SplitTaggedTitles(GameRecord& record, const UiTextTable& texts)
{
    SplitTaggedTitles(record, TagEndings(texts));
}

void SplitTaggedTitles(GameLibrary& library, const UiTextTable& texts)
{
    const QList<TagEnding> endings = TagEndings(texts);
    for (int n = 0; n < library.size(); ++n)
        SplitTaggedTitles(library.at(n).record, endings);
}
