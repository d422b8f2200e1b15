#include "ui/FolderMenu.h"

#include "core/UiTextIds.h"
#include "library/AppState.h"
#include "ui/GameActionHandlers.h"
#include "ui/GameMenu.h"
#include "ui/MainController.h"
#include "ui/MenuEntries.h"

#include <QAction>
#include <QMenu>

namespace {

constexpr int kFolderEntries = 11;

} // namespace

FolderMenu::FolderMenu(QWidget* owner, AppState& state, GameActionContext& context) : m_state(state), m_context(context)
{
    m_menu =
        BuildNumberedMenu(owner, QStringLiteral("mnuFolderRoot"), QStringLiteral("mnuFolder"), kFolderEntries, {3, 5, 7, 9});
    for (int i = 0; i < kFolderEntries; ++i)
        connect(MenuEntry(m_menu, i), &QAction::triggered, this, [this, i] { mnuFolder_Click(i); });
}

void FolderMenu::prepare()
{
    const UiTextTable& texts = m_state.gUiText;
    const int captions[3] = {kTextMenuOpenFolder, kTextMenuExploreFolder, kTextMenuOpenDataFolder};
    for (int i = 0; i < 3; ++i) {
        MenuEntry(m_menu, i)->setText(GameMenuCaption(texts, captions[i], m_state.gCurrentTitle));
        MenuEntry(m_menu, i)->setEnabled(!m_state.gCurrentFolder.isEmpty());
    }
    // The settings and a new folder change the library: not while a job runs.
    for (int i : {6, 10})
        MenuEntry(m_menu, i)->setEnabled(!m_context.controller.isBusy());
}

void FolderMenu::openGameFolder()
{
    if (!m_state.gCurrentFolder.isEmpty())
        OpenGameFolder(m_context);
}

void FolderMenu::mnuFolder_Click(int index)
{
    switch (index) {
    case 0:
    case 1:
    case 2:
        // The current game as the window knows it, whatever row the list has.
        if (m_state.gCurrentFolder.isEmpty())
            return;
        if (index == 0)
            OpenGameFolder(m_context);
        else if (index == 1)
            ExploreGameFolder(m_context);
        else
            OpenGameDataFolder(m_context);
        return;
    case 4: RunMenuAction(m_context, GameAction::OpenExportFolder); return;
    case 6: RunMenuAction(m_context, GameAction::FolderSettings); return;
    case 8: RunMenuAction(m_context, GameAction::OpenDownloadFolder); return;
    case 10: RunMenuAction(m_context, GameAction::NewGameFolder); return;
    default: return;
    }
}
