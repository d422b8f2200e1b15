#include "ui/FolderMenu.h"

#include "core/UiTextIds.h"
#include "library/AppState.h"

#include <QAction>
#include <QMenu>

const QList<MenuRow>& FolderMenuRows()
{
    using A = GameAction;
    using R = MenuReach;
    constexpr int windowText = 0; // captioned by the window texts
    // The game's folders are those of the game the window shows, while a job runs too;
    // the settings rescan and a new folder waits for the job itself.
    // clang-format off
    static const QList<MenuRow> rows{
        {0,  kTextMenuOpenFolder,     A::OpenFolder,         R::ShownGame},
        {1,  kTextMenuExploreFolder,  A::ExploreFolder,      R::ShownGame},
        {2,  kTextMenuOpenDataFolder, A::OpenDataFolder,     R::ShownGame},
        {4,  windowText,              A::OpenExportFolder,   R::NoGame},
        {6,  windowText,              A::FolderSettings,     R::NoGame},
        {8,  windowText,              A::OpenDownloadFolder, R::NoGame},
        {10, windowText,              A::NewGameFolder,      R::NoGame},
    };
    // clang-format on
    return rows;
}

int FolderMenuEntries()
{
    return FolderMenuRows().last().entry + 1;
}

FolderMenu::FolderMenu(QWidget* owner, AppState& state, GameActionContext& context) : m_state(state), m_context(context)
{
    m_menu = BuildNumberedMenu(owner, QStringLiteral("mnuFolderRoot"), QStringLiteral("mnuFolder"), FolderMenuEntries(),
                               MenuSeparators(FolderMenuRows(), FolderMenuEntries()));
    for (int i = 0; i < FolderMenuEntries(); ++i)
        connect(MenuEntry(m_menu, i), &QAction::triggered, this, [this, i] { mnuFolder_Click(i); });
}

void FolderMenu::prepare()
{
    PrepareMenuRows(m_menu, FolderMenuRows(), m_state.gUiText, m_state.gCurrentTitle, MenuSelection(m_context));
}

void FolderMenu::openGameFolder()
{
    mnuFolder_Click(0);
}

void FolderMenu::mnuFolder_Click(int index)
{
    if (const MenuRow* row = MenuRowAt(FolderMenuRows(), index))
        RunMenuRow(*row, m_context);
}
