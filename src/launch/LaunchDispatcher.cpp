#include "launch/LaunchDispatcher.h"

#include "archives/GamePacking.h"
#include "library/AppState.h"
#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "core/UiTextLoader.h"
#include "launch/AutoexecTail.h"
#include "launch/ConfLineChecks.h"
#include "launch/DosboxConf.h"
#include "launch/DosboxProgram.h"
#include "library/TitleTags.h"
#include "platform/AtomicSave.h"
#include "platform/CaseInsensitiveLookup.h"
#include "settings/CdSettings.h"
#include "settings/CurrentSettings.h"
#include "settings/DefaultSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QStandardPaths>

namespace {

bool IsOtherRunner(const QString& executer)
{
    static const QStringList others{QStringLiteral("Windows"), QStringLiteral("ANEX86"), QStringLiteral("SNES9X"),
                                    QStringLiteral("FUSION"),  QStringLiteral("NP21"),   QStringLiteral("M88"),
                                    QStringLiteral("PCem"),    QStringLiteral("VBA")};
    return others.contains(executer);
}

bool IsWindowsImage(const QString& executer)
{
    return executer.contains(QLatin1String("W31")) || executer.contains(QLatin1String("W95"))
           || executer.contains(QLatin1String("W98"));
}

QString NotAvailableText(const UiTextTable& texts, const QString& executer)
{
    return IsKoreanMode(texts)
               ? QStringLiteral("실행기 %1 의 게임은 이 시스템에서 아직 실행할 수 없습니다.").arg(executer)
               : QStringLiteral("Games of the executer %1 cannot be started on this system yet.").arg(executer);
}

// A game's edit.conf or Default.conf that cannot be read: nothing may start on settings
// other than the game's own.
QString UnreadableSettingsText(const UiTextTable& texts, const FileSystemError& error)
{
    return (IsKoreanMode(texts) ? QStringLiteral("설정을 불러올 수 없어 게임을 시작하지 않았습니다.")
                                : QStringLiteral("The settings could not be loaded, so the game was not started."))
           + QStringLiteral("\r\n\r\n") + error.message();
}

} // namespace

bool QtProgramStarter::startDetached(const QString& program, const QStringList& arguments, const QString& workingFolder,
                                     const QList<QPair<QString, QString>>& environment)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingFolder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : environment)
        env.insert(name, value);
    process.setProcessEnvironment(env);
    return process.startDetached();
}

LaunchDispatcher::LaunchDispatcher(AppState& state, LaunchUi& ui, ProgramStarter& starter, ExecuterInstaller& installer)
    : m_state(state), m_ui(ui), m_starter(starter), m_installer(installer)
{
}

LaunchOutcome LaunchDispatcher::refuse(const QString& message)
{
    m_ui.tell(m_state.gUiText.text(1), message);
    return LaunchOutcome{LaunchOutcome::Status::Refused, message, {}};
}

std::optional<QString> LaunchDispatcher::readGameExecuter(LaunchOutcome* refusal)
{
    try {
        return GetGameExecuter(m_state);
    } catch (const FileSystemError& e) {
        *refusal = refuse(UnreadableSettingsText(m_state.gUiText, e));
        return std::nullopt;
    }
}

bool LaunchDispatcher::offerUnpack()
{
    const QString game = m_state.gGamesFolder + QLatin1Char('/') + m_state.gCurrentFolder;
    if (!IsGamePacked(game))
        return true;
    if (!m_ui.ask(m_state.gUiText.text(259), m_state.gUiText.text(258)))
        return false;
    return m_ui.unpackGame(m_state.gCurrentFolder);
}

LaunchDispatcher::Choice LaunchDispatcher::chooseStart(const QStringList& startEntries, const QString& gameExecuter)
{
    Choice choice;
    choice.executer = gameExecuter;
    const StartPlan plan = ParseStartEntries(startEntries, gameExecuter);
    if (!plan.menu) {
        choice.entriesText = plan.entriesText;
        return choice;
    }
    QStringList titles;
    for (const ChooserEntry& entry : plan.entries)
        titles << entry.Title;
    // The entry is taken by its position: two entries of the same title stay apart.
    const int chosen = m_ui.choose(titles);
    if (chosen < 0 || chosen >= plan.entries.size() || plan.entries[chosen].Title.isEmpty()) {
        choice.cancelled = true;
        return choice;
    }
    const ChooserEntry& entry = plan.entries[chosen];
    m_state.gChooserResult = entry.Title;
    choice.entriesText = entry.Commands;
    choice.executer = entry.Executer;
    choice.settingsFile = entry.SettingsFile;
    return choice;
}

LaunchOutcome LaunchDispatcher::RunCurrentGame(const QStringList& startEntries)
{
    return run(startEntries, Kind::Normal);
}

LaunchOutcome LaunchDispatcher::RunInDosMode(const QStringList& startEntries)
{
    return run(startEntries, Kind::DosPrompt);
}

LaunchOutcome LaunchDispatcher::RunAsIpxServer(const QStringList& startEntries)
{
    return run(startEntries, Kind::IpxServer);
}

LaunchOutcome LaunchDispatcher::RunAsIpxClient(const QStringList& startEntries)
{
    return run(startEntries, Kind::IpxClient);
}

LaunchOutcome LaunchDispatcher::run(const QStringList& startEntries, Kind kind)
{
    if (m_state.gCurrentFolder.isEmpty() || !m_state.gGameRecords.find(m_state.gCurrentFolder))
        return {};
    if (!offerUnpack())
        return {};
    LaunchOutcome refusal;
    const std::optional<QString> gameExecuter = readGameExecuter(&refusal);
    if (!gameExecuter)
        return refusal;
    const Choice choice = chooseStart(startEntries, *gameExecuter);
    if (choice.cancelled)
        return {};

    if (IsOtherRunner(choice.executer)) {
        if (kind != Kind::Normal)
            return {};
        return LaunchOutcome{LaunchOutcome::Status::OtherRunner, NotAvailableText(m_state.gUiText, choice.executer), {}};
    }
    const bool windowsImage = IsWindowsImage(choice.executer);
    if (!windowsImage && choice.entriesText.isEmpty() && kind != Kind::DosPrompt) {
        m_ui.showStartEntriesPage();
        const bool network = kind == Kind::IpxServer || kind == Kind::IpxClient;
        const QString question = network ? m_state.gUiText.text(168) + QStringLiteral("\r\n\r\n") + m_state.gUiText.text(169)
                                               + QStringLiteral("\r\n\r\n") + m_state.gUiText.text(170)
                                         : m_state.gUiText.text(177) + QStringLiteral("\r\n\r\n") + m_state.gUiText.text(178)
                                               + QStringLiteral("\r\n\r\n") + m_state.gUiText.text(179);
        if (m_ui.ask(m_state.gUiText.text(network ? 171 : 149), question))
            return RunInDosMode(startEntries);
        return {};
    }

    DosboxRun dosbox;
    dosbox.executer = choice.executer;
    dosbox.entriesText = choice.entriesText;
    dosbox.settingsFile = choice.settingsFile;
    dosbox.dosPrompt = kind == Kind::DosPrompt;
    dosbox.ipxOn = kind == Kind::IpxServer || kind == Kind::IpxClient;
    if (kind == Kind::IpxClient) {
        const QString ipCfg = m_state.paths.file(QStringLiteral("IP.cfg"));
        QString last;
        if (FileExists(ipCfg)) {
            try {
                last = ReadTextFile(ipCfg, m_state.codec).section(QLatin1Char('\n'), 0, 0).section(QLatin1Char(','), 0, 0);
                last = last.remove(QLatin1Char('\r')).trimmed().remove(QLatin1Char('"'));
            } catch (const FileSystemError&) {
            }
        }
        const QString address = m_ui.askText(m_state.gUiText.text(271), m_state.gUiText.text(270), last).trimmed();
        if (address.isEmpty())
            return {};
        QString why;
        if (!ParseIpxAddress(address, &why))
            return refuse(why);
        dosbox.ipxServer = address;
        dosbox.rememberIpxServer = true;
    }
    return runDosbox(dosbox);
}

LaunchOutcome LaunchDispatcher::RunAllGamesInDosMode()
{
    // The whole games folder becomes drive C:, so it must be there.
    if (!FolderExists(m_state.gGamesFolder))
        return {};
    LaunchOutcome refusal;
    const std::optional<QString> executer = readGameExecuter(&refusal);
    if (!executer)
        return refusal;
    DosboxRun dosbox;
    dosbox.executer = *executer;
    dosbox.wholeGamesFolder = true;
    dosbox.recordRecent = false;
    dosbox.noTail = true;
    return runDosbox(dosbox);
}

LaunchOutcome LaunchDispatcher::RunSelectedExe(const QString& fileName)
{
    const QString game = m_state.gGamesFolder + QLatin1Char('/') + m_state.gCurrentFolder;
    if (IsGamePacked(game)) {
        m_ui.tell(m_state.gUiText.text(259), m_state.gUiText.text(258));
        return {};
    }
    if (!IsSinglePathElement(fileName))
        return refuse(QStringLiteral("Not a file of the game folder: %1").arg(fileName));
    LaunchOutcome refusal;
    const std::optional<QString> read = readGameExecuter(&refusal);
    if (!read)
        return refusal;
    const QString& executer = *read;
    if (executer == QLatin1String("Windows") || IsOtherRunner(executer) || IsWindowsImage(executer))
        return {};
    if (m_ui.askText(m_state.gUiText.text(225), m_state.gUiText.text(224), fileName + QLatin1Char(' ')).isEmpty()) {
        m_ui.tell(m_state.gUiText.text(223), m_state.gUiText.text(114));
        return {};
    }
    DosboxRun dosbox;
    dosbox.executer = executer;
    dosbox.entriesText = fileName;
    dosbox.recordRecent = false;
    return runDosbox(dosbox);
}

LaunchOutcome LaunchDispatcher::runDosbox(const DosboxRun& run)
{
    AppState& s = m_state;
    const QString gameFolder = s.gGamesFolder + QLatin1Char('/') + s.gCurrentFolder;
    const QString dosboxFolder = ResolveCaseInsensitive(gameFolder, QStringLiteral("DosBox"));

    // The run's own settings: a chosen entry's settings file, else the game's, else the
    // defaults. A settings file must be a file of the game's DosBox folder.
    if (!run.settingsFile.isEmpty() && !IsSinglePathElement(run.settingsFile))
        return refuse(QStringLiteral("The settings file \"%1\" is not a file of the game's DosBox folder.")
                          .arg(VisibleText(run.settingsFile)));
    const QString ownSettings = ResolveCaseInsensitive(dosboxFolder, QStringLiteral("edit.conf"));
    // Anything by the name counts: a settings file that is there but cannot be read stops the run.
    const QString chosenSettings =
        run.settingsFile.isEmpty() ? QString() : ResolveCaseInsensitive(dosboxFolder, run.settingsFile);
    try {
        if (run.wholeGamesFolder)
            LoadDefaultConfIntoGrid(s);
        else if (!chosenSettings.isEmpty() && QFileInfo::exists(chosenSettings))
            LoadGameConfigIntoGrid(s, chosenSettings);
        else if (QFileInfo::exists(ownSettings))
            LoadGameConfigIntoGrid(s, ownSettings);
        else
            LoadDefaultConfIntoGrid(s);
    } catch (const FileSystemError& e) {
        return refuse(UnreadableSettingsText(s.gUiText, e));
    }
    const ConfigTable settings = s.gConfigValues;

    if (!ExecuterNames(s.gOptionSchema).contains(run.executer))
        return refuse(QStringLiteral("\"%1\" is no executer of this program.").arg(VisibleText(run.executer)));

    // A Windows image boots from the executer's own pack; without it DOSBox would only fail.
    if (IsWindowsImage(run.executer) && !FolderExists(s.paths.file(QStringLiteral("Executer/") + run.executer)))
        return refuse(IsKoreanMode(s.gUiText)
                          ? QStringLiteral("%1 팩이 설치되어 있지 않습니다.").arg(run.executer)
                          : QStringLiteral("The %1 pack is not installed.").arg(run.executer));
    const QString build = ExecuterToBuild(run.executer);
    const QString buildFolder = s.paths.file(QStringLiteral("Executer/") + build);
    const QString debugExe = buildFolder + QStringLiteral("/dosbox_debug.exe");
    const DosboxStart start =
        PlanDosboxStart(run.executer, s.gOptionSchema, settings, FileExists(debugExe), IsOldWindows(), m_ui.windowPosition());
    if (!start.ok())
        return refuse(start.error);
    const DosboxProgram program =
        ChooseDosboxProgram(buildFolder, start.programFile, NeedsOwnBuild(run.executer),
                            [](const QString& name) { return QStandardPaths::findExecutable(name); });
    if (program.program.isEmpty())
        return refuse(DosboxProgramProblemText(program.problem, run.executer, buildFolder, IsKoreanMode(s.gUiText)));

    AutoexecTail tail;
    tail.driveCounter = -1;
    if (!run.noTail) {
        tail = BuildAutoexecTail(run.executer, run.entriesText, run.dosPrompt ? TailMode::DosPrompt : TailMode::Normal,
                                 program.pathStyle);
        if (!tail.ok())
            return refuse(tail.error);
    } else {
        tail.text = QStringLiteral("\r\nM");
    }

    const DosboxTemplate conftemplate =
        LoadDosboxTemplate(s.paths.programFolder(), run.executer, s.gOptionSchema, m_installer, s.codec);
    if (!conftemplate.ok())
        return refuse(conftemplate.error);

    DosboxRunRequest request;
    request.executer = run.executer;
    request.gameFolder = s.gCurrentFolder;
    request.gamesFolder = s.gGamesFolder;
    request.programFolder = s.paths.programFolder();
    request.exportFolder = s.gExportFolder;
    request.title = StripTitleTags(s.gCurrentTitle, s.gUiText);
    request.dosboxFolderName = GetLastPathPart(dosboxFolder);
    request.cdFolderName = GetLastPathPart(ResolveCaseInsensitive(dosboxFolder, QStringLiteral("CD")));
    request.mountGamesFolder = run.wholeGamesFolder;
    request.ipxOn = run.ipxOn;
    request.ipxServer = run.ipxServer;
    request.driveCounter = tail.driveCounter;
    request.numLockOn = false;
    // Every game's CD state comes from its own CD.conf.
    const CdSettings cd = run.wholeGamesFolder ? CdSettings{} : LoadCdConf(gameFolder, s.codec);
    const DosboxConfResult conf = BuildDosboxConf(conftemplate.text, s.gOptionSchema, settings, cd, request, program.pathStyle);
    if (!conf.ok())
        return refuse(conf.error);
    // Image mode without an image mounts no CD; the user hears of it before the game starts.
    if (LacksCdImages(cd))
        m_ui.tell(s.gUiText.text(1), NoCdImageText(s.gUiText, CdImageNeed::Start));
    if (!conf.warnings.isEmpty())
        m_ui.tell(s.gUiText.text(1), conf.warnings.join(QStringLiteral("\r\n")));

    // Everything is checked: from here on the run writes its files.
    if (run.rememberIpxServer) {
        try {
            WriteAnsiFile(run.ipxServer + QStringLiteral("\r\n"), s.paths.file(QStringLiteral("IP.cfg")), s.codec);
        } catch (const FileSystemError& e) {
            return refuse(e.message());
        }
    }
    if (!QDir().mkpath(buildFolder))
        return refuse(QStringLiteral("Cannot create %1").arg(buildFolder));
    const QString text = conf.text + tail.text + QStringLiteral("\r\n");
    const QString configPath = buildFolder + QStringLiteral("/dosbox.conf");
    QString error;
    if (!SaveFileAtomically(configPath, DosboxConfBytes(text, program.pathStyle, s.codec), &error))
        return refuse(error);
    if (conf.glideOn) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        try {
            WriteGlideIni(buildFolder, s.gOptionSchema, settings, screen ? screen->size() : QSize(1024, 768), s.codec);
        } catch (const FileSystemError& e) {
            m_ui.tell(s.gUiText.text(1), e.message());
        }
    }

    if (!m_starter.startDetached(program.program, program.leadingArgs + start.arguments, buildFolder, start.environment))
        return refuse(QStringLiteral("%1 could not be started.").arg(program.program));
    if (run.recordRecent)
        AddRecentGame(s.gRecentGames, s.gCurrentFolder, StripTitleTags(s.gCurrentTitle, s.gUiText));
    return LaunchOutcome{LaunchOutcome::Status::Started, {}, configPath};
}
