/*
 * Runs the launch commands: each public Run method goes through alone, which refuses a second
 * launch while one is under way, then gathers what the run needs into a RunRequest: the game
 * folder's listing (after an offer to unpack a packed game), its settings and defaults, and the
 * chosen start entry and executer. start lets PrepareRun refuse or ready the run, asks the runner
 * picked by the executer (the DOSBox runner or the other runner) for a plan, and executes the plan
 * through the services. Refusals are shown in message boxes and come back as Refused outcomes; an
 * empty outcome means nothing was run.
 */
#include "launch/LaunchDispatcher.h"

#include "archives/GamePacking.h"
#include "core/BuiltInTexts.h"
#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "core/GameFolderPath.h"
#include "core/IpxServerFile.h"
#include "core/UiTextIds.h"
#include "core/UiTextLoader.h"
#include "launch/ConfLineChecks.h"
#include "launch/EmulatorRunInput.h"
#include "launch/RunPreparation.h"
#include "launch/WindowsGameRun.h"
#include "library/AppState.h"
#include "library/TitleTags.h"
#include "platform/CaseInsensitiveLookup.h"
#include "platform/FileNames.h"

#include <QRandomGenerator>
#include <QScopeGuard>
#include <algorithm>

// Builds its own Windows program runner, registry writer and timer parent; m_services holds raw
// pointers to them, so they must live as long as the dispatcher does.
LaunchDispatcher::LaunchDispatcher(AppState& state, LaunchUi& ui, Prompter& prompter, ProgramStarter& starter,
                                   ExecuterInstaller& installer)
    : m_state(state), m_ui(ui), m_prompter(prompter), m_starter(starter), m_installer(installer), m_dosbox(state),
      m_other(state), m_ownWindows(MakeWindowsProgramRunner(state.codec.codePage())),
      m_ownRegistry(MakeRegistryWriter(*state.processRunner, *m_ownWindows)), m_timers(std::make_unique<QObject>()),
      m_services{ui, prompter, starter, &state.gUiText, m_ownWindows.get(), m_ownRegistry.get(), TimersOf(*m_timers)}
{
}

// Uses the caller's Windows services and schedule in place of owned ones; the owned members stay
// empty.
LaunchDispatcher::LaunchDispatcher(AppState& state, LaunchUi& ui, Prompter& prompter, ProgramStarter& starter,
                                   ExecuterInstaller& installer, WindowsServices windows)
    : m_state(state), m_ui(ui), m_prompter(prompter), m_starter(starter), m_installer(installer), m_dosbox(state),
      m_other(state),
      m_services{ui, prompter, starter, &state.gUiText, &windows.windows, &windows.registry, std::move(windows.schedule)}
{
}

LaunchDispatcher::~LaunchDispatcher() = default;

EmulatorRunner& LaunchDispatcher::runnerFor(const ExecuterInfo& executer)
{
    // Any executer not running on DOSBox goes to the other runner.
    if (executer.runsOnDosbox())
        return m_dosbox;
    return m_other;
}

LaunchOutcome LaunchDispatcher::start(EmulatorRunner& runner, RunRequest request, bool recordRecent)
{
    const QString title = m_state.gUiText.text(kTextProgramTitle);
    // A refusal from the preparation is itself a plan and is executed, so it is shown; the runner
    // is then never asked for a plan.
    if (const std::optional<RunPlan> refusal = PrepareRun(m_state, m_ui, m_installer, runner, request))
        return ExecuteRunPlan(*refusal, m_services, title);
    const RunPlan plan = runner.plan(request);
    const LaunchOutcome outcome = ExecuteRunPlan(plan, m_services, title);
    // The window's buttons then look for this run's window, not for an earlier launch's.
    if (outcome.started() && !plan.window.place)
        m_ui.startedWithoutPlacement();
    // The game this launch began with, whatever is current once it started.
    if (outcome.started() && recordRecent)
        AddRecentGame(m_state.gRecentGames, request.gameFolder, request.gameTitle);
    return outcome;
}

LaunchOutcome LaunchDispatcher::alone(const std::function<LaunchOutcome()>& launch)
{
    // A launch waiting for a pack or the registry takes input meanwhile; a second one would
    // write the emulator's registry values (or files) under the first before it started.
    // Its refusal is a box not waited for: one waited for would hold the first launch's wait
    // (the second was asked for inside it) until the user closed the box.
    if (m_launching)
        return refuse(BuiltInText(BuiltIn::LaunchUnderWay, m_state.gUiText), false);
    m_launching = true;
    // The flag is cleared however the launch ends, a thrown exception included.
    const auto done = qScopeGuard([this] { m_launching = false; });
    return launch();
}

LaunchOutcome LaunchDispatcher::refuse(const QString& message, bool waited)
{
    const QString title = m_state.gUiText.text(kTextProgramTitle);
    // A waited box holds the caller until it is closed; a told one does not.
    if (waited)
        m_prompter.inform(title, message);
    else
        m_prompter.tell(title, message);
    return LaunchOutcome{LaunchOutcome::Status::Refused, message, {}};
}

std::optional<RunSettings> LaunchDispatcher::readGameSettings(const QString& folder, ConfigTable* defaults,
                                                              LaunchOutcome* refusal)
{
    // The defaults are filled before the game's settings; a file-system error from either gives a
    // shown refusal and no settings.
    try {
        *defaults = LoadRunDefaults(m_state);
        return LoadRunSettings(m_state, *defaults, folder);
    } catch (const FileSystemError& e) {
        *refusal = refuse(UnreadableSettingsText(m_state.gUiText, e));
        return std::nullopt;
    }
}

bool LaunchDispatcher::offerUnpack(const QString& folder, QStringList* gameFiles)
{
    // One listing serves the packed test and the run: a large game folder costs one pass.
    const QString game = GameFolderPath(m_state.gGamesFolder, folder);
    *gameFiles = ListFileNames(game);
    // The store archive's name is compared without letter case.
    const bool packed = std::any_of(gameFiles->cbegin(), gameFiles->cend(), [](const QString& name) {
        return name.compare(kStoreArchive, Qt::CaseInsensitive) == 0;
    });
    if (!packed)
        return true;
    // Declining, or an unpack that fails, stops the launch.
    if (!m_prompter.confirm(m_state.gUiText.text(kTextPackedGame), m_state.gUiText.text(kTextUnpackFirst)))
        return false;
    if (!m_ui.unpackGame(folder))
        return false;
    *gameFiles = ListFileNames(game); // the unpacked files are new
    return true;
}

LaunchDispatcher::Choice LaunchDispatcher::chooseStart(const QStringList& startEntries, const QString& gameExecuter)
{
    Choice choice;
    choice.executer = gameExecuter;
    const StartPlan plan = ParseStartEntries(startEntries, gameExecuter);
    // Without a menu the entries text is taken as parsed, with the game's own executer and no
    // settings file.
    if (!plan.menu) {
        choice.entriesText = plan.entriesText;
        return choice;
    }
    QStringList titles;
    for (const ChooserEntry& entry : plan.entries)
        titles << entry.Title;
    // The entry is taken by its position: two entries of the same title stay apart.
    const int chosen = m_ui.choose(titles);
    // A negative answer, one out of range, or an entry with an empty title all count as
    // cancelling.
    if (chosen < 0 || chosen >= plan.entries.size() || plan.entries[chosen].Title.isEmpty()) {
        choice.cancelled = true;
        return choice;
    }
    const ChooserEntry& entry = plan.entries[chosen];
    choice.entriesText = entry.Commands;
    choice.executer = entry.Executer;
    choice.settingsFile = entry.SettingsFile;
    return choice;
}

LaunchOutcome LaunchDispatcher::RunCurrentGame(const QStringList& startEntries)
{
    // Each Run method differs only in the kind it hands to run.
    return alone([&] { return run(startEntries, Kind::Normal); });
}

LaunchOutcome LaunchDispatcher::RunInDosMode(const QStringList& startEntries)
{
    return alone([&] { return run(startEntries, Kind::DosPrompt); });
}

LaunchOutcome LaunchDispatcher::RunAsIpxServer(const QStringList& startEntries)
{
    return alone([&] { return run(startEntries, Kind::IpxServer); });
}

LaunchOutcome LaunchDispatcher::RunAsIpxClient(const QStringList& startEntries)
{
    return alone([&] { return run(startEntries, Kind::IpxClient); });
}

LaunchOutcome LaunchDispatcher::run(const QStringList& startEntries, Kind kind)
{
    const QString folder = m_state.gCurrentFolder;
    // No current game, or one without a record, runs nothing.
    if (folder.isEmpty() || !m_state.gGameRecords.find(folder))
        return {};
    const QString gameTitle = PlainTitleOf(m_state, folder);
    QStringList gameFiles;
    if (!offerUnpack(folder, &gameFiles))
        return {};
    LaunchOutcome refusal;
    ConfigTable defaults;
    std::optional<RunSettings> gameSettings = readGameSettings(folder, &defaults, &refusal);
    if (!gameSettings)
        return refusal;
    const Choice choice = chooseStart(startEntries, gameSettings->executer);
    if (choice.cancelled)
        return {};

    // The executer is looked up once; the runner and its plan take it from here.
    const ExecuterInfo executer = LookUpExecuter(choice.executer);
    EmulatorRunner& runner = runnerFor(executer);
    // The DOS prompt and network play are DOSBox's own.
    if (kind != Kind::Normal && !executer.runsOnDosbox())
        return {};
    // A runner that needs start entries but was given none (the DOS prompt needs none) shows the
    // entries page and offers the DOS prompt instead; that rerun stays inside the same alone call.
    if (runner.needsStartEntries(executer) && choice.entriesText.isEmpty() && kind != Kind::DosPrompt) {
        m_ui.showStartEntriesPage();
        const bool network = kind == Kind::IpxServer || kind == Kind::IpxClient;
        const QString question = network ? m_state.gUiText.text(kTextNetworkNoEntries) + QStringLiteral("\r\n\r\n")
                                               + m_state.gUiText.text(kTextNetworkAddProgram) + QStringLiteral("\r\n\r\n")
                                               + m_state.gUiText.text(kTextNetworkOpenPrompt)
                                         : m_state.gUiText.text(kTextNoStartEntry) + QStringLiteral("\r\n\r\n")
                                               + m_state.gUiText.text(kTextAddStartEntry) + QStringLiteral("\r\n\r\n")
                                               + m_state.gUiText.text(kTextOpenPromptNow);
        if (m_prompter.confirm(m_state.gUiText.text(network ? kTextIpxNetworkPlay : kTextStartGame), question))
            return run(startEntries, Kind::DosPrompt);
        return {};
    }

    RunRequest request;
    request.gameFolder = folder;
    request.gameTitle = gameTitle;
    request.executer = executer;
    request.entriesText = choice.entriesText;
    request.settingsFile = choice.settingsFile;
    request.settings = std::move(gameSettings);
    request.defaults = std::move(defaults);
    request.gameFiles = gameFiles;
    request.dosPrompt = kind == Kind::DosPrompt;
    request.ipxOn = kind == Kind::IpxServer || kind == Kind::IpxClient;
    // The client asks for the server, offering the last one used; an empty or cancelled answer
    // stops, and one that does not parse is refused with the parser's reason.
    if (kind == Kind::IpxClient) {
        const QString last = ReadLastIpxServer(m_state.paths, m_state.codec);
        const QString address =
            m_prompter.askText(m_state.gUiText.text(kTextIpxClient), m_state.gUiText.text(kTextEnterIpxServer), last)
                .value_or(QString())
                .trimmed();
        if (address.isEmpty())
            return {};
        QString why;
        if (!ParseIpxAddress(address, &why, IsKoreanMode(m_state.gUiText)))
            return refuse(why);
        request.ipxServer = address;
        request.rememberIpxServer = true;
    }
    return start(runner, std::move(request), true);
}

LaunchOutcome LaunchDispatcher::RunAllGamesInDosMode()
{
    return alone([this] { return runAllGamesInDosMode(); });
}

// Always the DOSBox runner, not recorded as a recent game, with no tail.
LaunchOutcome LaunchDispatcher::runAllGamesInDosMode()
{
    // The whole games folder becomes drive C:, so it must be there.
    if (!FolderExists(m_state.gGamesFolder))
        return {};
    LaunchOutcome refusal;
    ConfigTable defaults;
    RunRequest request;
    request.gameFolder = m_state.gCurrentFolder;
    request.gameTitle = PlainTitleOf(m_state, request.gameFolder);
    const std::optional<RunSettings> gameSettings = readGameSettings(request.gameFolder, &defaults, &refusal);
    if (!gameSettings)
        return refusal;
    // The DOS prompt is DOSBox's whatever the current game runs on.
    request.executer = LookUpExecuter(gameSettings->executer);
    request.wholeGamesFolder = true;
    request.defaults = std::move(defaults);
    request.noTail = true;
    return start(m_dosbox, std::move(request), false);
}

LaunchOutcome LaunchDispatcher::RunRandomGame(const std::function<QStringList(const QString& folder)>& takeAndShow,
                                              const std::function<int(int count)>& pick)
{
    return alone([&]() -> LaunchOutcome {
        const int count = m_state.gGameRecords.size();
        if (count == 0 || !takeAndShow)
            return {};
        // An injected pick is clamped into range: 7 for a count of 5 becomes 4.
        const int index =
            std::clamp(pick ? pick(count) : static_cast<int>(QRandomGenerator::global()->bounded(count)), 0, count - 1);
        const QStringList startEntries = takeAndShow(m_state.gGameRecords.at(index).record.Folder);
        // run is called directly: RunCurrentGame would be refused here, as this launch already
        // holds the flag.
        return run(startEntries, Kind::Normal);
    });
}

LaunchOutcome LaunchDispatcher::RunSelectedExe(const QString& fileName)
{
    return alone([&] { return runSelectedExe(fileName); });
}

LaunchOutcome LaunchDispatcher::runSelectedExe(const QString& fileName)
{
    const QString folder = m_state.gCurrentFolder;
    const QString game = GameFolderPath(m_state.gGamesFolder, folder);
    // A packed game is only told to be unpacked, not offered the unpack as run does.
    if (IsGamePacked(game)) {
        m_prompter.inform(m_state.gUiText.text(kTextPackedGame), m_state.gUiText.text(kTextUnpackFirst));
        return {};
    }
    // A name of the game folder's list: it must not lead out of the folder on either road.
    if (!IsSinglePathElement(fileName) || EntryInsideGame(fileName).isEmpty())
        return refuse(BuiltInText(BuiltIn::NotAGameFile, m_state.gUiText).arg(VisibleText(fileName)));
    LaunchOutcome refusal;
    ConfigTable defaults;
    std::optional<RunSettings> gameSettings = readGameSettings(folder, &defaults, &refusal);
    if (!gameSettings)
        return refusal;
    const ExecuterInfo executer = LookUpExecuter(gameSettings->executer);
    EmulatorRunner& runner = runnerFor(executer);
    // A runner that cannot run any program of the folder runs nothing.
    if (!runner.runsAnyProgram(executer))
        return {};
    RunRequest request;
    request.gameFolder = folder;
    request.gameTitle = PlainTitleOf(m_state, folder);
    request.executer = executer;
    request.entriesText = fileName;
    request.pickedFile = true;
    request.settings = std::move(gameSettings);
    request.defaults = std::move(defaults);
    // A Windows game's program is opened as it is; a DOSBox run is confirmed first.
    if (executer.family == ExecuterFamily::NativeWindows)
        return start(runner, std::move(request), false);
    // Cancel is an empty answer.
    if (m_prompter
            .askText(m_state.gUiText.text(kTextRunFile), m_state.gUiText.text(kTextRunFileQuestion),
                     fileName + QLatin1Char(' '))
            .value_or(QString())
            .isEmpty()) {
        m_prompter.inform(m_state.gUiText.text(kTextRunCancelled), m_state.gUiText.text(kTextNothingEnteredNotRun));
        return {};
    }
    return start(runner, std::move(request), false);
}
