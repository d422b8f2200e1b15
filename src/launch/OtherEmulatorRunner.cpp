#include "launch/OtherEmulatorRunner.h"

#include "core/BuiltInTexts.h"
#include "core/FileSystemError.h"
#include "core/ProgramIni.h"
#include "launch/ConfLineChecks.h"
#include "launch/ConsoleRuns.h"
#include "launch/DosboxConf.h"
#include "launch/Executers.h"
#include "launch/Pc98Runs.h"
#include "launch/PcemRun.h"
#include "launch/EmulatorWindowPlacing.h"
#include "launch/WindowsGameRun.h"
#include "library/AppState.h"
#include "platform/CaseInsensitiveLookup.h"
#include "platform/FileNames.h"
#include "settings/CdSettings.h"

namespace {

// The program each emulator's run starts, under the program folder: its pack is there for
// the run when this is, whether or not a version file came with it.
QString EmulatorProgram(const QString& executer)
{
    static const QList<QPair<QString, QString>> programs = {
        {QStringLiteral("ANEX86"), QStringLiteral("Emul/Anex86/Anex86_Launcher.exe")},
        {QStringLiteral("NP21"), QStringLiteral("Emul/np21nt/NP21Launcher.exe")},
        {QStringLiteral("M88"), QStringLiteral("Emul/M88/M88.exe")},
        {QStringLiteral("SNES9X"), QStringLiteral("Emul/SNES9X/SNES9X.EXE")},
        {QStringLiteral("FUSION"), QStringLiteral("Emul/Fusion/Fusion.exe")},
        {QStringLiteral("VBA"), QStringLiteral("Emul/VBA/VisualBoyAdvance-M-WX.exe")},
        {QStringLiteral("PCem"), QStringLiteral("Emul/PCemV14/PCem.exe")},
    };
    for (const auto& [name, program] : programs) {
        if (name == executer)
            return program;
    }
    return {};
}

} // namespace

OtherEmulatorRunner::OtherEmulatorRunner(const AppState& state) : m_state(state)
{
}

bool OtherEmulatorRunner::runsAnyProgram(const QString& executer) const
{
    return LookUpExecuter(executer).family == ExecuterFamily::NativeWindows;
}

bool OtherEmulatorRunner::ask(RunRequest& request, LaunchUi& ui) const
{
    if (request.executer != QLatin1String("Windows") || request.pickedFile)
        return true;
    const std::optional<QString> entry = ChooseWindowsEntry(m_state.gUiText, request.entriesText, ui);
    if (!entry)
        return false;
    request.entriesText = *entry;
    return true;
}

QList<PackNeed> OtherEmulatorRunner::packsFor(const RunRequest& request) const
{
    QList<PackNeed> needs;
    if (request.executer == QLatin1String("Windows")) {
        // The tools pack only for a run with a window tool.
        const RunPlan planned = plan(request);
        if (planned.status == RunPlan::Status::Start) {
            for (const QString& file : planned.packFiles)
                needs << PackNeed{PackNeed::Kind::Tools, file, false};
        }
        return needs;
    }
    // The emulator pack, known by the program this run starts from it.
    if (const QString program = EmulatorProgram(request.executer); !program.isEmpty())
        needs << PackNeed{PackNeed::Kind::Emulator, ResolvePathCaseInsensitive(m_state.paths.programFolder(), program),
                          false};
    return needs;
}

RunPlan OtherEmulatorRunner::plan(const RunRequest& request) const
{
    const AppState& s = m_state;
    if (!request.settings)
        return RunPlan::refused(BuiltInText(BuiltIn::SettingsNotLoaded, s.gUiText));
    const ConfigTable& settings = request.settings->table;
    EmulatorRunInput input;
    input.gameFolder = s.gGamesFolder + QLatin1Char('/') + s.gCurrentFolder;
    input.programFolder = s.paths.programFolder();
    input.gameFiles = request.gameFiles ? *request.gameFiles : ListFileNames(input.gameFolder);
#ifdef Q_OS_WIN
    input.style = PathStyle::Windows;
#else
    input.style = PathStyle::Wine;
#endif
    input.texts = s.gUiText;
    input.codec = s.codec;

    const QString& executer = request.executer;
    if (executer == QLatin1String("Windows"))
        return PlanWindowsGameRun(input, request.entriesText, GetWindowResolution(s.gOptionSchema, settings),
                                  request.pickedFile);
    RunPlan plan = planEmulatorRun(executer, input);
    // The window is sized by the settings of this run, whatever a later one loads.
    if (plan.window.place)
        SizeWindowBySettings(plan.window, s.gOptionSchema, settings);
    return plan;
}

RunPlan OtherEmulatorRunner::planEmulatorRun(const QString& executer, const EmulatorRunInput& input) const
{
    const AppState& s = m_state;
    if (executer == QLatin1String("ANEX86"))
        return PlanAnex86Run(input, ReadProgramSetting(s.paths, QStringLiteral("emulators/anex86Key")));
    if (executer == QLatin1String("NP21"))
        return PlanNp21ntRun(input);
    if (executer == QLatin1String("M88"))
        return PlanM88Run(input);
    if (executer == QLatin1String("SNES9X"))
        return PlanSnes9xRun(input);
    if (executer == QLatin1String("FUSION"))
        return PlanFusionRun(input);
    if (executer == QLatin1String("VBA"))
        return PlanVbamRun(input);
    if (executer == QLatin1String("PCem"))
        return PlanPcemRun(input, LoadCdConf(input.gameFolder, s.codec));
    return RunPlan::refused(BuiltInText(BuiltIn::NoSuchExecuter, s.gUiText).arg(VisibleText(executer)));
}
