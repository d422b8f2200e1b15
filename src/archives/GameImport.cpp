#include "archives/GameImport.h"

#include "archives/ArchiveSafety.h"
#include "archives/ArchiveTool.h"
#include "archives/GameExport.h"
#include "archives/GamePacking.h"
#include "archives/StagedExtraction.h"
#include "archives/StagingFolder.h"
#include "core/BuiltInTexts.h"
#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "core/FileVerbs.h"
#include "core/ProcessHelpers.h"
#include "core/UiTextLoader.h"
#include "library/AppState.h"
#include "library/TitleTags.h"
#include "library/GameFolder.h"
#include "library/GameFolderFiles.h"
#include "platform/CaseInsensitiveLookup.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStorageInfo>
#include <algorithm>
#include <memory>

namespace {

constexpr qint64 kMegabyte = 1024 * 1024;

bool IsDosBoxName(const QString& name)
{
    return name.compare(QLatin1String("DosBox"), Qt::CaseInsensitive) == 0;
}

// One import under way, with its staging folder in the games folder. The staging folder
// goes when the import ends, whatever happened.
class ImportJob {
public:
    ImportJob(AppState& state, const ArchiveTool& tool) : m_state(state), m_tool(tool) {}

    AppState& state() { return m_state; }
    const ArchiveTool& tool() const { return m_tool; }
    const UiTextTable& texts() const { return m_state.gUiText; }
    bool korean() const { return IsKoreanMode(m_state.gUiText); }
    QString said(BuiltIn text) const { return BuiltInText(text, korean()); }
    QString staging() const { return m_staging->path(); }

    QString begin()
    {
        if (!m_tool.isAvailable())
            return texts().text(kTextNoArchiveTool);
        if (m_state.gGamesFolder.isEmpty() || !QFileInfo(m_state.gGamesFolder).isDir())
            return said(BuiltIn::NoGamesFolderSet);
        m_staging = std::make_unique<OwnedStagingFolder>(m_state.gGamesFolder, kImportStagingPrefix);
        if (!m_staging->isValid())
            return said(BuiltIn::CannotMakeStaging).arg(m_state.gGamesFolder);
        return {};
    }

    // Why a new game cannot take this name, or empty.
    QString nameProblem(const QString& name) const
    {
        if (!IsSinglePathElement(name) || name.startsWith(QLatin1Char('.')))
            return texts().text(kTextNotAGameFolderName, name);
        if (!FindEntryCaseInsensitive(m_state.gGamesFolder, name).isEmpty())
            return texts().text(kTextImportFolderExists, name);
        return {};
    }

    // The listing of an archive from outside, checked: nothing leaves its folder, no link.
    // An archive listed once in a job (the settings archive: for the room, then for its
    // extraction) is not listed again; the extraction is checked against this listing.
    QString listChecked(const QString& archive, QList<ArchiveEntry>* entries)
    {
        if (const auto listed = m_checkedListings.constFind(archive); listed != m_checkedListings.cend()) {
            *entries = *listed;
            return {};
        }
        const ArchiveListing listing = m_tool.list(m_state, archive);
        if (!listing.ok)
            return texts().text(kTextToolError, listing.reason);
        if (QString refusal = RefusedListingReason(listing.entries, {}, korean()); !refusal.isEmpty())
            return texts().text(kTextEntryLeavesFolder, refusal);
        for (const ArchiveEntry& entry : listing.entries) {
            if (entry.isLink)
                return texts().text(kTextEntryLeavesFolder, entry.path);
        }
        *entries = listing.entries;
        m_checkedListings.insert(archive, listing.entries);
        return {};
    }

    // Extracts a checked archive into a new folder of the staging folder and checks that
    // what came out is what was listed.
    QString extractChecked(const QString& archive, const QList<ArchiveEntry>& entries, const QString& into)
    {
        if (!QDir().mkpath(into))
            return said(BuiltIn::CannotMakeFolder).arg(into);
        const ToolRun extracted = m_tool.extract(m_state, archive, into);
        if (!extracted.ok)
            return texts().text(kTextToolError, extracted.reason);
        if (QString mismatch = StagingMismatch(into, entries, korean()); !mismatch.isEmpty())
            return texts().text(kTextToolError, mismatch);
        return {};
    }

    // The settings archive beside the game, listed (checked) and extracted into the staging
    // folder's "config", once per job.
    QString stageConfig(const QString& config)
    {
        if (m_configStaged)
            return {};
        QList<ArchiveEntry> entries;
        if (QString problem = listChecked(config, &entries); !problem.isEmpty())
            return problem;
        if (QString problem = extractChecked(config, entries, stagedConfig()); !problem.isEmpty())
            return problem;
        m_configStaged = true;
        return {};
    }
    QString stagedConfig() const { return ChildPath(staging(), QStringLiteral("config")); }

    QString roomFor(qint64 bytes) const
    {
        const QStorageInfo disk(m_state.gGamesFolder);
        const qint64 free = disk.bytesAvailable();
        if (free >= 0 && bytes > free)
            return texts().text(kTextNoFreeSpace, QString::number((bytes + kMegabyte - 1) / kMegabyte),
                                QString::number(free / kMegabyte));
        return {};
    }

    // Room for `bytes` and the listed sizes of the settings archive beside (checked like
    // the game's own archive), when there is one.
    QString roomWithConfig(qint64 bytes, const QString& config)
    {
        if (!config.isEmpty()) {
            QList<ArchiveEntry> entries;
            if (QString problem = listChecked(config, &entries); !problem.isEmpty())
                return problem;
            bytes += ListedBytes(entries);
        }
        return roomFor(bytes);
    }

    static qint64 ListedBytes(const QList<ArchiveEntry>& entries)
    {
        qint64 total = 0;
        for (const ArchiveEntry& entry : entries)
            total += entry.isFolder ? 0 : entry.size;
        return total;
    }

private:
    AppState& m_state;
    const ArchiveTool& m_tool;
    std::unique_ptr<OwnedStagingFolder> m_staging;
    QHash<QString, QList<ArchiveEntry>> m_checkedListings;
    bool m_configStaged = false;
};

qint64 ListedBytes(const QList<ArchiveEntry>& entries)
{
    return ImportJob::ListedBytes(entries);
}

ImportResult Refused(const QString& game, const QString& reason)
{
    ImportResult result;
    result.game = game;
    result.reason = reason;
    return result;
}

// Moves what is in `from` into `into`, the later spelling replacing the earlier.
QString MergeFolder(const QString& from, const QString& into, const QString& aside, const QString& archiveName, bool korean)
{
    StagedMove move(from, into, aside, archiveName, korean);
    QString error;
    if (!move.moveIn(&error)) {
        move.undo();
        return error;
    }
    RemoveEntry(from);
    return {};
}

// The top folders of a staged game spelled like "DosBox" become one, the one already
// spelled "DosBox" when there is one. Which spelling it keeps, or empty when there is none.
QString MergeDosBoxSpellings(const QString& game, const QString& aside, bool korean, QString* error)
{
    QStringList spellings;
    for (const QFileInfo& info : QDir(game).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
        if (IsDosBoxName(info.fileName()) && IsRealFolder(info))
            spellings << info.fileName();
    }
    if (spellings.isEmpty())
        return {};
    const QString kept = spellings.contains(QStringLiteral("DosBox")) ? QStringLiteral("DosBox") : spellings.first();
    for (const QString& other : spellings) {
        if (other == kept)
            continue;
        if (QString problem =
                MergeFolder(ChildPath(game, other), ChildPath(game, kept), ChildPath(aside, other), other, korean);
            !problem.isEmpty()) {
            *error = problem;
            return {};
        }
    }
    return kept;
}

// The settings archive beside a whole archive or split set, extracted and merged over
// the staged game.
QString ApplyConfigArchive(ImportJob& job, const QString& config, const QString& game)
{
    if (config.isEmpty())
        return {};
    if (QString problem = job.stageConfig(config); !problem.isEmpty())
        return problem;
    const QString staged = job.stagedConfig();
    QString error;
    MergeDosBoxSpellings(game, ChildPath(job.staging(), QStringLiteral("aside-game")), job.korean(), &error);
    if (error.isEmpty())
        MergeDosBoxSpellings(staged, ChildPath(job.staging(), QStringLiteral("aside-config")), job.korean(), &error);
    if (!error.isEmpty())
        return error;
    // The settings' DosBox takes the game's spelling, so the two merge.
    const QString gameDosBox = FindDosBoxFolder(game);
    const QString configDosBox = FindDosBoxFolder(staged);
    if (!gameDosBox.isEmpty() && !configDosBox.isEmpty() && gameDosBox != configDosBox
        && !RenameWithoutReplacing(ChildPath(staged, configDosBox), ChildPath(staged, gameDosBox)))
        return job.said(BuiltIn::CannotRename).arg(ChildPath(staged, configDosBox), gameDosBox);
    return MergeFolder(staged, game, ChildPath(job.staging(), QStringLiteral("replaced")), QFileInfo(config).fileName(),
                       job.korean());
}

// DosBox/info.txt of a staged game: written when missing, deleted when its first line is
// too short to be titles. The display title.
QString SettleInfoTxt(const AppState& state, const QString& game, const QString& name, QString* error)
{
    const bool korean = IsKoreanMode(state.gUiText);
    QString dosbox = FindDosBoxFolder(game);
    if (dosbox.isEmpty()) {
        dosbox = QStringLiteral("DosBox");
        if (!QDir().mkpath(ChildPath(game, dosbox))) {
            *error = BuiltInText(BuiltIn::CannotMakeFolder, korean).arg(ChildPath(game, dosbox));
            return {};
        }
    }
    const QString info = FindEntryCaseInsensitive(ChildPath(game, dosbox), QStringLiteral("info.txt"));
    try {
        if (info.isEmpty()) {
            SaveInfoTxt(game, name, name, QString(), state.codec);
            return name;
        }
        const QString line = ReadTitleLine(game, state.codec);
        if (QFileInfo(ChildPath(ChildPath(game, dosbox), info)).size() == 0 || line.size() < 3) {
            ForceDeleteFile(ChildPath(ChildPath(game, dosbox), info));
            return name;
        }
        QString title = line;
        title.replace(QChar(3), QStringLiteral(" , "));
        return title;
    } catch (const FileSystemError&) {
        *error = BuiltInText(BuiltIn::InfoTxtNotSettled, korean)
                     .arg(ChildPath(ChildPath(game, dosbox), info.isEmpty() ? QStringLiteral("info.txt") : info));
        return {};
    }
}

// The last steps of a new game: its settings archive, info.txt, and the rename into place.
ImportResult FinishNewGame(ImportJob& job, const QString& staged, const QString& name, const QString& config)
{
    if (QString problem = ApplyConfigArchive(job, config, staged); !problem.isEmpty())
        return Refused(name, problem);
    QString error;
    MergeDosBoxSpellings(staged, ChildPath(job.staging(), QStringLiteral("aside-game")), job.korean(), &error);
    if (!error.isEmpty())
        return Refused(name, error);
    const QString title = SettleInfoTxt(job.state(), staged, name, &error);
    if (!error.isEmpty())
        return Refused(name, error);
    // Checked again: a game of that name may have come meanwhile.
    if (QString problem = job.nameProblem(name); !problem.isEmpty())
        return Refused(name, problem);
    const QString target = ChildPath(job.state().gGamesFolder, name);
    if (!RenameWithoutReplacing(staged, target))
        return Refused(name, job.said(BuiltIn::CannotMove).arg(staged, target));
    ImportResult result;
    result.status = ImportResult::Status::Imported;
    result.game = name;
    result.title = title;
    return result;
}

// The sizes of the files directly in a folder.
qint64 BytesIn(const QString& folder)
{
    qint64 total = 0;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        total += file.size();
    return total;
}

QString ConfigBeside(const QString& folder, const QString& stem)
{
    const QString found = FindEntryCaseInsensitive(folder, stem + QStringLiteral("_config.7z"));
    return found.isEmpty() || !QFileInfo(ChildPath(folder, found)).isFile() ? QString() : ChildPath(folder, found);
}

} // namespace

QString SplitSetBase(const QString& firstVolume)
{
    const QString ending = QStringLiteral(".7z.001");
    return firstVolume.endsWith(ending, Qt::CaseInsensitive) ? firstVolume.chopped(ending.size()) : QString();
}

ImportResult ImportGameArchive(AppState& state, const ArchiveTool& tool, const QString& path)
{
    const QFileInfo archive(path);
    QString name = archive.fileName();
    if (name.endsWith(QLatin1String(".7z"), Qt::CaseInsensitive))
        name.chop(3);
    ImportJob job(state, tool);
    if (QString problem = job.nameProblem(name); !problem.isEmpty())
        return Refused(name, problem);
    if (QString problem = job.begin(); !problem.isEmpty())
        return Refused(name, problem);
    QList<ArchiveEntry> entries;
    if (QString problem = job.listChecked(path, &entries); !problem.isEmpty())
        return Refused(name, problem);
    const QString config = ConfigBeside(archive.absolutePath(), name);
    if (QString problem = job.roomWithConfig(ListedBytes(entries), config); !problem.isEmpty())
        return Refused(name, problem);
    const QString staged = ChildPath(job.staging(), name);
    if (QString problem = job.extractChecked(path, entries, staged); !problem.isEmpty())
        return Refused(name, problem);
    return FinishNewGame(job, staged, name, config);
}

ImportResult ImportSplitArchive(AppState& state, const ArchiveTool& tool, const QString& firstVolumeOrBase)
{
    QString base = SplitSetBase(firstVolumeOrBase);
    if (base.isEmpty())
        base = firstVolumeOrBase;
    const QFileInfo baseInfo(base);
    const QString name = baseInfo.fileName();
    ImportJob job(state, tool);
    if (QString problem = job.nameProblem(name); !problem.isEmpty())
        return Refused(name, problem);
    if (const qint64 missing = MissingVolume(base); missing > 0)
        return Refused(name, state.gUiText.text(kTextVolumeMissing, QString::number(missing)));
    if (QString problem = job.begin(); !problem.isEmpty())
        return Refused(name, problem);
    qint64 bytes = 0;
    for (qint64 number = 1; !FindVolume(base, number).isEmpty(); ++number)
        bytes += QFileInfo(FindVolume(base, number)).size();
    if (QString problem = job.roomFor(bytes); !problem.isEmpty())
        return Refused(name, problem);
    const QString staged = ChildPath(job.staging(), name);
    if (!QDir().mkpath(staged))
        return Refused(name, job.said(BuiltIn::CannotMakeFolder).arg(staged));
    // The join only copies bytes into the staging folder, and its test only reads them: the
    // volumes' listing is checked and the settings archive listed and unpacked meanwhile.
    // Nothing counts before all of it passed; a refusal waits for the join and test to end
    // before the staging folder goes.
    const QString store = ChildPath(staged, kStoreArchive);
    int joined = kHelperBadArguments;
    ToolRun tested;
    BackgroundWork joinAndTest(state, [&] {
        joined = RunHelperProcess(state, QStringLiteral("merge2"), {job.staging(), base}, WindowShow::Hidden,
                                  state.paths.programFolder());
        if (joined == kHelperSucceeded && QFileInfo(store).isFile())
            tested = tool.test(state, store);
    });
    QList<ArchiveEntry> entries;
    if (QString problem = job.listChecked(FindVolume(base, 1), &entries); !problem.isEmpty())
        return Refused(name, problem);
    const QString config = ConfigBeside(baseInfo.absolutePath(), name);
    if (!config.isEmpty()) {
        QList<ArchiveEntry> configEntries;
        if (QString problem = job.listChecked(config, &configEntries); !problem.isEmpty())
            return Refused(name, problem);
        // The disk's free space now and what the join has written so far add up to what it
        // had before the join began (written is read first, so the sum never overstates it).
        const qint64 written = BytesIn(staged);
        if (QString problem = job.roomFor(ListedBytes(configEntries) + std::max<qint64>(0, bytes - written));
            !problem.isEmpty())
            return Refused(name, problem);
        if (QString problem = job.stageConfig(config); !problem.isEmpty())
            return Refused(name, problem);
    }
    joinAndTest.finish();
    if (joined != kHelperSucceeded || !QFileInfo(store).isFile())
        return Refused(name, job.said(BuiltIn::VolumesNotJoinedCode).arg(joined));
    if (!tested.ok)
        return Refused(name, state.gUiText.text(kTextToolError, tested.reason));
    return FinishNewGame(job, staged, name, config);
}

ImportResult ImportSettingsArchive(AppState& state, const ArchiveTool& tool, const QString& path, const QString& game)
{
    if (QString problem = GameFolderProblem(state, game); !problem.isEmpty())
        return Refused(game, problem);
    ImportJob job(state, tool);
    if (QString problem = job.begin(); !problem.isEmpty())
        return Refused(game, problem);
    QList<ArchiveEntry> entries;
    if (QString problem = job.listChecked(path, &entries); !problem.isEmpty())
        return Refused(game, problem);
    if (QString problem = job.roomFor(ListedBytes(entries)); !problem.isEmpty())
        return Refused(game, problem);
    const QString staged = ChildPath(job.staging(), QStringLiteral("config"));
    if (QString problem = job.extractChecked(path, entries, staged); !problem.isEmpty())
        return Refused(game, problem);

    ImportResult result;
    result.game = game;
    // Only DosBox is settings; anything else in the archive stays out of the game.
    for (const QFileInfo& top :
         QDir(staged).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        if (IsDosBoxName(top.fileName()) && IsRealFolder(top))
            continue;
        result.notes << top.fileName();
        RemoveEntry(top.filePath());
    }
    QString error;
    MergeDosBoxSpellings(staged, ChildPath(job.staging(), QStringLiteral("aside-config")), job.korean(), &error);
    if (!error.isEmpty())
        return Refused(game, error);
    const QString gamePath = ChildPath(state.gGamesFolder, game);
    const QString gameDosBox = FindDosBoxFolder(gamePath);
    const QString configDosBox = FindDosBoxFolder(staged);
    if (configDosBox.isEmpty()) {
        result.reason = state.gUiText.text(kTextToolError, job.said(BuiltIn::NoDosBoxFolderIn).arg(path));
        return result;
    }
    if (!gameDosBox.isEmpty() && gameDosBox != configDosBox
        && !RenameWithoutReplacing(ChildPath(staged, configDosBox), ChildPath(staged, gameDosBox)))
        return Refused(game, job.said(BuiltIn::CannotRename).arg(ChildPath(staged, configDosBox), gameDosBox));
    if (const QStringList conflicts = KindConflicts(staged, gamePath, QFileInfo(path).fileName(), job.korean());
        !conflicts.isEmpty())
        return Refused(game, conflicts.join(QStringLiteral("; ")));
    if (QString problem = MergeFolder(staged, gamePath, ChildPath(job.staging(), QStringLiteral("replaced")),
                                      QFileInfo(path).fileName(), job.korean());
        !problem.isEmpty())
        return Refused(game, problem);
    RefreshPackedMarker(state, game);
    result.status = ImportResult::Status::Imported;
    if (const GameEntry* entry = state.gGameRecords.find(game))
        result.title = AppendTitleTags(entry->record.Title[0], entry->record.Tags, state.gUiText);
    return result;
}

bool AddImportedGame(AppState& state, const QString& game)
{
    if (!IsSinglePathElement(game) || !QFileInfo(ChildPath(state.gGamesFolder, game)).isDir()
        || state.gGameRecords.find(game))
        return false;
    ScannedGame scanned = ScanGameFolder(game, ScanContextOrDefaults(state));
    return state.gGameRecords.add(std::move(scanned.entry));
}
