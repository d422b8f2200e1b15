#include "launch/OtherEmulatorRunner.h"

#include "core/FileSystemError.h"
#include "core/ProgramIni.h"
#include "launch/ConsoleRuns.h"
#include "launch/DosboxConf.h"
#include "launch/Executers.h"
#include "launch/Pc98Runs.h"
#include "launch/PcemRun.h"
#include "launch/RunSettings.h"
#include "launch/WindowsGameRun.h"
#include "library/AppState.h"
#include "platform/FileNames.h"
#include "settings/CdSettings.h"

OtherEmulatorRunner::OtherEmulatorRunner(AppState& state, LaunchUi& ui, ExecuterInstaller& installer)
    : m_state(state), m_ui(ui), m_installer(installer)
{
}

bool OtherEmulatorRunner::runsAnyProgram(const QString& executer) const
{
    return LookUpExecuter(executer).family == ExecuterFamily::NativeWindows;
}

RunPlan OtherEmulatorRunner::plan(const RunRequest& request)
{
    AppState& s = m_state;
    // The game's settings stay in the grid: the window placement reads its resolution.
    try {
        LoadRunSettings(s, request);
    } catch (const FileSystemError& e) {
        return RunPlan::refused(UnreadableSettingsText(s.gUiText, e));
    }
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
    if (executer == QLatin1String("Windows")) {
        m_installer.EnsureToolsInstalled();
        return PlanWindowsGameRun(input, request.entriesText, GetWindowResolution(s.gOptionSchema, s.gConfigValues), m_ui,
                                  request.pickedFile);
    }
    m_installer.EnsureEmulInstalled();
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
    return RunPlan::refused(QStringLiteral("\"%1\" is no executer of this program.").arg(executer));
}
