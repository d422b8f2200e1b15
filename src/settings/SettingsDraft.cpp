/*
 * Decides what the settings page shows for a tab, builds the draft it edits from Default.conf and
 * a game's edit.conf, and writes that draft back. SaveSettingsDraft must get the PageState whose
 * LoadSettingsDraft made the draft: it refuses a draft that was not loaded or whose target differs
 * from the state's. The remaining functions turn stored values into list text, and typed answers
 * into stored values.
 */
#include "settings/SettingsDraft.h"

#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "core/UiTextIds.h"
#include "settings/DefaultSettings.h"
#include "settings/OptionRefs.h"

#include <QFileInfo>

PageState SettingsPageState(int tab, bool hasGame, bool ownFile, bool ticked)
{
    // An own file without a game is ignored, so hasGame false always lands in the branches for a
    // game without settings.
    ownFile = hasGame && ownFile;
    PageState state;
    state.presetsEnabled = hasGame;
    // Only the game tab keeps this caption; the global tab sets create below.
    state.checkCaption = ownFile ? kTextEditGameSettings : kTextCreateGameSettings;
    if (tab == kGlobalSettingsTab) {
        state.deleteCaption = kTextRestoreDefaults;
        state.buttonsShown = true;
        state.checkCaption = kTextCreateGameSettings;
        if (ownFile) {
            // The global grid is not what the game runs with: it is not shown, so not saved.
            state.view = PageView::GlobalMessage;
            // The target and source stay the game's file, but saveEnabled stays false, so this
            // state can load the game's draft but never save it.
            state.target = DraftTarget::Game;
            state.fromGameFile = true;
        } else {
            state.view = PageView::GlobalLists;
            state.saveEnabled = true;
        }
        return state;
    }
    state.target = DraftTarget::Game;
    // Ticked editing wins over the plain game view; fromGameFile follows ownFile, so a game's
    // first edit starts from Default.conf alone.
    if (ticked && hasGame) {
        state.view = PageView::GameEditing;
        state.deleteCaption = kTextDeleteSettings;
        state.buttonsShown = true;
        state.saveEnabled = true;
        state.fromGameFile = ownFile;
    } else if (ownFile) {
        state.view = PageView::GameView;
        state.deleteCaption = kTextDeleteSettings;
        state.checkShown = true;
        state.buttonsShown = true;
        state.saveEnabled = true;
        state.fromGameFile = true;
    } else {
        // Example: tab 4, a game, no own file, not ticked gives GameUnset with only the create
        // check box shown, no buttons and no Save.
        state.view = PageView::GameUnset;
        state.deleteCaption = kTextRestoreDefaults;
        state.checkShown = hasGame;
    }
    return state;
}

SettingsDraft LoadSettingsDraft(const SettingsFilesContext& files, const PageState& state, const QString& editConfPath)
{
    SettingsDraft draft;
    draft.target = state.target;
    draft.editConfPath = editConfPath;
    draft.values = LoadDefaultConf(files.defaultConfPath, *files.schema, files.codec).values;
    // Without a path the game file is skipped even when the state asks for it, leaving
    // Default.conf's values.
    if (state.fromGameFile && !editConfPath.isEmpty()) {
        GameConfig game = LoadGameConfig(editConfPath, draft.values, *files.schema, files.codec);
        draft.values = std::move(game.values);
        draft.changes = std::move(game.changes);
        draft.conversion = game.conversion;
    }
    // Reached only when no read threw, so a failed read never yields a draft that can be saved.
    draft.loaded = true;
    return draft;
}

DraftSaved SaveSettingsDraft(const SettingsFilesContext& files, const PageState& state, const SettingsDraft& draft,
                             KeptSettingsFile* kept)
{
    if (!draft.loaded || !state.saveEnabled || draft.target != state.target
        || (draft.target == DraftTarget::Game && draft.editConfPath.isEmpty()))
        return DraftSaved::Refused;
    // Default.conf is read again at save time, so a game's changes are measured against what it
    // holds now. The same grid is the 'before' of the executer check.
    ConfigTable defaults = LoadDefaultConf(files.defaultConfPath, *files.schema, files.codec).values;
    if (draft.target == DraftTarget::Game) {
        const KeptSettingsFile game = SaveGameConfig(draft.editConfPath, draft.values, defaults, *files.schema, files.codec);
        if (kept)
            *kept = game;
        return DraftSaved::Saved;
    }
    const KeptSettingsFile global = SaveDefaultConf(files.defaultConfPath, draft.values, files.codec);
    if (kept)
        *kept = global;
    return ExecuterChanged(std::move(defaults), draft.values) ? DraftSaved::ExecuterChanged : DraftSaved::Saved;
}

bool ExecuterChanged(const std::optional<ConfigTable>& before, const ConfigTable& after)
{
    // A former file that could not be read counts as a change. Otherwise only the executer
    // option's values are compared.
    return !before || OptionValue(*before, kExecuter) != OptionValue(after, kExecuter);
}

bool RestoreDefaultConf(const SettingsFilesContext& files, KeptSettingsFile* kept)
{
    // A file that cannot be read is replaced all the same.
    std::optional<ConfigTable> before;
    try {
        // A FileSystemError leaves `before` empty, which ExecuterChanged reports as a change.
        before = LoadDefaultConf(files.defaultConfPath, *files.schema, files.codec).values;
    } catch (const FileSystemError&) {
    }
    const ConfigTable defaults = FillDefaultConfig(*files.schema);
    const KeptSettingsFile global = SaveDefaultConf(files.defaultConfPath, defaults, files.codec);
    if (kept)
        *kept = global;
    return ExecuterChanged(before, defaults);
}

void DeleteGameSettings(const QString& editConfPath)
{
    // A missing file is not an error; anything else under the name goes to ForceDeleteFile.
    if (QFileInfo::exists(editConfPath))
        ForceDeleteFile(editConfPath);
}

QString ShownOptionValue(const OptionSchema& schema, int tab, int row, const QString& value)
{
    const QString kind = schema.kind(tab, row);
    // Folder kinds and GusUltra show a fixed text whatever value is stored.
    if (kind == OptionKind::SavePath || kind == OptionKind::Capture || kind == OptionKind::DocPath)
        return QStringLiteral("DosBox");
    if (kind == OptionKind::LogFile)
        return QStringLiteral("Export");
    if (kind == OptionKind::GusUltra)
        return schema.choice(tab, row, 0);
    if (kind == OptionKind::None)
        return QString();
    const std::optional<QString> shown = ShownValueText(schema, tab, row, value);
    // A value that names no choice or code shows as it is stored, so nothing is hidden.
    if (!shown || ((kind == OptionKind::Index || kind == OptionKind::Mapper) && shown->isEmpty()))
        return value;
    return *shown;
}

QList<OptionLine> CategoryLines(const OptionSchema& schema, const ConfigTable& values, int tab)
{
    QList<OptionLine> lines;
    // A tab out of range gives an empty list instead of reaching into the schema.
    if (tab < 0 || tab >= kTabCount)
        return lines;
    for (int row = 0; row < kRowCount; ++row) {
        const OptionCell& option = schema.cell(tab, row);
        if (option.title.isEmpty() || option.key.isEmpty())
            break;
        lines << OptionLine{row, option.title, ShownOptionValue(schema, tab, row, values.value(tab, row)), option.kind};
    }
    return lines;
}

QStringList OptionChoices(const OptionSchema& schema, int tab, int row)
{
    QStringList choices;
    for (int c = 0; c < kChoiceCount; ++c) {
        const QString choice = schema.choice(tab, row, c);
        // A blank choice ends the list even when later slots hold text; at most kChoiceCount are
        // read.
        if (choice.isEmpty())
            break;
        choices << choice;
    }
    return choices;
}

OptionEditor EditorOf(const QString& kind)
{
    if (kind == OptionKind::Index || kind == OptionKind::Mapper)
        return OptionEditor::Choice;
    if (kind == OptionKind::CpuCycle)
        return OptionEditor::CpuCycle;
    if (kind == OptionKind::Text)
        return OptionEditor::Text;
    // Every other kind, including the folder kinds and GusUltra, gets no editor.
    return OptionEditor::None;
}

std::optional<QString> CpuCycleAnswer(const std::optional<QString>& answer)
{
    if (!answer)
        return std::nullopt;
    for (int code = 0; code < kCpuCycleCodeCount; ++code) {
        // The digits are compared as strings, not numbers: "05" matches no code here and goes on
        // to CpuCycleText.
        if (*answer == QString::number(code) || answer->toLower() == CpuCycleCodeText(code))
            return QString::number(code);
    }
    // Text that matches no code is kept only when CpuCycleText accepts it; anything else falls
    // through to "2".
    if (CpuCycleText(*answer))
        return *answer; // a count above 17, as typed
    return QStringLiteral("2");
}

bool IsStorableText(const QString& text)
{
    for (const QChar c : text) {
        // Other_Control takes in tab, CR and LF, which would break a settings line apart.
        if (c == QLatin1Char('|') || c == QLatin1Char('"') || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

int NextCategory(int current, int count, bool backwards)
{
    // With no categories there is nothing to select, hence -1.
    if (count <= 0)
        return -1;
    // Example with count 5: back from 0 gives 4, forward from 4 gives 0, and back from any
    // negative current also gives 4.
    if (backwards)
        return current <= 0 ? count - 1 : current - 1;
    return current + 1 >= count ? 0 : current + 1;
}
