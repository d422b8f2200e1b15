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
#include "widgets/MessageBoxPrompter.h"

namespace {

// The page's questions and messages go where the window's go: the Prompter the state holds
// when one is asked (the program's message boxes, scripted in tests), else boxes over the
// window. Only the file dialogs are the page's own.
class WindowPrompter : public Prompter {
public:
    WindowPrompter(AppState& state, QWidget* window) : m_state(state), m_boxes(window, state.gUiText) {}

    bool confirm(const QString& title, const QString& text) override { return prompter().confirm(title, text); }
    void inform(const QString& title, const QString& text) override { prompter().inform(title, text); }
    Answer confirmAll(const QString& title, const QString& text) override { return prompter().confirmAll(title, text); }
    std::optional<QString> askText(const QString& title, const QString& prompt, const QString& suggested) override
    {
        return prompter().askText(title, prompt, suggested);
    }
    QString chooseFolder(const QString& title, const QString& start) override
    {
        return prompter().chooseFolder(title, start);
    }

private:
    Prompter& prompter() { return m_state.prompter ? *m_state.prompter : m_boxes; }

    AppState& m_state;
    MessageBoxPrompter m_boxes;
};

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
