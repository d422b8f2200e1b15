#pragma once

#include <QString>

#include <optional>

// What a row of the download queue is doing, as a value: the helper's status words are its
// protocol (DownloadHelper.h), the row's text comes from this in the edition's language.
enum class DownloadRowState {
    Preparing,
    Downloading,
    Cancelled,
    Completed,
    Failed,
    Stopping, // the queue told the helper to stop
};

struct DownloadRowStatus {
    DownloadRowState state = DownloadRowState::Preparing;
    int httpStatus = 0; // Failed: the HTTP status, 0 without one
    QString reason;     // Failed: the helper's own reason, the network layer's English

    bool operator==(const DownloadRowStatus&) const = default;
};

// The row's status a helper's line tells ("status <word>", "completed <bytes>", "failed
// <http status> <reason>"); nothing for the other lines and for words it does not know.
std::optional<DownloadRowStatus> RowStatusOfHelperLine(const QString& line);

// The row's status in Korean or English. A Korean failure tells only its HTTP status; an
// English one the helper's reason after it.
QString DownloadRowStatusText(const DownloadRowStatus& status, bool korean);
