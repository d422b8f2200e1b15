/*
 * Plans the run of a native Windows game from its start text. ReadWindowsEntry classifies the
 * first line, or a picked file, as missing, a plain program, a "WIN::" windowed entry, or a marker
 * that would leave the marker folder. PlanWindowsGameRun turns that into a refusal or a shell open
 * inside the game folder. For a windowed entry, the marker name is looked up among the marker
 * folder's files to choose a hook tool, and the tool's name, folder and the resolution become the
 * parameter text. ChooseWindowsEntry lets the user pick one of several lines by position.
 */
#include "launch/WindowsGameRun.h"

#include "core/UiTextIds.h"
#include "launch/ConfLineChecks.h"
#include "launch/LaunchPorts.h"
#include "platform/CaseInsensitiveLookup.h"

#include <QDir>

namespace {

const QString kPrefix = QString::fromLatin1(kWindowedPrefix);

struct MarkerRow {
    WindowTool tool;
    const char* extension;
    const char* name;
};

// The row order is FindWindowTool's search order and also gives each tool its folder name; a tool
// without a row gets an empty name.
constexpr MarkerRow kMarkers[] = {
    {WindowTool::Dxwnd, ".dxwnd", "dxwnd"},
    {WindowTool::D3dWindow, ".hook", "d3dwindow"},
    {WindowTool::DxwndNew, ".dxwnd_new", "dxwnd_new"},
};

// Opens a file of the game folder through the shell's open, the game folder as working folder.
RunPlan OpenInGame(const EmulatorRunInput& in, const QString& entry, const QString& parameters)
{
    // Refuses anything EntryInsideGame rejects, quoting the entry. An accepted relative path is
    // resolved case-insensitively under the game folder, which is also the working folder.
    const QString inside = EntryInsideGame(entry);
    if (inside.isEmpty())
        return RunPlan::refused(in.texts.text(kTextEntryOutsideGame, VisibleText(entry)));
    RunPlan plan;
    plan.windowsStarts << ShellOpen(ResolvePathCaseInsensitive(in.gameFolder, inside), parameters, in.gameFolder);
    return plan;
}

} // namespace

QString MarkerName(const QString& entry)
{
    // Removes each occurrence anywhere in the name, not just at the end: "WIN::My.exeGame.EXE"
    // gives "mygame".
    QString name = entry.mid(kPrefix.size()).toLower();
    for (const char* extension : {".exe", ".bat", ".lnk"})
        name.remove(QLatin1String(extension));
    return name;
}

WindowTool FindWindowTool(const QStringList& markerFiles, const QString& markerName)
{
    for (const MarkerRow& row : kMarkers) {
        // Each tool's marker is tried against all files before the next tool, so with both
        // "game.hook" and "game.dxwnd" present, Dxwnd is chosen.
        const QString file = markerName + QLatin1String(row.extension);
        for (const QString& present : markerFiles) {
            if (present.compare(file, Qt::CaseInsensitive) == 0)
                return row.tool;
        }
    }
    return WindowTool::None;
}

QString ToolName(WindowTool tool)
{
    for (const MarkerRow& row : kMarkers) {
        if (row.tool == tool)
            return QString::fromLatin1(row.name);
    }
    return {};
}

QString ToolParameters(WindowTool tool, const QString& toolPath, const QString& resolution)
{
    QString parameters = ToolName(tool) + QLatin1Char(';') + toolPath;
    // Only an exact two-part split adds a size: "1024x768" appends ";1024;768", while "", "1024"
    // or "1x2x3" append nothing.
    const QStringList size = resolution.split(QLatin1Char('x'));
    if (size.size() == 2)
        parameters += QLatin1Char(';') + size[0] + QLatin1Char(';') + size[1];
    return parameters;
}

QString EntryInsideGame(const QString& entry)
{
    QString path = entry;
    // Backslashes become slashes first, so the checks below see a single separator.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A leading slash, any colon (which covers drive letters) or a control character rejects the
    // entry.
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char(':'))
        || !HasNoControlCharacter(path))
        return {};
    // Every part must be a real name: empty parts from "a//b" or a trailing slash, ".", and ".."
    // all reject, so "BIN\..\X" is refused.
    for (const QString& part : path.split(QLatin1Char('/'))) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return {};
    }
    return path;
}

WindowsEntry ReadWindowsEntry(const QString& entriesText, bool pickedFile)
{
    WindowsEntry read;
    if (pickedFile) {
        read.kind = WindowsEntry::Kind::Picked;
        read.entry = entriesText;
        return read;
    }
    // Empty text keeps the default kind, Missing, with an empty entry.
    if (entriesText.isEmpty())
        return read;
    // Only the text before the first CR LF is read.
    read.entry = entriesText.section(QStringLiteral("\r\n"), 0, 0);
    // The prefix is matched case-sensitively, so "win::X" is read as a plain program of that name.
    if (!read.entry.startsWith(kPrefix)) {
        read.kind = WindowsEntry::Kind::Program;
        return read;
    }
    const QString marker = MarkerName(read.entry);
    // The marker must be a single name directly in the marker folder, so a slash of either kind is
    // refused.
    if (EntryInsideGame(marker).isEmpty() || marker.contains(QLatin1Char('/')) || marker.contains(QLatin1Char('\\'))) {
        read.kind = WindowsEntry::Kind::Outside;
        return read;
    }
    read.kind = WindowsEntry::Kind::Windowed;
    read.marker = marker;
    return read;
}

WindowTool WindowToolOf(const QString& gameFolder, const QString& marker)
{
    const QString markerFolder = ResolvePathCaseInsensitive(gameFolder, QString::fromLatin1(kMarkerFolder));
    // Only plain files are listed; a missing marker folder lists nothing, and the result is None.
    return FindWindowTool(QDir(markerFolder).entryList(QDir::Files), marker);
}

QString ToolFolder(const QString& programFolder, WindowTool tool)
{
    return ResolvePathCaseInsensitive(programFolder, QStringLiteral("Tools/") + ToolName(tool));
}

std::optional<QString> ChooseWindowsEntry(const UiTextTable& texts, const QString& entriesText, LaunchUi& ui)
{
    const QStringList lines = entriesText.split(QStringLiteral("\r\n"));
    // Text without CR LF, including empty text, needs no choice.
    if (lines.size() < 2)
        return entriesText;
    const QString label = texts.text(kTextWindowedLabel);
    QStringList shown;
    for (const QString& line : lines)
        shown << QString(line).replace(kPrefix, label);
    // Taken by position: an entry that holds the label's own text stays as it is.
    const int chosen = ui.chooseProgram(shown);
    // A cancel (-1), an index out of range, or an empty line such as one after a trailing CR LF
    // means nothing to run.
    if (chosen < 0 || chosen >= lines.size() || lines[chosen].isEmpty())
        return std::nullopt;
    return lines[chosen];
}

RunPlan PlanWindowsGameRun(const EmulatorRunInput& in, const QString& entriesText, const QString& resolution,
                           bool pickedFile)
{
    const WindowsEntry read = ReadWindowsEntry(entriesText, pickedFile);
    switch (read.kind) {
    case WindowsEntry::Kind::Picked:
    // A picked file and a plain program take the same path, with no parameters.
    case WindowsEntry::Kind::Program: return OpenInGame(in, read.entry, {});
    case WindowsEntry::Kind::Missing: return RunPlan::refused(in.texts.text(kTextNoWindowsEntry));
    case WindowsEntry::Kind::Outside: return RunPlan::refused(in.texts.text(kTextEntryOutsideGame, VisibleText(read.entry)));
    case WindowsEntry::Kind::Windowed: break;
    }
    const WindowTool tool = WindowToolOf(in.gameFolder, read.marker);
    if (tool == WindowTool::None)
        return RunPlan::refused(in.texts.text(kTextNoWindowMarker));
    const QString toolFolder = ToolFolder(in.programFolder, tool);
    // Opens the marker name, resolved case-insensitively in the game folder, rather than the whole
    // entry, and gives the tool path in the emulator's spelling.
    RunPlan plan = OpenInGame(in, read.marker, ToolParameters(tool, in.forEmulator(toolFolder), resolution));
    plan.windowsPaths << toolFolder; // handed in the parameter text
    return plan;
}
