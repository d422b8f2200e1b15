#pragma once

#include "platform/LegacyCodec.h"
#include "settings/ConfigTable.h"
#include "settings/OptionSchema.h"
#include "settings/SettingsFiles.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// What the settings page edits: its own copy of a grid and where it is saved, never the
// program's current grid (a launch loads that one, and must not take or drop unsaved edits).

// The tabs of tabInfo that share the settings page.
inline constexpr int kGlobalSettingsTab = 3;
inline constexpr int kGameSettingsTab = 4;

// The page's states: what it shows for (tab, the game has its own edit.conf, editing ticked).
enum class PageView {
    GlobalLists,   // tab 3, no edit.conf: Default.conf's options
    GlobalMessage, // tab 3, the game has its own settings: a message instead
    GameUnset,     // tab 4, no edit.conf: only the switch into editing
    GameView,      // tab 4, edit.conf: the list of what the game changes
    GameEditing,   // tab 4, editing ticked: the game's options
};

enum class DraftTarget {
    Global, // saved whole as Default.conf
    Game,   // saved as the game's edit.conf, the changes against Default.conf
};

struct PageState {
    PageView view = PageView::GlobalLists;
    int deleteCaption = 0;       // UI text of cmdDeleteConfig: restore (73) or delete (74)
    int checkCaption = 0;        // UI text of chkEditConfig: create (71) or edit (72)
    bool checkShown = false;     // chkEditConfig
    bool buttonsShown = false;   // the save, restore/delete and preset buttons
    bool saveEnabled = false;    // cmdSaveConfig
    bool presetsEnabled = false; // cmdOpenPreset, cmdSavePreset: only with a current game
    DraftTarget target = DraftTarget::Global;
    bool fromGameFile = false; // the draft's values: edit.conf over Default.conf, else Default.conf

    bool operator==(const PageState&) const = default;
};

// The page's state; `hasGame` false (no current game) counts as a game without settings.
PageState SettingsPageState(int tab, bool hasGame, bool ownFile, bool ticked);

// Where the page reads and writes: the schema, Default.conf and the codec of both files.
struct SettingsFilesContext {
    const OptionSchema* schema = nullptr;
    QString defaultConfPath;
    LegacyCodec codec;
    QString programFolder; // where Descript and preset are
};

struct SettingsDraft {
    DraftTarget target = DraftTarget::Global;
    QString editConfPath; // the game's edit.conf (Game target)
    ConfigTable values;
    QList<ChangedOption> changes; // what the game's file changes (shown in the game view)
    GameConversion conversion = GameConversion::NotNeeded;
    // Its files were read. A draft that was not holds no one's values, and saving it would
    // write empty values over the file it points at.
    bool loaded = false;
};

// The draft of a page state: Default.conf, or the game's edit.conf (converted first when
// older) laid over it. Throws FileSystemError when a file cannot be read.
SettingsDraft LoadSettingsDraft(const SettingsFilesContext& files, const PageState& state, const QString& editConfPath);

enum class DraftSaved {
    Saved,
    ExecuterChanged, // Default.conf's executer changed: every game without own settings starts under another
    Refused,         // nothing written: the draft was not loaded, or is not the draft of `state`
};

// Whether Default.conf starts the games without settings of their own under another
// executer than before: `before` is the grid it held, nothing when it could not be read
// (a file replaced unread counts as a change), `after` the grid it holds now.
bool ExecuterChanged(const std::optional<ConfigTable>& before, const ConfigTable& after);

// Saves a draft of the page state `state`: Default.conf whole, or the game's changes
// against Default.conf as read now. Writes nothing for a draft that was not loaded, one
// whose target is not the state's, or a state without Save. A file replaced that did not
// read cleanly is kept first; `kept` says where and which of its lines were not taken.
// Throws FileSystemError.
DraftSaved SaveSettingsDraft(const SettingsFilesContext& files, const PageState& state, const SettingsDraft& draft,
                             KeptSettingsFile* kept = nullptr);

// Restore: Default.conf from the built-in defaults (kept first as SaveSettingsDraft does);
// true when that changed its executer.
// Delete: the game's edit.conf goes (nothing to do when there is none). Throw FileSystemError.
bool RestoreDefaultConf(const SettingsFilesContext& files, KeptSettingsFile* kept = nullptr);
void DeleteGameSettings(const QString& editConfPath);

// One line of the options list: a row of the category, up to the first row with an empty
// title or key.
struct OptionLine {
    int row = 0;
    QString title;
    QString shown; // the value as the list shows it
    QString kind;
};
QList<OptionLine> CategoryLines(const OptionSchema& schema, const ConfigTable& values, int tab);

// What the list shows for a value: the choice, the cycle text, the text itself, the fixed
// word of a folder kind, nothing for "<NONE>"; the raw value when the kind is unknown or
// the value names no choice or code.
QString ShownOptionValue(const OptionSchema& schema, int tab, int row, const QString& value);

// The choices of an option as a drop-down lists them: up to the first empty one, at most 101.
QStringList OptionChoices(const OptionSchema& schema, int tab, int row);

// How an option is edited.
enum class OptionEditor { None, Choice, CpuCycle, Text };
OptionEditor EditorOf(const QString& kind);

// The value a CPU-cycle answer stores: a code's digits ("0"-"17") or its text in any case
// give the code; a number above 17 is kept as typed; anything else is "auto" ("2").
// A cancelled box changes nothing (nothing returned).
std::optional<QString> CpuCycleAnswer(const std::optional<QString>& answer);

// A text value can stand in a settings line and a DOSBox configuration: no '|', no '"',
// no control character.
bool IsStorableText(const QString& text);

// Ctrl+Tab / Ctrl+Shift+Tab over `count` categories, wrapping at both ends.
int NextCategory(int current, int count, bool backwards);
