#pragma once

#include "downloads/DownloadItem.h"
#include "platform/ProcessRunner.h"

#include <QString>
#include <QStringList>
#include <optional>

class AppPaths;
struct VerbResult;

// The program started as a helper for one file of a download list. Its command text is
// "<verb>||<slot>||<address>||<file name>||<absolute temp folder>"; it writes
// "<temp>/<name>.part" from empty, renames it to "<temp>/<name>" once it is whole, and tells
// how it goes on standard output, one UTF-8 line per event:
//   status <word>                   preparing, downloading, cancelled
//   size <bytes|-1>                 the length the server announced (-1: none)
//   progress <got> <total|-1> <bytes/s>
//   completed <bytes>               the file is in place with this many bytes
//   failed <http status|0> <reason>
// "cancel" on standard input (any case), or standard input closing, stops it. A stop, a
// failure or a stall leaves no file of either name behind.
enum class DownloadMode {
    Inet,  // "downloadbarinet": a file whose length the server does not announce fails
    Async, // "downloadbarasync": a file without announced length ends with its connection
};

enum DownloadHelperExit {
    kDownloadDone = 0,
    kDownloadFailed = 1,
    kDownloadCancelled = 2,
    kDownloadBadArguments = 3,
};

QString DownloadVerb(DownloadMode mode); // "downloadbarinet" / "downloadbarasync"

// The helper's run; `arguments` are the pieces after the verb.
VerbResult RunDownloadHelper(const AppPaths& paths, DownloadMode mode, const QStringList& arguments);

// How the queue starts the helper of `item` in `slot`: the program itself with its command
// text as one argument, in the program folder. Nothing when an argument could not travel
// (a name holding "||" or a line break is refused by the parsers before this).
std::optional<ProcessRequest> DownloadHelperRequest(const QString& programFile, const QString& programFolder,
                                                    DownloadMode mode, int slot, const DownloadItem& item,
                                                    const QString& tempFolder);
