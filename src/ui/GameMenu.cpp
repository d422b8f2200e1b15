/*
 * Builds the game context menu from one static table in which each entry has a UI text id (0 marks
 * a separator), flags for one or several selected games, and an optional action. FillGameMenu
 * clears the menu and walks the table in order. Each entry is shown or hidden by the selection
 * count and enabled by GameActionEnabled for its action. A chosen entry calls the caller's `run`
 * with that action.
 */
#include "ui/GameMenu.h"

#include "core/UiTextIds.h"

#include <QMenu>

const QList<GameMenuEntry>& GameMenuEntries()
{
    using A = GameAction;
    // Both flags are true so that `!one` and `!several` read as false in the table. For example,
    // {one, !several} shows an entry only when exactly one game is selected.
    constexpr bool one = true;     // shown for one selected game
    constexpr bool several = true; // shown for several
    // A text id of 0 is what FillGameMenu tests to add a separator instead of a captioned action.
    constexpr int separator = 0;
    // clang-format off
    static const QList<GameMenuEntry> entries{
        {kTextMenuRun,                 one,   several, A::Run},
        {kTextMenuDosPrompt,           one,   several, A::DosPrompt},
        {separator,                    one,   several, {}},
        {kTextMenuIpxServer,           one,   several, A::IpxServer},
        {kTextMenuIpxClient,           one,   several, A::IpxClient},
        {separator,                    one,   several, {}},
        {kTextMenuOpenFolder,          one,   several, A::OpenFolder},
        {kTextMenuExploreFolder,       one,   several, A::ExploreFolder},
        {kTextMenuOpenDataFolder,      one,   several, A::OpenDataFolder},
        {separator,                    one,   !several, {}},
        {kTextMenuDelete,              one,   !several, A::DeleteSelected},
        {kTextMenuExport,              one,   !several, A::Export},
        {kTextMenuExportSplit,         one,   !several, A::SplitExport},
        {kTextMenuExportSettingsOnly,  one,   several, A::ExportSettings},
        {separator,                    !one,  several, {}},
        {kTextExportSelectedGames,      !one,  several, A::ExportSelected},
        {kTextExportSelectedSplit, !one,  several, A::SplitExportSelected},
        {separator,                    !one,  several, {}},
        {kTextDeleteSelectedGames,      !one,  several, A::DeleteSelected},
        {separator,                    one,   several, {}},
        {kTextPackMenu,                one,   !several, A::Pack},
        {kTextUnpackMenu,              one,   !several, A::Unpack},
        {kTextPackMenu,                !one,  several, A::PackSelected},
        {kTextUnpackMenu,              !one,  several, A::UnpackSelected},
        {separator,                    one,   several, {}},
        {kTextMenuDetails,             one,   several, A::DetailsFromMenu},
    };
    // clang-format on
    return entries;
}

bool GameMenuEntryEnabled(const GameMenuEntry& entry, const GameSelection& selection)
{
    // An entry with no action (every separator here) is disabled whatever the selection.
    return entry.action && GameActionEnabled(*entry.action, selection);
}

QString GameMenuCaption(const UiTextTable& texts, int text, const QString& title)
{
    QString literal = title;
    // Without the doubling, Qt would take a '&' in a title as a mnemonic marker. A title such as
    // "A & B" would then lose its ampersand and underline the space.
    literal.replace(QLatin1Char('&'), QLatin1String("&&"));
    return texts.text(text, literal);
}

void FillGameMenu(QMenu* menu, const UiTextTable& texts, const QString& title, const GameSelection& selection,
                  const std::function<void(GameAction)>& run)
{
    // Clearing first keeps a refill from appending to the entries of the last call; the old
    // actions and their connections go with them.
    menu->clear();
    // Only more than one selected game picks the several-games column; zero selected games falls
    // under the one-game column.
    const bool several = selection.selected > 1;
    const QList<GameMenuEntry>& entries = GameMenuEntries();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const GameMenuEntry& entry = entries[i];
        QAction* action =
            entry.text == 0 ? menu->addSeparator() : menu->addAction(GameMenuCaption(texts, entry.text, title));
        // The number is the entry's table position with separators counted, so inserting an entry
        // renumbers the names of every entry below it.
        action->setObjectName(QStringLiteral("mnuGame_%1").arg(i));
        action->setVisible(several ? entry.forSeveralGames : entry.forOneGame);
        action->setEnabled(GameMenuEntryEnabled(entry, selection));
        if (entry.action) {
            const GameAction what = *entry.action;
            // The action is copied into the lambda, and the menu is the context object, so the
            // connection ends when the menu is destroyed or cleared.
            QObject::connect(action, &QAction::triggered, menu, [run, what] { run(what); });
        }
    }
}
