#include "ui/SettingsPageWiring.h"

#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "core/GameFolderPath.h"
#include "library/AppState.h"
#include "platform/Prompter.h"
#include "settings/DialogSettingsPageUi.h"
#include "settings/OptionRefs.h"
#include "settings/PresetFiles.h"
#include "settings/SettingsFiles.h"
#include "settings/SettingsPage.h"
#include "ui/InfoPane.h"
#include "ui/MainController.h"
#include "ui/WindowPrompter.h"

#include <QFileInfo>

namespace {

// The page's questions and messages go where the window's go; only the file dialogs are
// the page's own.
struct WindowPageAsking {
    WindowPageAsking(AppState& state, QWidget* window) : prompter(state, window), dialogs(window, state.gUiText) {}
    WindowPrompter prompter;
    DialogSettingsPageUi dialogs;
};

// Whether the game's own edit.conf sets the executer. A file that does not (no file, only
// its header, one that cannot be read or is of another version) leaves the game on the
// executer of Default.conf, as its record reads it.
bool SetsOwnExecuter(const QString& gameFolderPath, const OptionSchema& schema, const LegacyCodec& codec)
{
    const QString path = GameEditConfPath(gameFolderPath);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    // A value no line can hold stays only where no line of the file set the executer.
    const QString unset = QStringLiteral("\n");
    ConfigTable defaults;
    defaults.setValue(kExecuter.tab, kExecuter.row, unset);
    try {
        const GameConfig config = ParseGameConfig(ReadTextFile(path, codec), defaults, schema);
        return config.values.value(kExecuter.tab, kExecuter.row) != unset;
    } catch (const FileSystemError&) {
        return false;
    }
}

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
            if (!SetsOwnExecuter(GameFolderPath(state.gGamesFolder, entry.record.Folder), state.gOptionSchema, state.codec))
                games << entry.record.Folder;
        }
        controller.followDefaultExecuter(games);
    });
}
