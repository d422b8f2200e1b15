/*
 * Runs the executer families that use no DOSBox. Only the native Windows family runs a picked
 * program, asks for an entry and may need a tools pack; the others need their emulator's pack,
 * found by the executer's row. plan gathers the game folder, its files, the path style and texts
 * into one input for the row's planner, and sizes a placed window.
 */
#include "launch/OtherEmulatorRunner.h"

#include "core/BuiltInTexts.h"
#include "core/GameFolderPath.h"
#include "launch/ConfLineChecks.h"
#include "launch/EmulatorPlanners.h"
#include "launch/EmulatorWindowPlacing.h"
#include "launch/WindowsGameRun.h"
#include "library/AppState.h"
#include "platform/CaseInsensitiveLookup.h"
#include "platform/FileNames.h"

OtherEmulatorRunner::OtherEmulatorRunner(const AppState& state) : m_state(state)
{
}

bool OtherEmulatorRunner::runsAnyProgram(const ExecuterInfo& executer) const
{
    return executer.family == ExecuterFamily::NativeWindows;
}

bool OtherEmulatorRunner::ask(RunRequest& request, LaunchUi& ui) const
{
    // A file picked in the list is run as it is, so a Windows game asks nothing then; other
    // families never ask.
    if (request.executer.family != ExecuterFamily::NativeWindows || request.pickedFile)
        return true;
    const std::optional<QString> entry = ChooseWindowsEntry(m_state.gUiText, request.entriesText, ui);
    // No entry stops the launch; otherwise the request keeps only the chosen entry's text.
    if (!entry)
        return false;
    request.entriesText = *entry;
    return true;
}

QList<PackNeed> OtherEmulatorRunner::packsFor(const RunRequest& request) const
{
    QList<PackNeed> needs;
    if (request.executer.family == ExecuterFamily::NativeWindows) {
        // The tools pack only for an entry run in a window through its tool; read as the
        // plan reads it, without planning the run.
        const WindowsEntry entry = ReadWindowsEntry(request.entriesText, request.pickedFile);
        if (entry.kind != WindowsEntry::Kind::Windowed)
            return needs;
        const WindowTool tool = WindowToolOf(GameFolderPath(m_state.gGamesFolder, request.gameFolder), entry.marker);
        if (tool != WindowTool::None)
            needs << PackNeed{PackNeed::Kind::Tools, ToolFolder(m_state.paths.programFolder(), tool), false};
        return needs;
    }
    // The emulator pack, known by the program this run starts from it.
    const EmulatorRow* row = EmulatorRowOf(request.executer.name);
    // No pack is needed when the executer has no row or its row names no program (an empty text).
    if (row && *row->program)
        needs << PackNeed{PackNeed::Kind::Emulator,
                          ResolvePathCaseInsensitive(m_state.paths.programFolder(), QString::fromLatin1(row->program)),
                          false};
    return needs;
}

RunPlan OtherEmulatorRunner::plan(const RunRequest& request) const
{
    const AppState& s = m_state;
    if (!request.settings)
        return RunPlan::refused(BuiltInText(BuiltIn::SettingsNotLoaded, s.gUiText));
    const EmulatorRow* row = EmulatorRowOf(request.executer.name);
    if (!row)
        return RunPlan::refused(BuiltInText(BuiltIn::NoSuchExecuter, s.gUiText).arg(VisibleText(request.executer.name)));
    const ConfigTable& settings = request.settings->table;
    EmulatorRunInput input;
    input.gameFolder = GameFolderPath(s.gGamesFolder, request.gameFolder);
    input.programFolder = s.paths.programFolder();
    // Files the request already lists are used as they are; otherwise the game folder is listed
    // now.
    input.gameFiles = request.gameFiles ? *request.gameFiles : ListFileNames(input.gameFolder);
#ifdef Q_OS_WIN
    input.style = PathStyle::Windows;
#else
    input.style = PathStyle::Wine;
#endif
    input.texts = s.gUiText;
    input.codec = s.codec;

    RunPlan plan = row->plan(EmulatorPlanning{input, request, settings, s});
    // The window is sized by the settings of this run, whatever a later one loads.
    if (plan.window.place)
        SizeWindowBySettings(plan.window, s.gOptionSchema, settings);
    return plan;
}
