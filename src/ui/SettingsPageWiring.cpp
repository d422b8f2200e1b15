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

namespace {

// The page's questions and messages go where the window's go (the Prompter, in the
// program's language and scripted in tests); only the file dialogs are the page's own.
class WindowSettingsPageUi : public SettingsPageUi {
public:
    WindowSettingsPageUi(AppState& state, QWidget* window) : m_state(state), m_dialogs(window, state.gUiText) {}

    bool confirm(const QString& title, const QString& text) override
    {
        return m_state.prompter ? m_state.prompter->confirm(title, text) : m_dialogs.confirm(title, text);
    }
    void inform(const QString& title, const QString& text) override
    {
        if (m_state.prompter)
            m_state.prompter->inform(title, text);
        else
            m_dialogs.inform(title, text);
    }
    std::optional<QString> askText(const QString& title, const QString& prompt, const QString& answer) override
    {
        return m_state.prompter ? m_state.prompter->askText(title, prompt, answer)
                                : m_dialogs.askText(title, prompt, answer);
    }
    QString openFileName(const QString& title, const QString& folder, const QString& filter) override
    {
        return m_dialogs.openFileName(title, folder, filter);
    }
    QString saveFileName(const QString& title, const QString& folder, const QString& filter) override
    {
        return m_dialogs.saveFileName(title, folder, filter);
    }

private:
    AppState& m_state;
    DialogSettingsPageUi m_dialogs;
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
    SettingsPageUi* own = new WindowSettingsPageUi(state, window);
    QObject::connect(page, &QObject::destroyed, [own] { delete own; });
    page->attach({&state.gOptionSchema, DefaultConfFile(state.paths), state.codec, state.paths.programFolder()},
                 state.gUiText, ui ? ui : own);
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
