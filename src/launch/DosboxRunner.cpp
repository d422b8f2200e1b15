#include "launch/DosboxRunner.h"

#include "core/BuiltInTexts.h"
#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "core/GameFolderPath.h"
#include "core/IpxServerFile.h"
#include "core/UiTextLoader.h"
#include "launch/AutoexecTail.h"
#include "launch/ConfLineChecks.h"
#include "launch/DosboxConf.h"
#include "launch/DosboxProgram.h"
#include "launch/EmulatorRunInput.h"
#include "library/AppState.h"
#include "library/TitleTags.h"
#include "platform/CaseInsensitiveLookup.h"
#include "settings/CdSettings.h"
#include "settings/DefaultSettings.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString FindProgram(const QString& name)
{
    return QStandardPaths::findExecutable(name);
}

} // namespace

DosboxRunner::DosboxRunner(const AppState& state) : m_state(state)
{
}

bool DosboxRunner::needsStartEntries(const ExecuterInfo& executer) const
{
    return !executer.isWindowsImage();
}

bool DosboxRunner::runsAnyProgram(const ExecuterInfo& executer) const
{
    return executer.family == ExecuterFamily::DosboxBuild;
}

QList<PackNeed> DosboxRunner::packsFor(const RunRequest& run) const
{
    // An executer that is none of this program's is refused by the plan, nothing fetched.
    if (!ExecuterNames(m_state.gOptionSchema).contains(run.executer.name))
        return {};
    // The build's pack may be what the program is chosen from.
    return {PackNeed{PackNeed::Kind::Executer, run.executer.name, NeedsBuildPack(run.executer.ownBuildOnly, FindProgram)}};
}

RunPlan DosboxRunner::plan(const RunRequest& run) const
{
    const AppState& s = m_state;
    const QString gameFolder = GameFolderPath(s.gGamesFolder, run.gameFolder);
    const QString dosboxFolder = ResolveCaseInsensitive(gameFolder, QStringLiteral("DosBox"));

    // The run's own settings, as PrepareRun read them.
    if (!run.settings)
        return RunPlan::refused(BuiltInText(BuiltIn::SettingsNotLoaded, s.gUiText));
    const ConfigTable& settings = run.settings->table;

    const ExecuterInfo& executer = run.executer;
    if (!ExecuterNames(s.gOptionSchema).contains(executer.name))
        return RunPlan::refused(BuiltInText(BuiltIn::NoSuchExecuter, s.gUiText).arg(VisibleText(executer.name)));

    // A Windows image boots from the executer's own pack; without it DOSBox would only fail.
    if (executer.isWindowsImage() && !FolderExists(s.paths.file(QStringLiteral("Executer/") + executer.name)))
        return RunPlan::refused(BuiltInText(BuiltIn::PackNotInstalled, s.gUiText).arg(executer.name));
    const QString build = executer.buildName();
    const QString buildFolder = s.paths.file(QStringLiteral("Executer/") + build);
    const QString debugExe = buildFolder + QStringLiteral("/dosbox_debug.exe");
    const DosboxStart start = PlanDosboxStart(executer, s.gOptionSchema, settings, FileExists(debugExe), IsOldWindows(),
                                              run.windowPosition, IsKoreanMode(s.gUiText));
    if (!start.ok())
        return RunPlan::refused(start.error);
    const DosboxProgram program = ChooseDosboxProgram(buildFolder, start.programFile, executer.ownBuildOnly, FindProgram);
    if (program.program.isEmpty())
        return RunPlan::refused(
            DosboxProgramProblemText(program.problem, executer.name, buildFolder, IsKoreanMode(s.gUiText)));

    AutoexecTail tail;
    tail.driveCounter = -1;
    if (!run.noTail) {
        tail = BuildAutoexecTail(executer, run.entriesText, run.dosPrompt ? TailMode::DosPrompt : TailMode::Normal,
                                 program.pathStyle, IsKoreanMode(s.gUiText));
        if (!tail.ok())
            return RunPlan::refused(tail.error);
    } else {
        tail.text = QStringLiteral("\r\nM");
    }

    const DosboxTemplate conftemplate =
        LoadDosboxTemplate(s.paths.programFolder(), executer.name, s.gOptionSchema, s.codec, IsKoreanMode(s.gUiText));
    if (!conftemplate.ok())
        return RunPlan::refused(conftemplate.error);

    DosboxRunRequest request;
    request.executer = run.executer;
    request.gameFolder = run.gameFolder;
    request.gamesFolder = s.gGamesFolder;
    request.programFolder = s.paths.programFolder();
    request.exportFolder = s.gExportFolder;
    request.title = run.gameTitle;
    request.dosboxFolderName = GetLastPathPart(dosboxFolder);
    request.cdFolderName = GetLastPathPart(ResolveCaseInsensitive(dosboxFolder, QStringLiteral("CD")));
    request.mapperFolderName = GetLastPathPart(ResolveCaseInsensitive(s.paths.programFolder(), QStringLiteral("mapper")));
    request.mountGamesFolder = run.wholeGamesFolder;
    request.ipxOn = run.ipxOn;
    request.ipxServer = run.ipxServer;
    request.driveCounter = tail.driveCounter;
    request.numLockOn = false;
    request.korean = IsKoreanMode(s.gUiText);
    // Every game's CD state comes from its own CD.conf.
    const CdSettings cd = run.wholeGamesFolder ? CdSettings{} : LoadCdConf(gameFolder, s.codec);
    const DosboxConfResult conf =
        BuildDosboxConf(conftemplate.text, s.gOptionSchema, settings, cd, request, program.pathStyle);
    if (!conf.ok())
        return RunPlan::refused(conf.error);

    RunPlan plan;
    // Image mode without an image mounts no CD; the user hears of it before the game starts.
    if (LacksCdImages(cd))
        plan.notices << NoCdImageText(s.gUiText, CdImageNeed::Start);
    if (!conf.warnings.isEmpty())
        plan.notices << conf.warnings.join(QStringLiteral("\r\n"));

    if (run.rememberIpxServer)
        plan.files << PlannedFile{IpxServerFilePath(s.paths), IpxServerFileBytes(run.ipxServer, s.codec)};
    plan.configPath = buildFolder + QStringLiteral("/dosbox.conf");
    plan.files << PlannedFile{plan.configPath,
                              DosboxConfBytes(conf.text + tail.text + QStringLiteral("\r\n"), program.pathStyle, s.codec),
                              buildFolder, false, true};
    if (conf.glideOn) {
        // Only a glide.ini the build brings is rewritten; one that cannot be is told.
        if (const QString glideIni = ExistingGlideIni(buildFolder); !glideIni.isEmpty()) {
            plan.files << PlannedFile{
                glideIni, GlideIniBytes(s.gOptionSchema, settings, run.screenSize, s.codec), {}, true, false};
        }
    }
    plan.environment = start.environment;
    if (program.windowsProgram) {
        // The Windows build starts as every Windows program does: checked, then under Wine
        // in the collection's code page, DOSBox's own environment added.
        plan.windowsStarts << DirectStart(program.program, start.arguments, buildFolder);
        // Its configuration mounts the game's folder (or the whole games folder) by its path.
        plan.windowsPaths << (run.wholeGamesFolder ? s.gGamesFolder : gameFolder);
        return plan;
    }
    plan.program = program.program;
    plan.arguments = start.arguments;
    plan.workingFolder = buildFolder;
    return plan;
}
