/*
 * Turns the lines of autoexec.conf into a start plan. Without a "[SELECT]" first line, every line
 * is joined into one start text. With it, each marker line opens a new menu entry, and the lines
 * after it set that entry's fields or add to its commands.
 */
#include "launch/StartEntries.h"

namespace {

// Adds CR LF only when the text is non-empty, so empty leading lines vanish: the lines "", "",
// "RUN" give just "RUN".
void AppendLine(QString& text, const QString& line)
{
    if (!text.isEmpty())
        text += QStringLiteral("\r\n");
    text += line;
}

} // namespace

StartPlan ParseStartEntries(const QStringList& lines, const QString& gameExecuter)
{
    StartPlan plan;
    if (lines.isEmpty())
        return plan;
    if (lines.first().toUpper() != QLatin1String("[SELECT]")) {
        for (const QString& line : lines)
            AppendLine(plan.entriesText, line);
        return plan;
    }
    plan.menu = true;
    // The menu starts with one blank entry that the first marker fills, so "[SELECT]" with no
    // marker after it still gives a menu of one blank entry.
    plan.entries << ChooserEntry{};
    int current = -1;
    const auto open = [&](const QString& executer) {
        ++current;
        // Only the first marker reuses the pre-made entry; each later marker appends a new one.
        while (plan.entries.size() <= current)
            plan.entries << ChooserEntry{};
        plan.entries[current].Executer = executer;
    };
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const QString upper = line.toUpper();
        if (upper == QLatin1String("[DOS]")) {
            open(QStringLiteral("0.74_SVN"));
        } else if (upper == QLatin1String("[WIN]")) {
            open(QStringLiteral("Windows"));
        } else if (upper == QLatin1String("[NEW]")) {
            open(gameExecuter);
        } else if (line == QLatin1String("-") || current < 0) {
            continue;
        } else if (upper.startsWith(QLatin1String("EXECUTER:"))) {
            // The prefix is matched in any case, but the value keeps its case and spacing:
            // "executer: X" gives " X".
            plan.entries[current].Executer = line.mid(9);
        } else if (upper.startsWith(QLatin1String("CFGFILE:"))) {
            plan.entries[current].SettingsFile = line.mid(8);
        } else if (upper.startsWith(QLatin1String("TITLE:"))) {
            plan.entries[current].Title = line.mid(6);
        } else {
            ChooserEntry& entry = plan.entries[current];
            AppendLine(entry.Commands, line);
            if (entry.Title.isEmpty())
                entry.Title = line;
        }
    }
    return plan;
}
