/*
 * Builds the run menu as kRunMenuEntries numbered actions. The entries below kFirstRecentGameEntry
 * are the action rows of RunMenuRows or separators, and the rest are one entry per recent game
 * slot. prepare must run before each pop-up to caption and enable the rows and to show or hide the
 * recent entries. Each click goes to mnuRun_Click, which hands action rows to RunMenuRow and
 * recent entries to selectRecentGame.
 */
#include "ui/RunMenu.h"

#include "core/FileHelpers.h"
#include "core/UiTextIds.h"
#include "library/AppState.h"
#include "platform/CaseInsensitiveLookup.h"
#include "ui/GameActionHandlers.h"
#include "ui/GameListPort.h"
#include "ui/MainController.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

const QList<MenuRow>& RunMenuRows()
{
    using A = GameAction;
    using R = MenuReach;
    constexpr int windowText = 0; // captioned by the window texts
    // clang-format off
    static const QList<MenuRow> rows{
        {0, windowText,         A::RandomGame,        R::NoGame},
        {2, kTextMenuRun,       A::Run,               R::ListGame},
        {3, kTextMenuDosPrompt, A::DosPrompt,         R::ListGame},
        {5, kTextMenuIpxServer, A::IpxServer,         R::ListGame},
        {6, kTextMenuIpxClient, A::IpxClient,         R::ListGame},
        {8, windowText,         A::AllGamesInDosMode, R::NoGame},
    };
    // clang-format on
    return rows;
}

std::optional<int> RecentGameSlot(int entry)
{
    // For example, entry 10 is slot 0; entries below 10, and entries from kRunMenuEntries on, map
    // to no slot.
    if (entry < kFirstRecentGameEntry || entry >= kRunMenuEntries)
        return std::nullopt;
    return entry - kFirstRecentGameEntry;
}

RunMenu::RunMenu(QWidget* owner, AppState& state, GameActionContext& context) : m_state(state), m_context(context)
{
    // Separators are looked for only below kFirstRecentGameEntry. With rows at 0, 2, 3, 5, 6 and
    // 8, entries 1, 4, 7 and 9 become separators.
    m_menu = BuildNumberedMenu(owner, QStringLiteral("mnuRunRoot"), QStringLiteral("mnuRun"), kRunMenuEntries,
                               MenuSeparators(RunMenuRows(), kFirstRecentGameEntry));
    // Each lambda captures its own index, so a click reports the entry's number, the same number
    // the rows and slots use.
    for (int i = 0; i < kRunMenuEntries; ++i)
        connect(MenuEntry(m_menu, i), &QAction::triggered, this, [this, i] { mnuRun_Click(i); });
}

void RunMenu::prepare()
{
    PrepareMenuRows(m_menu, RunMenuRows(), m_state.gUiText, m_state.gCurrentTitle, MenuSelection(m_context));
    for (int slot = 0; slot < kRecentGameSlots; ++slot) {
        const RecentGame& recent = m_state.gRecentGames[static_cast<size_t>(slot)];
        QAction* entry = MenuEntry(m_menu, kFirstRecentGameEntry + slot);
        // An empty slot keeps its action, only hidden, so the entry numbers after it do not shift.
        entry->setVisible(!recent.isEmpty());
        QString title = recent.title;
        // Doubling each ampersand keeps a title's & from being read as a shortcut marker.
        entry->setText(title.replace(QLatin1Char('&'), QLatin1String("&&")));
    }
}

void RunMenu::mnuRun_Click(int index)
{
    // Every entry starts a game or narrows the list: none while a job runs.
    if (m_context.controller.isBusy())
        return;
    if (const MenuRow* row = MenuRowAt(RunMenuRows(), index))
        RunMenuRow(*row, m_context);
    else if (const std::optional<int> slot = RecentGameSlot(index))
        selectRecentGame(*slot);
}

void RunMenu::selectRecentGame(int slot)
{
    // A recent game is found in the list, not started; one whose folder has gone is passed over.
    const RecentGame& recent = m_state.gRecentGames[static_cast<size_t>(slot)];
    // An empty slot, a stored folder that is more than one path element, or a folder no longer
    // under the games folder ends the selection before the search box is touched.
    if (recent.isEmpty() || !IsSinglePathElement(recent.folder)
        || !FolderExists(ChildPath(m_state.gGamesFolder, recent.folder)))
        return;
    // Putting the title into the search box is what narrows the list, and relist applies it.
    m_context.search.setText(recent.title);
    m_context.list.relist();
    // The list stays narrowed until the next search or filter change.
    const QSignalBlocker quiet(&m_context.search);
    m_context.search.clear();
}
