/*
 * Turns a helper's output line into a row state, and a row state into the text shown for it in
 * Korean or English. The queue calls RowStatusOfHelperLine on every helper line and emits its
 * result as the row's status.
 */
#include "downloads/DownloadRowStatus.h"

#include "core/BuiltInTexts.h"

#include <QStringList>

std::optional<DownloadRowStatus> RowStatusOfHelperLine(const QString& line)
{
    // SectionSkipEmpty lets leading or doubled spaces through, so "  completed 10" still reads as
    // completed.
    const QString event = line.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    if (event == QStringLiteral("completed"))
        return DownloadRowStatus{DownloadRowState::Completed};
    if (event == QStringLiteral("failed")) {
        // For "failed 404 Not Found", rest is "404 Not Found", which gives status 404 and reason
        // "Not Found". A missing or non-numeric status gives 0.
        const QString rest = line.trimmed().mid(event.size()).trimmed();
        return DownloadRowStatus{DownloadRowState::Failed, rest.section(QLatin1Char(' '), 0, 0).toInt(),
                                 rest.section(QLatin1Char(' '), 1)};
    }
    if (event != QStringLiteral("status"))
        return std::nullopt;
    // Any other word after "status" gives nothing.
    const QString word = line.section(QLatin1Char(' '), 1, 1, QString::SectionSkipEmpty);
    if (word == QStringLiteral("preparing"))
        return DownloadRowStatus{DownloadRowState::Preparing};
    if (word == QStringLiteral("downloading"))
        return DownloadRowStatus{DownloadRowState::Downloading};
    if (word == QStringLiteral("cancelled"))
        return DownloadRowStatus{DownloadRowState::Cancelled};
    return std::nullopt;
}

QString DownloadRowStatusText(const DownloadRowStatus& status, bool korean)
{
    const auto text = [korean](BuiltIn id) { return BuiltInText(id, korean); };
    switch (status.state) {
    case DownloadRowState::Preparing: return text(BuiltIn::DownloadPreparing);
    case DownloadRowState::Downloading: return text(BuiltIn::DownloadRunning);
    case DownloadRowState::Cancelled: return text(BuiltIn::DownloadCancelled);
    case DownloadRowState::Completed: return text(BuiltIn::DownloadCompleted);
    case DownloadRowState::Stopping: return text(BuiltIn::DownloadStopping);
    case DownloadRowState::Failed: {
        const QString code = QString::number(status.httpStatus);
        // The helper's reason comes untranslated, so Korean text shows the status code alone.
        const bool withReason = !korean && !status.reason.isEmpty();
        return text(BuiltIn::DownloadFailed).arg(withReason ? code + QLatin1Char(' ') + status.reason : code);
    }
    }
    // Reached only for a value outside the enum's named states.
    return {};
}
