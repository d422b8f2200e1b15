#include "ui/RunMenu.h"

#include "core/FileHelpers.h"
#include "core/UiTextIds.h"
#include "library/AppState.h"
#include "library/TitleTags.h"
#include "platform/CaseInsensitiveLookup.h"
#include "ui/GameActionHandlers.h"
#include "ui/GameListPort.h"
#include "ui/GameMenu.h"
#include "ui/MainController.h"
#include "ui/MenuEntries.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

namespace {

constexpr int kRunEntries = 25;
constexpr int kFirstRecentEntry = 10;

} // namespace

RunMenu::RunMenu(QWidget* owner, AppState& state, GameActionContext& context) : m_state(state), m_context(context)
{
    m_menu = BuildNumberedMenu(owner, QStringLiteral("mnuRunRoot"), QStringLiteral("mnuRun"), kRunEntries, {1, 4, 7, 9});
    for (int i = 0; i < kRunEntries; ++i)
        connect(MenuEntry(m_menu, i), &QAction::triggered, this, [this, i] { mnuRun_Click(i); });
}

void RunMenu::prepare()
{
    const UiTextTable& texts = m_state.gUiText;
    const struct {
        int entry;
        int text;
    } captions[] = {{2, kTextMenuRun}, {3, kTextMenuDosPrompt}, {5, kTextMenuIpxServer}, {6, kTextMenuIpxClient}};
    // The current game's runs need a current game; the random game and the prompt do not.
    const bool game = !m_state.gCurrentFolder.isEmpty();
    for (const auto& c : captions) {
        MenuEntry(m_menu, c.entry)->setText(GameMenuCaption(texts, c.text, m_state.gCurrentTitle));
        MenuEntry(m_menu, c.entry)->setEnabled(game);
    }
    for (int slot = 0; slot < kRecentGameSlots; ++slot) {
        const RecentGame& recent = m_state.gRecentGames[static_cast<size_t>(slot)];
        QAction* entry = MenuEntry(m_menu, kFirstRecentEntry + slot);
        entry->setVisible(!recent.isEmpty());
        QString title = recent.title;
        entry->setText(title.replace(QLatin1Char('&'), QLatin1String("&&")));
    }
}

void RunMenu::mnuRun_Click(int index)
{
    if (m_context.controller.isBusy())
        return;
    switch (index) {
    case 0: RunMenuAction(m_context, GameAction::RandomGame); return;
    case 2: m_context.list.runGameAction(GameAction::Run); return;
    case 3: m_context.list.runGameAction(GameAction::DosPrompt); return;
    case 5: m_context.list.runGameAction(GameAction::IpxServer); return;
    case 6: m_context.list.runGameAction(GameAction::IpxClient); return;
    case 8: RunMenuAction(m_context, GameAction::AllGamesInDosMode); return;
    default:
        if (index >= kFirstRecentEntry && index < kFirstRecentEntry + kRecentGameSlots)
            selectRecentGame(index - kFirstRecentEntry);
    }
}

void RunMenu::selectRecentGame(int slot)
{
    // A recent game is found in the list, not started; one whose folder has gone is passed over.
    const RecentGame& recent = m_state.gRecentGames[static_cast<size_t>(slot)];
    if (recent.isEmpty() || !IsSinglePathElement(recent.folder)
        || !FolderExists(ChildPath(m_state.gGamesFolder, recent.folder)))
        return;
    m_context.search.setText(StripTitleTags(recent.title, m_state.gUiText));
    m_context.list.relist();
    // The list stays narrowed until the next search or filter change.
    const QSignalBlocker quiet(&m_context.search);
    m_context.search.clear();
}
