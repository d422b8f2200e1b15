#pragma once

#include "core/UiTextTable.h"
#include "settings/SettingsDraft.h"

#include <QWidget>

class CdPanel;
class FileSystemError;
class Prompter;
class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QStandardItemModel;
class QTableView;
class SettingsPageUi;

// The settings page (picInfo(2)) that tabs 3 (global settings) and 4 (the current game's
// settings) of the information pane share: the category drop-down cmbConfigSub, the
// options table lstConfig, the game's change list lstEdit, the message of the global tab,
// the switch into editing, the description box, the CD panel and the four buttons. It
// edits its own SettingsDraft; each save, restore or delete is announced through
// settingsSaved, after which the page shows itself afresh.
class SettingsPage : public QWidget {
    Q_OBJECT
public:
    explicit SettingsPage(QWidget* parent = nullptr);

    // What the page reads and writes, its texts, who asks the user its questions and tells
    // its messages (`prompter`) and who opens its own windows, the file dialogs (`ui`).
    // Until then it shows nothing.
    void attach(const SettingsFilesContext& files, const UiTextTable& texts, Prompter* prompter, SettingsPageUi* ui);
    bool attached() const { return m_prompter != nullptr && m_ui != nullptr; }
    // Other file dialogs, for an attached page (tests script the window's page).
    void setUi(SettingsPageUi* ui)
    {
        if (ui)
            m_ui = ui;
    }
    void setTexts(const UiTextTable& texts);
    // The CD panel goes between the options and the buttons.
    void setCdPanel(CdPanel* panel);

    // Puts the page into the state of `tab` for the game folder (empty: no current game);
    // unsaved edits are dropped. For a tab that does not show the page it only remembers
    // the game, and reads nothing until showTab.
    void ShowConfigPage(int tab, const QString& gameFolderPath);
    // The same for another tab and the game shown last.
    void showTab(int tab);

    // The user's actions.
    void cmbConfigSub_Click();
    void chkEditConfig_Click();
    void lstConfig_Click(int line); // opens the editor of the line's option
    void takeChoice(int line, int choice);
    void switchCategory(bool backwards); // Ctrl+Tab, Ctrl+Shift+Tab
    void cmdSaveConfig_Click();
    void cmdDeleteConfig_Click();
    void cmdOpenPreset_Click();
    void cmdSavePreset_Click();
    // The description of an option title into txtDesc; Ctrl+S stores the box under it.
    void ShowOptionDesc(const QString& title);
    void txtDesc_KeyDown(int key, Qt::KeyboardModifiers modifiers);
    const QString& descTitle() const { return m_descTitle; }

    const SettingsDraft& draft() const { return m_draft; }
    const PageState& state() const { return m_state; }
    int tab() const { return m_tab; }
    const QString& gameFolder() const { return m_game; }
    // The line of lstConfig whose option is (tab, row) of the shown category, -1 when none.
    int lineOfRow(int row) const;

    QComboBox* cmbConfigSub() const { return m_categories; }
    QCheckBox* chkEditConfig() const { return m_edit; }
    QStackedWidget* views() const { return m_views; }
    QTableView* lstConfig() const { return m_options; }
    QTableView* lstEdit() const { return m_changes; }
    QLabel* lblConfigMessage() const { return m_message; }
    QPlainTextEdit* txtDesc() const { return m_desc; }
    QPushButton* cmdSaveConfig() const { return m_save; }
    QPushButton* cmdDeleteConfig() const { return m_delete; }
    QPushButton* cmdOpenPreset() const { return m_openPreset; }
    QPushButton* cmdSavePreset() const { return m_savePreset; }

signals:
    // Settings of the game folder (or Default.conf, for an empty one) were written or
    // deleted: the game's record and list item need refreshing.
    void settingsSaved(const QString& gameFolderPath);
    // A global save, a restore or a preset opened on the global tab changed the executer of
    // Default.conf: every game without settings of its own now starts under another executer.
    void globalExecuterChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void enterState(bool ticked);
    void render();
    void showSelectedDesc();
    void fillOptions();
    void fillChanges();
    QString editConfPath() const;
    bool ownFile() const;
    void reportFailure(const FileSystemError& error);
    void tellKept(const KeptSettingsFile& kept, const QString& file);
    QString text(int number) const;

    SettingsFilesContext m_files;
    UiTextTable m_texts;
    Prompter* m_prompter = nullptr;
    SettingsPageUi* m_ui = nullptr;
    int m_tab = kGlobalSettingsTab;
    QString m_game;
    PageState m_state;
    SettingsDraft m_draft;
    QList<OptionLine> m_lines;
    QString m_descTitle; // the title whose description the box shows; empty: none

    QLabel* m_caption = nullptr;
    QComboBox* m_categories = nullptr;
    QCheckBox* m_edit = nullptr;
    QStackedWidget* m_views = nullptr;
    QTableView* m_options = nullptr;
    QStandardItemModel* m_optionModel = nullptr;
    QTableView* m_changes = nullptr;
    QStandardItemModel* m_changeModel = nullptr;
    QLabel* m_message = nullptr;
    QPlainTextEdit* m_desc = nullptr;
    QWidget* m_cdSlot = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_openPreset = nullptr;
    QPushButton* m_savePreset = nullptr;
};
