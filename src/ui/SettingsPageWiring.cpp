#include "ui/SettingsPageWiring.h"

#include "core/FileHelpers.h"
#include "library/AppState.h"
#include "platform/CaseInsensitiveLookup.h"
#include "settings/DialogSettingsPageUi.h"
#include "settings/SettingsFiles.h"
#include "settings/SettingsPage.h"
#include "ui/InfoPane.h"
#include "ui/MainController.h"

#include <QFileInfo>

void AttachSettingsPage(InfoPane& pane, AppState& state, MainController& controller, QWidget* window)
{
    SettingsPage* page = pane.settingsEditor();
    if (page->attached()) { // a second call only takes the texts again
        page->setTexts(state.gUiText);
        return;
    }
    auto* ui = new DialogSettingsPageUi(window);
    QObject::connect(page, &QObject::destroyed, [ui] { delete ui; });
    page->attach({&state.gOptionSchema, DefaultConfFile(state.paths), state.codec, state.paths.programFolder()},
                 state.gUiText, ui);
    QObject::connect(page, &SettingsPage::settingsSaved, &controller, [&controller](const QString& gameFolderPath) {
        if (!gameFolderPath.isEmpty())
            controller.refreshGame(GetLastPathPart(gameFolderPath));
    });
    QObject::connect(page, &SettingsPage::globalExecuterChanged, &controller, [&state, &controller] {
        QStringList games;
        for (const GameEntry& entry : state.gGameRecords.library().entries()) {
            const QString folder = state.gGamesFolder + QLatin1Char('/') + entry.record.Folder;
            if (!QFileInfo::exists(ResolvePathCaseInsensitive(folder, QStringLiteral("DosBox/edit.conf"))))
                games << entry.record.Folder;
        }
        for (const QString& game : games)
            controller.refreshGame(game);
    });
}
