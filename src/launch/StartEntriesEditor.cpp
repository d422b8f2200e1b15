/*
 * Edits the start-entry list as values and carries out the editor's side effects. Each
 * StartEntryOps function takes an EntryList by copy and returns the changed copy, moving the
 * selection with the lines it inserts, deletes or swaps. StartEntriesEditor writes the final lines
 * with SaveAutoexecConf and handles a double-click on a file of the current game folder. An image
 * file goes to the disk-image editor of the tool pack, which is started through Wine off Windows;
 * any other file goes to the runSelectedExe callback.
 */
#include "launch/StartEntriesEditor.h"

#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "core/GameFolderPath.h"
#include "core/UiTextIds.h"
#include "launch/HostPaths.h"
#include "launch/LaunchPorts.h"
#include "library/AppState.h"
#include "library/GameFolder.h"
#include "platform/CaseInsensitiveLookup.h"
#include "launch/RunSettings.h"

#include <QStandardPaths>

namespace {

const QString kWinPrefix = QStringLiteral("WIN::");
// IsExecuterLine upper-cases a line's first nine characters and compares them with this marker,
// while ToggleWinPrefix matches kWinPrefix in exact case.
const QString kExecuterMarker = QStringLiteral("EXECUTER:");

bool HasSelection(const EntryList& list)
{
    return list.selection >= 0 && list.selection < list.lines.size();
}

EntryList InsertBelow(EntryList list, const QStringList& lines)
{
    // Inserts one past the selection, clamped to the list: no selection (-1) gives 0, the top.
    // Inserting three lines below selection 2 puts them at 3, 4 and 5 and selects 5, the last one
    // inserted.
    const int at = std::clamp(list.selection + 1, 0, static_cast<int>(list.lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i)
        list.lines.insert(at + i, lines[i]);
    list.selection = at + static_cast<int>(lines.size()) - 1;
    return list;
}

} // namespace

namespace StartEntryOps {

EntryList InsertSelectMarker(EntryList list)
{
    return InsertBelow(std::move(list), {QStringLiteral("[SELECT]")});
}

EntryList InsertNewBlock(EntryList list)
{
    return InsertBelow(std::move(list),
                       {QStringLiteral("[NEW]"), QStringLiteral("TITLE:"), kExecuterMarker, QStringLiteral("CFGFILE:")});
}

EntryList ToggleWinPrefix(EntryList list)
{
    if (!HasSelection(list))
        return list;
    QString& line = list.lines[list.selection];
    // Strips the prefix when the line starts with it, else prepends it: "GAME.EXE" becomes
    // "WIN::GAME.EXE" and back again.
    line = line.startsWith(kWinPrefix) ? line.mid(kWinPrefix.size()) : kWinPrefix + line;
    return list;
}

EntryList InsertLine(EntryList list, const QString& text)
{
    // The text is trimmed before the empty check, so a name of only spaces adds nothing.
    const QString line = text.trimmed();
    if (line.isEmpty())
        return list;
    return InsertBelow(std::move(list), {line});
}

EntryList DeleteSelected(EntryList list)
{
    if (!HasSelection(list))
        return list;
    list.lines.removeAt(list.selection);
    // The selection moves back only when the removed line was the last. Lines A, B, C with C
    // selected end with B selected, and removing the only line leaves the selection at -1.
    if (list.selection >= list.lines.size())
        list.selection = static_cast<int>(list.lines.size()) - 1;
    return list;
}

EntryList MoveUp(EntryList list)
{
    if (!HasSelection(list) || list.selection == 0)
        return list;
    list.lines.swapItemsAt(list.selection, list.selection - 1);
    --list.selection;
    return list;
}

EntryList MoveDown(EntryList list)
{
    // size - 1 is the last index; an empty list has already failed HasSelection.
    if (!HasSelection(list) || list.selection >= list.lines.size() - 1)
        return list;
    list.lines.swapItemsAt(list.selection, list.selection + 1);
    ++list.selection;
    return list;
}

EntryList EditSelected(EntryList list, const std::optional<QString>& answer)
{
    // A cancelled box (nullopt) or an answer of only blanks leaves the line as it was.
    if (!HasSelection(list) || !answer || answer->trimmed().isEmpty())
        return list;
    list.lines[list.selection] = answer->trimmed();
    return list;
}

EntryList SetExecuter(EntryList list, const QString& executer)
{
    if (!HasSelection(list))
        return list;
    // Replaces the whole line, so any executer the line named before is dropped.
    list.lines[list.selection] = kExecuterMarker + executer;
    return list;
}

} // namespace StartEntryOps

bool IsExecuterLine(const QString& line)
{
    // left() gives a short line whole, so a line under nine characters never matches.
    return line.left(kExecuterMarker.size()).toUpper() == kExecuterMarker;
}

QString ExecuterChooserStart(const QString& line, const QString& gameExecuter)
{
    // Only the text after the marker counts, trimmed: "EXECUTER:" alone or followed by spaces
    // falls back to the game's executer.
    const QString own = IsExecuterLine(line) ? line.mid(kExecuterMarker.size()).trimmed() : QString();
    return own.isEmpty() ? gameExecuter : own;
}

bool OpensInDiskImageEditor(const QString& fileName)
{
    // Compares the last four characters upper-cased, so "disk.img" and "DISK.Img" both open the
    // editor.
    return fileName.right(4).toUpper() == QLatin1String(".IMG");
}

std::optional<HostCommand> DiskImageEditorFor(const QString& programFolder, const QString& executer,
                                              const QString& imagePath, const QString& wine, const QByteArray& codePage)
{
    // "JP" is matched case-sensitively anywhere in the executer's name.
    const QString editor =
        executer.contains(QLatin1String("JP")) ? QStringLiteral("EDITDISK.exe") : QStringLiteral("EDITDISK_K.exe");
    const QString program = ResolvePathCaseInsensitive(programFolder, QStringLiteral("Tools/DiskExplorer/") + editor);
    if (!FileExists(program))
        return std::nullopt;
    // The working folder is the editor's own folder, the resolved path up to its last slash.
    const QString workingFolder = program.left(program.lastIndexOf(QLatin1Char('/')));
    // With no Wine the editor gets the image path as it is and no extra environment.
    if (wine.isEmpty())
        return HostCommand{program, {imagePath}, workingFolder, {}};
    WindowsStart start;
    start.file = program;
    // Under Wine the image is passed in Wine's path spelling, and WineCommand is told whether
    // WINEDEBUG is set in the launcher's environment.
    start.arguments = {HostPath(imagePath, PathStyle::Wine)};
    start.workingFolder = workingFolder;
    return WineCommand(start, wine, codePage, qEnvironmentVariableIsSet("WINEDEBUG"));
}

StartEntriesEditor::StartEntriesEditor(AppState& state, ProgramStarter& starter,
                                       std::function<void(const QString&)> runSelectedExe, std::function<QString()> findWine)
    : m_state(state), m_starter(starter), m_runSelectedExe(std::move(runSelectedExe)), m_findWine(std::move(findWine))
{
    // By default the search looks for a program named wine on PATH; an empty result means no Wine.
    if (!m_findWine)
        m_findWine = [] { return QStandardPaths::findExecutable(QStringLiteral("wine")); };
}

void StartEntriesEditor::save(const QStringList& lines)
{
    // Saves into the folder of the current game; a FileSystemError passes on to the caller.
    SaveAutoexecConf(GameFolderPath(m_state.gGamesFolder, m_state.gCurrentFolder), lines, m_state.codec);
}

QString StartEntriesEditor::openFile(const QString& fileName)
{
    // A name that IsSinglePathElement rejects returns empty, so the user sees no message.
    if (!IsSinglePathElement(fileName))
        return {};
    // A program runs under the game's settings, which the run reads and reports itself.
    if (!OpensInDiskImageEditor(fileName)) {
        m_runSelectedExe(fileName);
        return {};
    }
    // The game's executer decides the editor's build.
    QString executer;
    try {
        // Uses the overload that reads Default.conf itself with no settings file, so the game's
        // edit.conf, or else the defaults, decide the executer.
        executer = LoadRunSettings(m_state, m_state.gCurrentFolder).executer;
    } catch (const FileSystemError& e) {
        return e.message();
    }
#ifdef Q_OS_WIN
    // Left empty on Windows, so DiskImageEditorFor starts the editor directly.
    const QString wine;
#else
    const QString wine = m_findWine();
    if (wine.isEmpty())
        return m_state.gUiText.text(kTextNoWineForTool);
#endif
    const QString image = GameFolderPath(m_state.gGamesFolder, m_state.gCurrentFolder) + QLatin1Char('/') + fileName;
    const std::optional<HostCommand> start =
        DiskImageEditorFor(m_state.paths.programFolder(), executer, image, wine, m_state.codec.codePage());
    if (!start)
        return m_state.gUiText.text(kTextNoDiskImageEditor);
    m_starter.startDetached(start->program, start->arguments, start->workingFolder, start->environment);
    return {};
}
