/*
 * Carries out the plans the runners build, and holds the helpers that word its refusals and find
 * paths a Windows program could not open. ExecuteRunPlan keeps a fixed order. A cancelled or
 * refused plan stops at once. Next, every path is checked and each Windows start is turned into a
 * host command. Only then are folders, files and registry values written; last, the programs start
 * and the window placement is armed. The short overload runs the same executor with no texts,
 * Windows runner, registry or timer.
 */
#include "launch/RunPlan.h"

#include "core/BuiltInTexts.h"
#include "core/FileSystemError.h"
#include "core/UiTextIds.h"
#include "core/UiTextLoader.h"
#include "launch/ConfLineChecks.h"
#include "launch/HostPaths.h"
#include "library/GameFolderNames.h"
#include "platform/AtomicSave.h"
#include "platform/WindowPlacer.h"

#include <QDir>
#include <QPointer>
#include <QTimer>
#include <QUuid>

QString UnreadableSettingsText(const UiTextTable& texts, const FileSystemError& error)
{
    return BuiltInText(BuiltIn::SettingsNotLoaded, texts) + QStringLiteral("\r\n\r\n") + error.message();
}

RunPlan RunPlan::refused(const QString& why)
{
    RunPlan plan;
    plan.status = Status::Refused;
    plan.message = why;
    return plan;
}

std::function<void(int ms, std::function<void()> later)> TimersOf(QObject& context)
{
    // The QPointer turns a destroyed context into a call that does nothing, and singleShot with
    // the context as receiver drops a timer still pending when the context goes.
    QPointer<QObject> owner(&context);
    return [owner](int ms, std::function<void()> later) {
        if (owner)
            QTimer::singleShot(ms, owner.data(), std::move(later));
    };
}

QString WindowsStartProblemText(WindowsStartProblem problem, const WindowsStart& start, const UiTextTable& texts)
{
    const QString file = QDir::toNativeSeparators(start.file);
    switch (problem) {
    case WindowsStartProblem::None: return {};
    case WindowsStartProblem::ProgramMissing: return texts.text(kTextWindowsProgramMissing, file);
    case WindowsStartProblem::NoWine: return texts.text(kTextNoWine, QStringLiteral("wine, wine64"));
    case WindowsStartProblem::No32BitWine: return texts.text(kTextNo32BitWine, file, QStringLiteral("wine32:i386"));
    case WindowsStartProblem::BadParameters: return texts.text(kTextUnsafeName, VisibleText(start.parameters));
    }
    // Reached only for a value outside the enum's named cases.
    return {};
}

namespace {

std::optional<UnopenablePath> FindUnopenable(const WindowsStart& start)
{
    // The file and working folder are checked as plain paths; arguments are checked only for a
    // direct start, through the spelt variant.
    for (const QString& path : {start.file, start.workingFolder}) {
        if (const WindowsNameAtFault name = WindowsNameFaultIn(path); name.fault != WindowsNameFault::None)
            return UnopenablePath{path, name};
    }
    if (start.form == WindowsStart::Form::Direct) {
        for (const QString& argument : start.arguments) {
            if (const WindowsNameAtFault name = WindowsNameFaultInSpelt(argument); name.fault != WindowsNameFault::None)
                return UnopenablePath{argument, name};
        }
    }
    return std::nullopt;
}

} // namespace

QString UnopenableWindowsPath(const WindowsStart& start)
{
    const std::optional<UnopenablePath> unopenable = FindUnopenable(start);
    return unopenable ? unopenable->path : QString();
}

std::optional<UnopenablePath> FindUnopenablePath(const RunPlan& plan)
{
    for (const PlannedStart& planned : plan.windowsStarts) {
        if (std::optional<UnopenablePath> unopenable = FindUnopenable(planned.start))
            return unopenable;
    }
    for (const QString& path : plan.windowsPaths) {
        if (const WindowsNameAtFault name = WindowsNameFaultIn(path); name.fault != WindowsNameFault::None)
            return UnopenablePath{path, name};
    }
    return std::nullopt;
}

QString UnopenablePathText(const UnopenablePath& unopenable, bool korean)
{
    return BuiltInText(BuiltIn::WindowsCannotOpenPath, korean)
        .arg(VisibleText(QDir::toNativeSeparators(unopenable.path)),
             WindowsNameFaultText(unopenable.name.fault, VisibleText(unopenable.name.name), korean));
}

LaunchOutcome ExecuteRunPlan(const RunPlan& plan, LaunchUi& ui, Prompter& prompter, ProgramStarter& starter,
                             const QString& title, bool korean)
{
    // With no Windows runner, texts or registry, a plan with Windows starts is refused as not
    // started, and one with registry values as not written; with no schedule, later starts would
    // run at once.
    return ExecuteRunPlan(plan, RunServices{ui, prompter, starter, nullptr, nullptr, nullptr, {}, korean}, title);
}

LaunchOutcome ExecuteRunPlan(const RunPlan& plan, const RunServices& services, const QString& title)
{
    LaunchUi& ui = services.ui;
    Prompter& prompter = services.prompter;
    // `texts` decides the edition when given; `korean` is used only without it.
    const bool korean = services.texts ? IsKoreanMode(*services.texts) : services.korean;
    const auto refuse = [&](const QString& message) {
        // An empty message refuses without a dialog, as for a refusal after the installer already
        // told the user.
        if (!message.isEmpty())
            prompter.inform(title, message);
        return LaunchOutcome{LaunchOutcome::Status::Refused, message, {}};
    };
    // A cancelled plan tells nothing and returns a default outcome.
    if (plan.status == RunPlan::Status::Cancelled)
        return {};
    if (plan.status == RunPlan::Status::Refused)
        return refuse(plan.message);
    // A run whose window is placed marks its programs, which hand the mark on to theirs (an
    // emulator a launcher starts): the placement then takes a window of theirs only.
    WindowToPlace window = plan.window;
    QList<QPair<QString, QString>> environment = plan.environment;
    if (window.place) {
        // A fresh UUID for each run, so a placement never takes the window of an earlier run's
        // programs.
        window.launchMark = QUuid::createUuid().toString(QUuid::WithoutBraces);
        environment << qMakePair(QString::fromLatin1(kLaunchMarkVariable), window.launchMark);
    }
    // Nothing is written for a run whose programs cannot start here. A Windows program
    // handed a path it cannot open fails on its own, often without a word: that is checked
    // first, before Wine is, and also for a run whose files are written with nothing to start.
    if (const std::optional<UnopenablePath> unopenable = FindUnopenablePath(plan))
        return refuse(UnopenablePathText(*unopenable, korean));
    QList<HostCommand> commands;
    // Only Start plans have their programs checked; notices are told only for them, so a
    // NothingToRun plan's notices are never shown.
    if (plan.status == RunPlan::Status::Start) {
        for (const PlannedStart& planned : plan.windowsStarts) {
            // Checked inside the loop: a plan with no Windows starts needs neither.
            if (!services.windows || !services.texts)
                return refuse(BuiltInText(BuiltIn::NotStarted, korean).arg(planned.start.file));
            const WindowsStartProblem problem = services.windows->problem(planned.start);
            if (problem != WindowsStartProblem::None)
                return refuse(WindowsStartProblemText(problem, planned.start, *services.texts));
            HostCommand command = services.windows->command(planned.start);
            // The plan's environment, launch mark included, is added to each host command.
            command.environment << environment;
            commands << command;
        }
        for (const QString& notice : plan.notices)
            prompter.inform(title, notice);
    }

    // Everything is checked: from here on the run writes its folders, files and values.
    for (const QString& folder : plan.foldersToCreate) {
        if (!QDir().mkpath(folder))
            return refuse(BuiltInText(BuiltIn::CannotCreate, korean).arg(folder));
    }
    for (const PlannedFile& file : plan.files) {
        if (!file.folderToCreate.isEmpty() && !QDir().mkpath(file.folderToCreate))
            return refuse(BuiltInText(BuiltIn::CannotCreate, korean).arg(file.folderToCreate));
        QString error;
        if (SaveFileAtomically(file.path, file.bytes, &error))
            continue;
        const QString message = file.namedFailure ? BuiltInText(BuiltIn::CannotWrite, korean).arg(file.path, error) : error;
        // A failure of a file that is not required is told, and the loop goes on to the next file;
        // files already written stay.
        if (file.required)
            return refuse(message);
        prompter.inform(title, message);
    }
    if (!plan.registryValues.isEmpty()) {
        const QString notWritten = BuiltInText(BuiltIn::RegistryNotWritten, korean);
        if (!services.registry)
            return refuse(notWritten);
        if (const QString error = services.registry->write(plan.registryValues); !error.isEmpty())
            return refuse(notWritten + QStringLiteral("\r\n\r\n") + error);
    }
    // Reached only after the files and registry values are written, as NothingToRun requires; an
    // empty message ends it silently.
    if (plan.status == RunPlan::Status::NothingToRun)
        return refuse(plan.message);

    qint64 pid = 0;
    if (commands.isEmpty()) {
        // With no Windows commands, the plan's own program is started, with the environment that
        // carries the launch mark; a pid of 0 is taken as a failed start.
        pid = services.starter.startDetached(plan.program, plan.arguments, plan.workingFolder, environment);
        if (pid == 0)
            return refuse(BuiltInText(BuiltIn::NotStarted, korean).arg(plan.program));
    } else {
        pid = services.starter.startDetached(commands[0].program, commands[0].arguments, commands[0].workingFolder,
                                             commands[0].environment);
        // Only the first start decides the run; its pid is the one the window placement is armed
        // with.
        if (pid == 0)
            return refuse(BuiltInText(BuiltIn::NotStarted, korean).arg(plan.windowsStarts[0].start.file));
        // Later starts follow by a timer; the run began with the first, so their failure is not looked at.
        ProgramStarter& starter = services.starter;
        // Each later start is scheduled from this moment with its own afterMs, so every delay
        // counts from the first start: afterMs 500 on the second start runs it about 500 ms after
        // the first.
        for (qsizetype i = 1; i < commands.size(); ++i) {
            const HostCommand command = commands[i];
            // The command is copied into the closure so it survives the loop; the starter is held
            // by reference and must outlive any pending timer.
            const auto startIt = [&starter, command] {
                starter.startDetached(command.program, command.arguments, command.workingFolder, command.environment);
            };
            if (services.schedule)
                services.schedule(plan.windowsStarts[i].afterMs, startIt);
            else
                startIt();
        }
    }
    if (window.place)
        ui.armWindowPlacement(pid, window);
    // configPath goes back in the outcome, naming the configuration the emulator reads.
    return LaunchOutcome{LaunchOutcome::Status::Started, {}, plan.configPath};
}
