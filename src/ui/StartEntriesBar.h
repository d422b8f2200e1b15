#pragma once

#include "launch/StartEntriesEditor.h"

#include <QWidget>
#include <memory>

struct AppState;
class QComboBox;
class QListWidget;
class QPushButton;

// The buttons of the start page over lstAutoexec and fileEXE: each applies one of the
// start-entry operations to the list on screen (nothing reaches autoexec.conf before
// cmdSaveExec), a double-click edits a line or opens the executer chooser cmbExecuter,
// and a file of the game folder opens through the start entries editor.
class StartEntriesBar : public QWidget {
    Q_OBJECT
public:
    StartEntriesBar(QListWidget* entries, QListWidget* programs, QWidget* parent = nullptr);
    ~StartEntriesBar() override;

    // The program's state (texts, schema, the window's Prompter) and the editor that saves
    // and opens files. Until then the buttons do nothing.
    void attach(AppState& state, std::unique_ptr<StartEntriesEditor> editor);

    // The user's actions.
    void cmdCommands_Click(int index);
    void cmdAddEmpty_Click();
    void cmdUp_Click();
    void cmdDown_Click();
    void cmdDelete_Click();
    void cmdSaveExec_Click();
    void cmdAddExec_Click();
    void lstAutoexec_DblClick();
    void cmbExecuter_Click(int choice);
    // A double-click (or Enter) on a file of fileEXE.
    void fileEXE_DblClick(const QString& fileName);

    QComboBox* cmbExecuter() const { return m_executer; }
    QPushButton* cmdCommands(int index) const { return m_commands[index]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    EntryList list() const;
    void show(const EntryList& list);
    void tell(const QString& message);

    QListWidget* m_entries;
    QListWidget* m_programs;
    AppState* m_state = nullptr;
    std::unique_ptr<StartEntriesEditor> m_editor;
    QPushButton* m_commands[4] = {};
    QComboBox* m_executer = nullptr;
};
