#include "ui/SettingsPageWiring.h"

#include "core/FileHelpers.h"
#include "core/GameFolderPath.h"
#include "library/AppState.h"
#include "platform/Prompter.h"
#include "settings/DialogSettingsPageUi.h"
#include "settings/PresetFiles.h"
#include "settings/SettingsFiles.h"
#include "settings/SettingsPage.h"
#include "ui/InfoPane.h"
#include "ui/MainController.h"
#include "ui/WindowPrompter.h"

namespace {

// The page's questions and messages go where the window's go; only the file dialogs are
// the page's own.
struct WindowPageAsking {
    WindowPageAsking(AppState& state, QWidget* window) : prompter(state, window), dialogs(window, state.gUiText) {}
    WindowPrompter prompter;
    DialogSettingsPageUi dialogs;
};

} // namespace

void AttachSettingsPage(InfoPane& pane, AppState& state, MainController& controller, QWidget* window, SettingsPageUi* ui)
{
    SettingsPage* page = pane.settingsEditor();
    if (page->attached()) { // a second call only takes the texts again
        page->setTexts(state.gUiText);
        page->setUi(ui);
        return;
    }
    auto* own = new WindowPageAsking(state, window);
    QObject::connect(page, &QObject::destroyed, [own] { delete own; });
    page->attach({&state.gOptionSchema, DefaultConfFile(state.paths), state.codec, state.paths.programFolder()},
                 state.gUiText, &own->prompter, ui ? ui : &own->dialogs);
    QObject::connect(page, &SettingsPage::settingsSaved, &controller, [&controller](const QString& gameFolderPath) {
        if (!gameFolderPath.isEmpty())
            controller.refreshGame(GetLastPathPart(gameFolderPath));
    });
    QObject::connect(page, &SettingsPage::globalExecuterChanged, &controller, [&state, &controller] {
        QStringList games;
        for (const GameEntry& entry : state.gGameRecords.library().entries()) {
            if (!HasOwnSettings(GameFolderPath(state.gGamesFolder, entry.record.Folder)))
                games << entry.record.Folder;
        }
        for (const QString& game : games)
            controller.refreshGame(game);
    });
}
