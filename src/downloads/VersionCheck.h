#pragma once

#include "downloads/PageFetch.h"
#include "platform/AppPaths.h"

#include <QDate>
#include <QStringList>
#include <QUrl>
#include <functional>

// The answer to "a new version is available".
enum class UpdateAnswer { Yes, No, Cancel };

// What the version check needs; every side effect is a function so tests inject them.
struct VersionCheckContext {
    AppPaths paths;
    QString ownStamp;       // the program's own version stamp (kVersionStamp)
    QString mirrorTemplate; // network/mirror: folder address of Ver.txt, "<n>" = mirror number
    int mirrorCount = 1;    // network/mirrors
    // Fetches a file and hands the result to `answer` once, later or at once.
    std::function<void(const QUrl& url, std::function<void(const FetchResult&)> answer)> fetch;
    std::function<int(int count)> drawMirror; // 1..count
    // Asked with both stamps in their display form (19.03.09.29).
    std::function<UpdateAnswer(const QString& ownStamp, const QString& siteStamp)> ask;
    std::function<void(const QUrl& page)> openPage;
};

// The context from Kelvorunda.ini: the real fetch by signals (its requests belong to
// `owner` and end with it), a random mirror; `ask` and `openPage` are the caller's.
VersionCheckContext MakeVersionCheckContext(const AppPaths& paths, const QString& ownStamp, QObject* owner);

// "19030929" -> "19.03.09.29"; any other text as it is.
QString VersionStampDisplay(const QString& stamp);
// True when `candidate` is a later stamp than `than`: both trimmed, digits of one length.
bool IsLaterStamp(const QString& candidate, const QString& than);

// Looks for a newer version and refreshes Versions.txt and Tips.txt. Without a mirror
// setting nothing is contacted. Ver.txt is tried on at most four mirrors drawn at random;
// without an answer of two lines the check ends quietly. A newer stamp (later than both
// "noupdate" and the program's own) is offered; Yes opens the page of line 2 when it is an
// https address, No stores the stamp in "noupdate". The two data files are replaced,
// atomically, only by a 2xx answer whose text is plausible (Versions.txt: it parses).
// Nothing here throws or ends the start-up. It waits by signals: the call returns as soon
// as the first request is under way, and `done` runs when the check has ended.
void CheckNewVersion(const VersionCheckContext& context, std::function<void()> done = {});

// The start-up's last step: the version check, then the tip of the day once a day ("today" holds
// the date of the last one and is written before the tips are shown). Returns at once;
// `done` runs at the end.
void CheckUpdateAndDailyTip(const VersionCheckContext& context, const QDate& today, const std::function<void()>& showTips,
                            std::function<void()> done = {});

// Whether a fetched Versions.txt is a list of ours: a line for every pack, each starting
// with its six-character version (letters, digits, '.', '-', '_'), then nothing, or blanks
// or commas and "sha256=<64 hex digits>" values. Later lines are blank or of that form.
bool IsVersionListText(const QString& text);

// The tips of Tips.txt: one per line (CR LF), "\CRLF" inside a line a line break. Empty
// when the file is missing, unreadable or empty.
QStringList LoadTips(const AppPaths& paths);
// The first tip to show: round(r * (count - 1)) for r in [0, 1).
int DrawTipIndex(int count, double r);
