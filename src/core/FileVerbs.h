#pragma once

#include <QString>
#include <optional>

class AppPaths;

// Exit codes of the helper process: its starter reads them.
enum HelperExitCode {
    kHelperSucceeded = 0,
    kHelperFailed = 1,       // the job was tried and failed (missing volume, unreadable source, full disk)
    kHelperBadArguments = 2, // unknown verb, missing or malformed arguments
};

struct VerbResult {
    int exitCode = kHelperSucceeded;
    QString message; // why it failed; empty on success
};

// "<base>.7z.001", ... "<base>.7z.999", "<base>.7z.1000".
QString VolumeName(const QString& basePath, qint64 number);

// Volume `number` of a base as spelled on disk, in any letter case ("QUEST.7Z.001" for the
// base "Quest"; Windows names them so), or empty when there is none.
QString FindVolume(const QString& basePath, qint64 number);

// The first volume number a set lacks (1 when there is no volume at all, n when a volume
// after n exists), or 0 when the volumes run from 1 without a gap.
qint64 MissingVolume(const QString& basePath);

// The piece size of "split": the numeric reading of the text in megabytes times 1 MiB,
// rounded half to even. Empty when it is not a positive size.
std::optional<qint64> PieceSizeBytes(const QString& megabytesText);

// The smallest piece of a split, in the window and the "split" verb alike. The size is typed
// in megabytes, and volumes are made to be carried or uploaded a few at a time: pieces below
// a megabyte turn even a small game into hundreds of files (a byte-sized piece wrote one
// file per byte).
inline constexpr qint64 kSmallestPieceBytes = 1024 * 1024;

// Joins <base>.7z.001, .002, ... (up to the first missing number) into `target`, which is
// written from empty under a temporary name and replaced only when the join is complete.
// Fails (kHelperFailed), keeping the target, when a volume after a missing number exists.
VerbResult JoinVolumes(const QString& basePath, const QString& target);

// "merge": the volumes <program folder>/temp/<name>.7z.NNN into <games folder>/<name>/Store.7z.
VerbResult RunMergeVerb(const AppPaths& paths, const QString& gamesFolder, const QString& gameName);
// "merge2": the volumes <base>.7z.NNN into <games folder>/<last element of base>/Store.7z.
VerbResult RunMerge2Verb(const QString& gamesFolder, const QString& basePath);
// "split": cuts the source into volumes <base>.7z.NNN of the piece size (megabytes, text);
// a size below kSmallestPieceBytes is refused (kHelperBadArguments) with nothing written.
VerbResult RunSplitVerb(const QString& source, const QString& basePath, const QString& megabytesText);
// The cut itself, into pieces of `pieceBytes` (at least 1); volumes of an earlier, longer
// split of the same base are removed.
VerbResult SplitIntoVolumes(const QString& source, const QString& basePath, qint64 pieceBytes);
// "copy": copies the source over the target. A source that is no regular file (a FIFO, a
// socket, a device) is refused by its name before it is opened, by "move" too.
VerbResult RunCopyVerb(const QString& source, const QString& target);
// "move": moves the source to the target (refused when the target exists).
VerbResult RunMoveVerb(const QString& source, const QString& target);
// "copyfolder": copies the source folder to the target, which must not exist (a staging
// folder's entry: the caller moves it into place once whole). What the copy leaves out
// (UncopiedEntries: a FIFO, a socket, a device) fails it (kHelperFailed) by their names; the
// copy of the rest then stays, for a caller that compares it and tells them itself.
VerbResult RunCopyFolderVerb(const QString& source, const QString& target);
