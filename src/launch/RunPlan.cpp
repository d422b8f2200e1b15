#include "launch/RunPlan.h"

#include "core/BuiltInTexts.h"
#include "core/FileSystemError.h"
#include "core/UiTextLoader.h"
#include "platform/AtomicSave.h"

#include <QDir>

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

QString UnavailableRunner::notHere(const QString& executer) const
{
    return BuiltInText(BuiltIn::CannotStartHereYet, m_texts).arg(executer);
}

RunPlan UnavailableRunner::plan(const RunRequest& request)
{
    RunPlan plan;
    plan.status = RunPlan::Status::NotHere;
    plan.message = notHere(request.executer);
    return plan;
}

LaunchOutcome ExecuteRunPlan(const RunPlan& plan, LaunchUi& ui, ProgramStarter& starter, const QString& title,
                             bool korean)
{
    const auto refuse = [&](const QString& message) {
        ui.tell(title, message);
        return LaunchOutcome{LaunchOutcome::Status::Refused, message, {}};
    };
    switch (plan.status) {
    case RunPlan::Status::Refused:
        return refuse(plan.message);
    case RunPlan::Status::NotHere:
        return LaunchOutcome{LaunchOutcome::Status::OtherRunner, plan.message, {}};
    case RunPlan::Status::Start:
        break;
    }
    // No runner asks for these yet; the registry writer and the window placer come with one.
    Q_ASSERT(plan.registryValues.isEmpty() && !plan.window.place);

    for (const QString& notice : plan.notices)
        ui.tell(title, notice);
    // Everything is checked: from here on the run writes its files.
    for (const PlannedFile& file : plan.files) {
        if (!file.folderToCreate.isEmpty() && !QDir().mkpath(file.folderToCreate))
            return refuse(BuiltInText(BuiltIn::CannotCreate, korean).arg(file.folderToCreate));
        QString error;
        if (SaveFileAtomically(file.path, file.bytes, &error))
            continue;
        const QString message = file.namedFailure ? BuiltInText(BuiltIn::CannotWrite, korean).arg(file.path, error) : error;
        if (file.required)
            return refuse(message);
        ui.tell(title, message);
    }
    if (!starter.startDetached(plan.program, plan.arguments, plan.workingFolder, plan.environment))
        return refuse(BuiltInText(BuiltIn::NotStarted, korean).arg(plan.program));
    return LaunchOutcome{LaunchOutcome::Status::Started, {}, plan.configPath};
}
