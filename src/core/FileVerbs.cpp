/*
 * Carries out the helper's file verbs: it joins numbered .7z volumes into one archive, cuts a file
 * into such volumes, and hands file and folder copies and moves to FileTransfer. VolumeName gives
 * a volume's name and FindVolume finds it on disk in any letter case. JoinVolumes and
 * SplitIntoVolumes stream bytes through one reused buffer into QSaveFile targets, so a target is
 * replaced only by a commit after all its bytes were written. Read and write failures inside the
 * stream are thrown as HugeBinaryFileError and turned into a VerbResult by the verb that started
 * it.
 */
#include "core/FileVerbs.h"

#include "core/FileHelpers.h"
#include "core/FileTransfer.h"
#include "core/GameFolderPath.h"
#include "core/HugeBinaryFile.h"
#include "core/NumberReading.h"
#include "platform/AppPaths.h"
#include "platform/CaseInsensitiveLookup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace {

// Volumes are streamed in chunks so that memory stays small for archives of any size. One
// buffer serves a whole join or cut: in a freshly started helper every new page of a buffer
// costs a page fault, and a new 4 MB buffer per volume took longer than the copy itself.
constexpr qint64 kChunk = 1024 * 1024;

// The code defaults to kHelperFailed; argument errors pass kHelperBadArguments.
VerbResult Failed(const QString& message, int code = kHelperFailed)
{
    return VerbResult{code, message};
}

// Appends `length` bytes of `source` from its current position to `out` through `buffer`.
void StreamBytes(HugeBinaryFile& source, qint64 length, QSaveFile& out, QByteArray& buffer)
{
    // Each round resizes the buffer to the bytes still wanted, at most kChunk: 2.5 MiB goes as 1,
    // 1 and then 0.5 MiB. A read that yields no byte throws, since the loop could not advance.
    while (length > 0) {
        buffer.resize(std::min(length, kChunk));
        const qint32 read = source.ReadBytes(buffer);
        if (read <= 0)
            throw HugeBinaryFileError(HugeBinaryFile::kReadFailure, QStringLiteral("Read failure."));
        // A short write throws with the QSaveFile's own reason.
        if (out.write(buffer.constData(), read) != read)
            throw HugeBinaryFileError(HugeBinaryFile::kWriteFailure,
                                      QStringLiteral("Write failure.\r\n") + out.errorString());
        length -= read;
    }
}

void AppendWholeFile(const QString& path, QSaveFile& out, QByteArray& buffer)
{
    HugeBinaryFile volume;
    volume.OpenFile(path, HugeBinaryFile::Access::ReadOnly);
    StreamBytes(volume, volume.FileLen(), out, buffer);
    volume.CloseFile();
}

bool OpenForReplacement(QSaveFile& out, const QString& path, QString* error)
{
    out.setFileName(path);
    // Without the direct-write fallback, a folder where no temporary file can be made fails the
    // open. QSaveFile then does not write straight into the target, which a failed join would
    // leave truncated.
    out.setDirectWriteFallback(false);
    if (out.open(QIODevice::WriteOnly))
        return true;
    *error = QStringLiteral("Cannot write %1: %2").arg(path, out.errorString());
    return false;
}

// The number of a volume name "<base>.7z.<digits>" (the base compared ignoring case, as
// Windows names it), or 0 when the name is no volume of that base.
qint64 VolumeNumber(const QString& name, const QString& baseName)
{
    const QString prefix = baseName + QStringLiteral(".7z.");
    // A bare prefix such as "Quest.7z." has no number and is rejected; "QUEST.7Z.012" with the
    // base "Quest" gives 12.
    if (!name.startsWith(prefix, Qt::CaseInsensitive) || name.size() == prefix.size())
        return 0;
    const QString digits = name.mid(prefix.size());
    // Only ASCII digits pass, so signs and spaces are refused. Digits too long for qint64 fail
    // toLongLong and give 0, as does "000".
    if (!std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return 0;
    bool ok = false;
    const qint64 number = digits.toLongLong(&ok);
    return ok ? number : 0;
}

// The first volume after a gap in the numbering, or empty when there is none.
QString VolumeAfterGap(const QString& basePath, qint64 firstMissing)
{
    const QFileInfo base(basePath);
    // Hidden and system entries are listed too, so a volume marked so is still seen.
    const QStringList names = QDir(base.absolutePath()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    qint64 lowest = 0;
    QString found;
    for (const QString& name : names) {
        const qint64 number = VolumeNumber(name, base.fileName());
        // Keeps the lowest number past firstMissing: with volumes 1, 2, 5 and 7 and firstMissing
        // 3, the path of 5 is returned.
        if (number > firstMissing && (lowest == 0 || number < lowest)) {
            lowest = number;
            found = base.absolutePath() + QLatin1Char('/') + name;
        }
    }
    return found;
}

VerbResult JoinIntoGameFolder(const QString& basePath, const QString& gamesFolder, const QString& gameName)
{
    if (!IsSinglePathElement(gameName))
        return Failed(QStringLiteral("Not a game folder name: %1").arg(gameName), kHelperBadArguments);
    const QString gameFolder = GameFolderPath(gamesFolder, gameName);
    if (!FolderExists(gameFolder))
        return Failed(QStringLiteral("The game folder does not exist: %1").arg(gameFolder));
    // Written under its canonical spelling; an old "STORE.7Z" of the same game goes afterwards.
    VerbResult result = JoinVolumes(basePath, gameFolder + QStringLiteral("/Store.7z"));
    if (result.exitCode == kHelperSucceeded) {
        // QDir name filters match without regard to case by default, so this lists every spelling
        // of store.7z. Only the spellings other than the canonical one are removed, and only after
        // the join committed.
        const QStringList spellings = QDir(gameFolder).entryList(QStringList{QStringLiteral("store.7z")}, QDir::Files);
        for (const QString& spelling : spellings) {
            if (spelling != QLatin1String("Store.7z"))
                QFile::remove(gameFolder + QLatin1Char('/') + spelling);
        }
    }
    return result;
}

} // namespace

QString VolumeName(const QString& basePath, qint64 number)
{
    // The number is padded to three digits: 7 gives ".7z.007", and 1000 stays ".7z.1000".
    return basePath + QStringLiteral(".7z.") + QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
}

QString FindVolume(const QString& basePath, qint64 number)
{
    const QFileInfo wanted(VolumeName(basePath, number));
    // The exact spelling is tried first; only when it is absent is the folder searched ignoring
    // case.
    if (FileExists(wanted.filePath()))
        return wanted.filePath();
    const QString found = FindEntryCaseInsensitive(wanted.path(), wanted.fileName());
    const QString path = wanted.path() + QLatin1Char('/') + found;
    // An empty lookup result gives an empty answer rather than the folder's own path.
    return !found.isEmpty() && FileExists(path) ? path : QString();
}

qint64 MissingVolume(const QString& basePath)
{
    qint64 count = 0;
    // Counts the unbroken run from 1. With volumes 1, 2 and 4, count is 2, and volume 4 beyond 3
    // makes the result 3.
    while (!FindVolume(basePath, count + 1).isEmpty())
        ++count;
    // Without a first volume the answer is 1, and nothing further is looked at.
    if (count == 0)
        return 1;
    return VolumeAfterGap(basePath, count + 1).isEmpty() ? 0 : count + 1;
}

std::optional<qint64> PieceSizeBytes(const QString& megabytesText)
{
    const double megabytes = NumericReading(megabytesText);
    // The test is written as !(x > 0) so that a NaN reading is refused as well. The upper bound
    // keeps megabytes times 1 MiB, about 1.05e18, within qint64.
    if (!(megabytes > 0.0) || megabytes > 1.0e12)
        return std::nullopt;
    // "1.5" gives 1572864 bytes. A size so small that it rounds to 0 bytes is refused below.
    const qint64 bytes = RoundHalfEven(megabytes * 1024.0 * 1024.0);
    if (bytes <= 0)
        return std::nullopt;
    return bytes;
}

VerbResult JoinVolumes(const QString& basePath, const QString& target)
{
    QStringList volumes;
    // Each round asks for the number after those already found, so the list stops at the first
    // number FindVolume cannot find.
    for (QString volume = FindVolume(basePath, 1); !volume.isEmpty(); volume = FindVolume(basePath, volumes.size() + 1))
        volumes << volume;
    if (volumes.isEmpty())
        return Failed(QStringLiteral("The first volume is missing: %1").arg(VolumeName(basePath, 1)));
    const qint64 firstMissing = volumes.size() + 1;
    // A volume beyond a missing one means the set is incomplete: a join up to the gap
    // would be a truncated archive, so the target stays as it is.
    if (const QString after = VolumeAfterGap(basePath, firstMissing); !after.isEmpty())
        return Failed(
            QStringLiteral("A volume is missing: %1 (%2 is there)").arg(VolumeName(basePath, firstMissing), after));
    // The join goes into a temporary file. Only the commit below replaces the target, and
    // cancelWriting after a failed stream leaves the target untouched.
    QSaveFile out;
    QString error;
    if (!OpenForReplacement(out, target, &error))
        return Failed(error);
    try {
        // One buffer serves every volume; StreamBytes resizes it.
        QByteArray buffer;
        for (const QString& volume : volumes)
            AppendWholeFile(volume, out, buffer);
    } catch (const HugeBinaryFileError& e) {
        out.cancelWriting();
        return Failed(e.description());
    }
    if (!out.commit())
        return Failed(QStringLiteral("Cannot write %1: %2").arg(target, out.errorString()));
    return {};
}

VerbResult RunMergeVerb(const AppPaths& paths, const QString& gamesFolder, const QString& gameName)
{
    if (!IsSinglePathElement(gameName))
        return Failed(QStringLiteral("Not a game folder name: %1").arg(gameName), kHelperBadArguments);
    // The name is checked before it is joined under the download folder, so a name that is not a
    // single path element never reaches ChildPath.
    return JoinIntoGameFolder(ChildPath(paths.downloadFolder(), gameName), gamesFolder, gameName);
}

VerbResult RunMerge2Verb(const QString& gamesFolder, const QString& basePath)
{
    // The game name is the base's last element: "/export/Quest" joins /export/Quest.7z.NNN into
    // <games folder>/Quest/Store.7z, and JoinIntoGameFolder checks that name.
    return JoinIntoGameFolder(basePath, gamesFolder, GetLastPathPart(basePath));
}

VerbResult RunSplitVerb(const QString& source, const QString& basePath, const QString& megabytesText)
{
    const std::optional<qint64> pieceSize = PieceSizeBytes(megabytesText);
    if (!pieceSize)
        return Failed(QStringLiteral("The piece size must be a positive number of megabytes: %1").arg(megabytesText),
                      kHelperBadArguments);
    // The message gives the minimum in whole MiB, which is 1 for kSmallestPieceBytes.
    if (*pieceSize < kSmallestPieceBytes)
        return Failed(QStringLiteral("The piece size must be at least %1 MB: %2")
                          .arg(kSmallestPieceBytes / (1024 * 1024))
                          .arg(megabytesText),
                      kHelperBadArguments);
    return SplitIntoVolumes(source, basePath, *pieceSize);
}

VerbResult SplitIntoVolumes(const QString& source, const QString& basePath, qint64 pieceBytes)
{
    // Checked here too because callers other than RunSplitVerb may pass any size; a size of 0
    // would never advance the loop's offset.
    if (pieceBytes < 1)
        return Failed(QStringLiteral("The piece size must be positive: %1").arg(pieceBytes), kHelperBadArguments);
    if (!FileExists(source))
        return Failed(QStringLiteral("The source does not exist: %1").arg(source));
    try {
        // Each piece is read from its own offset into its own QSaveFile, and it is committed
        // before the next one starts. A 2.5 MiB source in 1 MiB pieces gives .001 and .002 of 1
        // MiB and .003 of 0.5 MiB. An empty source writes no volume.
        HugeBinaryFile in;
        in.OpenFile(source, HugeBinaryFile::Access::ReadOnly);
        const qint64 length = in.FileLen();
        QByteArray buffer;
        qint64 volume = 1;
        for (qint64 offset = 0; offset < length; offset += pieceBytes, ++volume) {
            in.SeekAbsolute(offset);
            QSaveFile out;
            QString error;
            if (!OpenForReplacement(out, VolumeName(basePath, volume), &error))
                return Failed(error);
            StreamBytes(in, std::min(pieceBytes, length - offset), out, buffer);
            if (!out.commit())
                return Failed(QStringLiteral("Cannot write %1: %2").arg(VolumeName(basePath, volume), out.errorString()));
        }
        in.CloseFile();
        // Volumes of an earlier, longer split would be joined after the new ones.
        for (; FileExists(VolumeName(basePath, volume)); ++volume) {
            if (!QFile::remove(VolumeName(basePath, volume)))
                return Failed(QStringLiteral("Cannot remove the old volume %1").arg(VolumeName(basePath, volume)));
        }
    } catch (const HugeBinaryFileError& e) {
        return Failed(e.description());
    }
    return {};
}

VerbResult RunCopyVerb(const QString& source, const QString& target)
{
    QString error;
    // A refusal by CopyFileReplacing becomes kHelperFailed with its reason as the message.
    if (!CopyFileReplacing(source, target, &error))
        return Failed(error);
    return {};
}

VerbResult RunMoveVerb(const QString& source, const QString& target)
{
    QString error;
    if (!MoveFileSafely(source, target, &error))
        return Failed(error);
    return {};
}

VerbResult RunCopyFolderVerb(const QString& source, const QString& target)
{
    QString error;
    // CopyFolderVerified fills this with the entries it left out, relative to the source.
    QStringList leftOut;
    if (!CopyFolderVerified(source, target, &error, &leftOut))
        return Failed(error);
    // The copy is not all of the source: said, though what it holds stays for the caller.
    if (!leftOut.isEmpty())
        return Failed(QStringLiteral("Not copied, being neither a file, a folder nor a link: %1")
                          .arg(leftOut.join(QStringLiteral(", "))));
    return {};
}
