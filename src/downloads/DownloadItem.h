#pragma once

#include <QList>
#include <QString>

// One file of a download list: where it comes from, the name it gets in the download
// folder `temp`, the size it must have (0: unknown) and how often the queue started it.
struct DownloadItem {
    QString URL;
    QString FileName;
    qint64 Size = 0;
    int Attempts = 0;

    bool operator==(const DownloadItem&) const = default;
};

using DownloadList = QList<DownloadItem>;
