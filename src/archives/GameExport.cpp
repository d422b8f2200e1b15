#include "archives/GameExport.h"

#include "archives/ArchiveTool.h"
#include "archives/GamePacking.h"
#include "archives/StagedExtraction.h"
#include "archives/RenameSwap.h"
#include "archives/StagingFolder.h"
#include "core/BuiltInTexts.h"
#include "core/FileHelpers.h"
#include "core/FileTransfer.h"
#include "core/FileVerbs.h"
#include "core/ProcessHelpers.h"
#include "core/UiTextLoader.h"
#include "library/AppState.h"
#include "library/GameListText.h"
#include "library/TitleTags.h"
#include "platform/CaseInsensitiveLookup.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <memory>
#include <utility>

namespace {

constexpr int kUtf8NameLimit = 255;

// The longest start of `text` that fits in `limit` bytes of UTF-8, never cutting a
// character (a surrogate pair stays whole).
QString CutToUtf8Bytes(const QString& text, int limit)
{
    if (text.toUtf8().size() <= limit)
        return text;
    qsizetype end = 0;
    qsizetype bytes = 0;
    while (end < text.size()) {
        const qsizetype step = text[end].isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
        const qsizetype size = text.mid(end, step).toUtf8().size();
        if (bytes + size > limit)
            break;
        bytes += size;
        end += step;
    }
    return text.left(end);
}

// The text without the dots and blanks it starts with (and without blanks at its end).
QString WithoutLeadingDots(const QString& text)
{
    QString rest = text.trimmed();
    while (rest.startsWith(QLatin1Char('.')))
        rest = rest.mid(1).trimmed();
    return rest;
}

// Replaces `from` by `to` until none is left (a run of blanks beside a colon).
void ReplaceAll(QString& text, const QString& from, const QString& to)
{
    while (text.contains(from))
        text.replace(from, to);
}

// One export under way: its staging folder below the export folder and, in it, the
// folder that becomes "<export>/<name>". The staging folder goes when the export ends,
// whatever happened; what an install set aside goes with it.
class ExportJob {
public:
    ExportJob(AppState& state, const ArchiveTool& tool, QString game, QString name) : m_state(state), m_tool(tool)
    {
        m_result.game = std::move(game);
        m_result.name = std::move(name);
    }

    AppState& state() { return m_state; }
    const ArchiveTool& tool() const { return m_tool; }
    const QString& game() const { return m_result.game; }
    QString gamePath() const { return GamePath(m_state, m_result.game); }
    QString target() const { return ChildPath(m_state.gExportFolder, m_result.name); }
    QString staged() const { return ChildPath(m_staging->path(), QStringLiteral("export")); }
    QString aside() const { return ChildPath(m_staging->path(), QStringLiteral("aside")); }
    QString stagingPath() const { return m_staging->path(); }
    const QString& name() const { return m_result.name; }
    const UiTextTable& texts() const { return m_state.gUiText; }
    bool korean() const { return IsKoreanMode(m_state.gUiText); }
    QString said(BuiltIn text) const { return BuiltInText(text, korean()); }

    // Why the export cannot begin, or empty once its staging folder stands.
    QString begin()
    {
        if (QString problem = GameFolderProblem(m_state, m_result.game); !problem.isEmpty())
            return problem;
        if (!m_tool.isAvailable())
            return texts().text(kTextNoArchiveTool);
        if (m_state.gExportFolder.isEmpty())
            return said(BuiltIn::NoExportFolderSet);
        if (!IsSinglePathElement(m_result.name) || m_result.name.startsWith(QLatin1Char('.')))
            return texts().text(kTextNotAGameFolderName, m_result.name);
        if (!QDir().mkpath(m_state.gExportFolder))
            return said(BuiltIn::CannotMakeFolder).arg(m_state.gExportFolder);
        m_staging = std::make_unique<OwnedStagingFolder>(m_state.gExportFolder, kExportStagingPrefix);
        if (!m_staging->isValid())
            return said(BuiltIn::CannotMakeStaging).arg(m_state.gExportFolder);
        if (!QDir().mkpath(staged()) || !QDir().mkpath(aside()))
            return said(BuiltIn::CannotMakeStaging).arg(m_staging->path());
        return {};
    }

    ExportResult failed(const QString& reason)
    {
        m_result.status = ExportResult::Status::Failed;
        m_result.reason = reason;
        return m_result;
    }
    ExportResult skipped()
    {
        m_result.status = ExportResult::Status::Skipped;
        return m_result;
    }
    ExportResult exported(const QString& written)
    {
        m_result.status = ExportResult::Status::Exported;
        m_result.written = ChildPath(m_result.name, written);
        return m_result;
    }

private:
    AppState& m_state;
    const ArchiveTool& m_tool;
    ExportResult m_result;
    std::unique_ptr<OwnedStagingFolder> m_staging;
};

QString ToolFailure(const UiTextTable& texts, const ToolRun& run)
{
    return texts.text(kTextToolError, run.reason);
}

// An archive the tool wrote: it ended well, the file is there, it tests good (only the
// named entries when `tested` is given) and lists what the plan holds.
QString CheckWritten(ExportJob& job, const ToolRun& written, const QString& archive, const PackPlan& plan,
                     const std::optional<QStringList>& tested = std::nullopt)
{
    const UiTextTable& texts = job.texts();
    if (!written.ok)
        return ToolFailure(texts, written);
    if (!FileExists(archive))
        return texts.text(kTextArchiveNotTheGame, job.said(BuiltIn::ToolWroteNoArchive));
    const ToolRun test =
        tested ? job.tool().testWithSetting(job.state(), archive, *tested) : job.tool().test(job.state(), archive);
    if (!test.ok)
        return ToolFailure(texts, test);
    const ArchiveListing listing = job.tool().list(job.state(), archive);
    if (!listing.ok)
        return ToolFailure(texts, {false, 2, listing.reason});
    if (QString mismatch = PlanListingMismatch(plan, listing.entries, job.korean()); !mismatch.isEmpty())
        return texts.text(kTextArchiveNotTheGame, mismatch);
    return {};
}

// The plan of an archive's listing, for comparing a copy of it with what it was.
PackPlan PlanOfListing(const QList<ArchiveEntry>& entries)
{
    PackPlan plan;
    for (const ArchiveEntry& entry : entries) {
        if (entry.isFolder) {
            plan.folders << entry.path;
        } else {
            plan.files << entry.path;
            plan.sizes.insert(entry.path, entry.size);
        }
    }
    return plan;
}

// What "DosBox/*.*" takes: everything directly in DosBox whose name has a dot, with
// what is below it.
PlanFilter DottedDosBox(const QString& dosbox)
{
    return [dosbox](const QStringList& parts) {
        return !dosbox.isEmpty() && parts.size() >= 2 && parts[0] == dosbox && parts[1].contains(QLatin1Char('.'));
    };
}

// Where a whole export sets aside the export it replaces: under its own name, so that the
// start after a kill between the two renames knows where to put it back.
QString SetAsideExportsOf(const QString& staging)
{
    return ChildPath(ChildPath(staging, QStringLiteral("aside")), QStringLiteral("old"));
}

// Replaces the export folder by the staged one; what stood there is set aside until the
// new one is in place and goes back when it cannot be.
QString InstallWhole(ExportJob& job)
{
    const QString target = job.target();
    const QString setAside = SetAsideExportsOf(job.stagingPath());
    if (!QDir().mkpath(setAside))
        return job.said(BuiltIn::CannotMoveAside).arg(target);
    QString keptAt;
    switch (SwapInByRenames(job.staged(), target, ChildPath(setAside, job.name()), &keptAt)) {
    case RenameSwap::Done: return {};
    case RenameSwap::CannotSetAside: return job.said(BuiltIn::CannotMoveAside).arg(target);
    case RenameSwap::CannotMoveIn: return job.said(BuiltIn::CannotMove).arg(job.staged(), target);
    case RenameSwap::CannotPutBack:
        return job.said(BuiltIn::CannotMove).arg(job.staged(), target) + QLatin1Char(' ')
               + job.said(BuiltIn::EarlierKeptAs).arg(target, keptAt);
    }
    return {};
}

// Moves the staged files into the export folder (made when missing). Files of the same
// name are replaced; with `clearFiles` every file directly in the folder goes first. All of
// it goes back when a step fails.
QString InstallFiles(ExportJob& job, bool clearFiles)
{
    const QString target = job.target();
    bool made = false;
    if (!PathPresent(target)) {
        if (!QDir().mkpath(target))
            return job.said(BuiltIn::CannotMakeFolder).arg(target);
        made = true;
    } else if (!IsRealFolder(QFileInfo(target))) {
        return job.said(BuiltIn::NotAFolder).arg(target);
    }
    std::vector<std::pair<QString, QString>> cleared;
    const auto putBack = [&] {
        for (auto step = cleared.crbegin(); step != cleared.crend(); ++step)
            RenameWithoutReplacing(step->second, step->first);
        if (made)
            QDir().rmdir(target);
    };
    if (clearFiles) {
        const QString clearedFolder = ChildPath(job.aside(), QStringLiteral("cleared"));
        QDir().mkpath(clearedFolder);
        const QFileInfoList files =
            QDir(target).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo& file : files) {
            if (IsRealFolder(file))
                continue; // its subfolders stay
            const QString kept = ChildPath(clearedFolder, file.fileName());
            if (!RenameWithoutReplacing(file.filePath(), kept)) {
                putBack();
                return job.said(BuiltIn::CannotMoveAside).arg(file.filePath());
            }
            cleared.emplace_back(file.filePath(), kept);
        }
    }
    StagedMove move(job.staged(), target, ChildPath(job.aside(), QStringLiteral("replaced")), job.game(), job.korean());
    QString error;
    if (!move.moveIn(&error)) {
        move.undo();
        putBack();
        return error;
    }
    return {};
}

// Writes <staged>/<game>_config.7z: the DosBox folder without CD and Manual, each in its
// own spelling, with nothing of folders elsewhere that happen to be called DosBox.
QString WriteConfigArchive(ExportJob& job)
{
    const QString gamePath = job.gamePath();
    const QString dosbox = FindDosBoxFolder(gamePath);
    if (dosbox.isEmpty())
        return job.said(BuiltIn::NoDosBoxFolderIn).arg(gamePath);
    const QString dosboxPath = ChildPath(gamePath, dosbox);
    QStringList media;
    QStringList exclusions;
    for (const QString& name : {QStringLiteral("CD"), QStringLiteral("Manual")}) {
        const QString found = FindEntryCaseInsensitive(dosboxPath, name);
        if (!found.isEmpty()) {
            media << found;
            exclusions << ChildPath(dosbox, found);
        }
    }
    const PackPlan plan = PlanFolderTree(
        gamePath,
        [&](const QStringList& parts) { return parts[0] == dosbox && !(parts.size() >= 2 && media.contains(parts[1])); },
        job.korean());
    if (!plan.refusal.isEmpty())
        return plan.refusal;
    PackPlan withFolder = plan;
    withFolder.folders.prepend(dosbox);
    const QString archive = ChildPath(job.staged(), job.game() + QStringLiteral("_config.7z"));
    const ToolRun written = job.tool().create(job.state(), archive, gamePath, {dosbox}, exclusions);
    return CheckWritten(job, written, archive, withFolder);
}

// The check a packed game's Store.7z must pass before anything is added to a copy of it:
// one of its files opens with the password the added files get. Entries of two passwords
// in one archive would make an export that no password opens whole.
QString StoreOpensWithSetting(ExportJob& job, const QString& store, const QList<ArchiveEntry>& entries)
{
    for (const ArchiveEntry& entry : entries) {
        if (entry.isFolder || entry.isLink)
            continue;
        if (!job.tool().testWithSetting(job.state(), store, {entry.path}).ok)
            return job.texts().text(kTextStoreWrongPassword);
        return {};
    }
    return {};
}

QString WriteWholeArchive(ExportJob& job)
{
    const QString gamePath = job.gamePath();
    const QString archive = ChildPath(job.staged(), job.game() + QStringLiteral(".7z"));
    const QString storeName = FindStoreArchive(gamePath);
    if (storeName.isEmpty()) {
        const PackPlan plan = PlanFolderTree(
            gamePath, [](const QStringList&) { return true; }, job.korean());
        if (!plan.refusal.isEmpty())
            return plan.refusal;
        const ToolRun written = job.tool().create(job.state(), archive, gamePath, {QStringLiteral("*")}, {});
        return CheckWritten(job, written, archive, plan);
    }

    const QString store = ChildPath(gamePath, storeName);
    const ArchiveListing stored = job.tool().list(job.state(), store);
    if (!stored.ok)
        return ToolFailure(job.texts(), {false, 2, stored.reason});
    if (QString wrong = StoreOpensWithSetting(job, store, stored.entries); !wrong.isEmpty())
        return wrong;
    if (!SpawnCopyFileHidden(job.state(), store, archive))
        return job.said(BuiltIn::NotCopied).arg(store);
    const QString dosbox = FindDosBoxFolder(gamePath);
    const PackPlan dotted = PlanFolderTree(gamePath, DottedDosBox(dosbox), job.korean());
    if (!dotted.refusal.isEmpty())
        return dotted.refusal;
    PackPlan plan = PlanOfListing(stored.entries);
    QStringList added = dotted.files;
    for (const QString& file : dotted.files) {
        if (!plan.sizes.contains(file))
            plan.files << file;
        plan.sizes.insert(file, dotted.sizes.value(file));
    }
    for (const QString& folder : dotted.folders) {
        if (!plan.folders.contains(folder))
            plan.folders << folder;
    }
    if (dotted.files.isEmpty() && dotted.folders.isEmpty())
        return CheckWritten(job, {true, 0, {}}, archive, plan, QStringList{});
    const ToolRun written =
        job.tool().create(job.state(), archive, gamePath, {ChildPath(dosbox, QStringLiteral("*.*"))}, {});
    // Only the added entries are tested: the rest is Store.7z as it was.
    return CheckWritten(job, written, archive, plan, added);
}

// The volumes of a split export, of `pieceBytes` each but the last.
QString CheckVolumeSizes(const ExportJob& job, const QString& base, qint64 pieceBytes, qint64 total)
{
    qint64 seen = 0;
    for (qint64 number = 1;; ++number) {
        const std::optional<qint64> size = RegularFileSize(VolumeName(base, number));
        if (!size)
            break;
        seen += *size;
        if (seen < total && *size != pieceBytes)
            return job.said(BuiltIn::VolumeSizeWrong).arg(number).arg(*size).arg(pieceBytes);
    }
    return seen == total ? QString() : job.said(BuiltIn::VolumesTotalWrong).arg(seen).arg(total);
}

// The megabytes text "split" reads back as exactly `bytes` (a whole number of bytes over
// 2^20 has at most twenty decimals).
QString MegabytesText(qint64 bytes)
{
    QString text = QString::number(static_cast<double>(bytes) / (1024.0 * 1024.0), 'f', 20);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

QString WriteVolumes(ExportJob& job, qint64 pieceBytes)
{
    const QString gamePath = job.gamePath();
    const QString base = ChildPath(job.staged(), job.game());
    const QString storeName = FindStoreArchive(gamePath);
    if (storeName.isEmpty()) {
        const PackPlan plan = PlanPack(gamePath, IsKoreanMode(job.texts()));
        if (!plan.refusal.isEmpty())
            return plan.refusal;
        const QStringList exclusions =
            plan.dosboxName.isEmpty() ? QStringList() : QStringList{ChildPath(plan.dosboxName, QStringLiteral("*.*"))};
        const ToolRun written = job.tool().create(job.state(), base + QStringLiteral(".7z"), gamePath, {QStringLiteral("*")},
                                                  exclusions, pieceBytes);
        return CheckWritten(job, written, VolumeName(base, 1), plan);
    }
    const QString store = ChildPath(gamePath, storeName);
    const ArchiveListing stored = job.tool().list(job.state(), store);
    if (!stored.ok)
        return ToolFailure(job.texts(), {false, 2, stored.reason});
    const int code = RunHelperProcess(job.state(), QStringLiteral("split"), {store, base, MegabytesText(pieceBytes)},
                                      WindowShow::Hidden, gamePath);
    if (code != 0)
        return job.said(BuiltIn::NotCutIntoVolumes).arg(store).arg(code);
    if (QString sizes = CheckVolumeSizes(job, base, pieceBytes, QFileInfo(store).size()); !sizes.isEmpty())
        return job.texts().text(kTextArchiveNotTheGame, sizes);
    // The pieces are Store.7z byte for byte; the listing read through them shows they join.
    const ArchiveListing joined = job.tool().list(job.state(), VolumeName(base, 1));
    if (!joined.ok)
        return ToolFailure(job.texts(), {false, 2, joined.reason});
    if (QString mismatch = PlanListingMismatch(PlanOfListing(stored.entries), joined.entries, job.korean());
        !mismatch.isEmpty())
        return job.texts().text(kTextArchiveNotTheGame, mismatch);
    return {};
}

// The pictures directly in DosBox as z<game><i>.PNG, then .BMP, numbered on from the PNGs.
QString CopyPictures(ExportJob& job)
{
    const QString dosbox = FindDosBoxFolder(job.gamePath());
    if (dosbox.isEmpty())
        return {};
    const QString dosboxPath = ChildPath(job.gamePath(), dosbox);
    int number = 0;
    for (const QString& extension : {QStringLiteral("PNG"), QStringLiteral("BMP")}) {
        const QFileInfoList pictures = QDir(dosboxPath)
                                           .entryInfoList({QStringLiteral("*.") + extension}, QDir::Files | QDir::Hidden,
                                                          QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo& picture : pictures) {
            if (IsLink(picture))
                continue;
            const QString copy =
                ChildPath(job.staged(), QStringLiteral("z%1%2.%3").arg(job.game()).arg(number++).arg(extension));
            if (!CopyFileReplacing(picture.filePath(), copy))
                return job.said(BuiltIn::NotCopied).arg(picture.filePath());
        }
    }
    return {};
}

QString ExportedGameTitle(const AppState& state, const QString& folder)
{
    const GameEntry* entry = state.gGameRecords.find(folder);
    return entry && !entry->record.Title[0].isEmpty()
               ? AppendTitleTags(entry->record.Title[0], entry->record.Tags, state.gUiText)
               : folder;
}

template <typename Work>
ExportBatchOutcome RunExportBatch(AppState& state, const ArchiveTool& tool, const QStringList& folders,
                                  BatchProgress& progress, int caption, bool keepAmpersand, Work work)
{
    ExportBatchOutcome outcome;
    outcome.caption = state.gUiText.text(caption);
    if (!tool.isAvailable()) {
        outcome.refusal = state.gUiText.text(kTextNoArchiveTool);
        return outcome;
    }
    progress.setMessage(state.gUiText.text(kTextWorking));
    state.gJobAbort = false;
    const int count = static_cast<int>(folders.size());
    progress.beginGames(std::max(count - 1, 1));
    QStringList lines;
    for (int position = 0; position < count; ++position) {
        const QString& folder = folders[position];
        const QString title = ExportedGameTitle(state, folder);
        progress.showGame(position, count, title);
        progress.yield();
        const QString name = MakeExportName(state.gGameRecords.library(), folder, keepAmpersand);
        outcome.results.push_back(work(folder, name));
        lines << ExportReportLine(state.gUiText, outcome.results.back(), title);
        progress.yield();
        if (state.gJobAbort) {
            outcome.stopped = position + 1 < count;
            break;
        }
    }
    outcome.report = lines.join(QStringLiteral("\r\n"));
    return outcome;
}

} // namespace

QString MakeExportName(const GameLibrary& library, const QString& folder, bool keepAmpersand)
{
    QString name = folder;
    if (const GameEntry* entry = library.find(folder)) {
        const GameRecord& record = entry->record;
        name = record.Title[0] + QStringLiteral(" , ") + record.Title[1] + FormatGenreBraces(record.GenreK)
               + FormatGenreBraces(record.GenreE);
        name.replace(QStringLiteral("} {"), QStringLiteral(" , "));
    }
    name.remove(QLatin1Char('\\'));
    name.remove(QLatin1Char('|'));
    name.remove(QLatin1Char('"'));
    name.replace(QLatin1Char(':'), QChar(0xFF1A));
    ReplaceAll(name, QString(QChar(0xFF1A)) + QLatin1Char(' '), QString(QChar(0xFF1A)));
    ReplaceAll(name, QLatin1Char(' ') + QString(QChar(0xFF1A)), QString(QChar(0xFF1A)));
    if (!keepAmpersand)
        name.replace(QLatin1Char('&'), QChar(0xFF06));
    name.replace(QLatin1Char('<'), QLatin1Char('('));
    name.replace(QLatin1Char('>'), QLatin1Char(')'));
    name.replace(QLatin1Char('/'), QChar(0xFF0F));
    name.replace(QLatin1Char('?'), QChar(0xFF1F));
    name.replace(QLatin1Char('*'), QChar(0xFF0A));
    // A leading dot would hide the folder and could make it look like a staging folder of
    // an export; Windows drops a trailing dot or blank, so a cut name ends in neither.
    name = CutToUtf8Bytes(WithoutLeadingDots(name), kUtf8NameLimit);
    while (name.endsWith(QLatin1Char('.')) || (!name.isEmpty() && name.back().isSpace()))
        name.chop(1);
    // A name that cannot be one folder ("", control characters) falls back to the game's
    // own folder name, which is one.
    if (IsSinglePathElement(name))
        return name;
    const QString own = WithoutLeadingDots(folder);
    return own.isEmpty() ? folder : own;
}

ExportResult ExportGame(AppState& state, const ArchiveTool& tool, const QString& game, const QString& name,
                        ExistingExport existing)
{
    ExportJob job(state, tool, game, name);
    if (QString problem = job.begin(); !problem.isEmpty())
        return job.failed(problem);
    if (existing == ExistingExport::Skip && PathPresent(job.target()))
        return job.skipped();
    if (QString problem = WriteWholeArchive(job); !problem.isEmpty())
        return job.failed(problem);
    if (QString problem = InstallWhole(job); !problem.isEmpty())
        return job.failed(problem);
    return job.exported(game + QStringLiteral(".7z"));
}

ExportResult ExportGameConfig(AppState& state, const ArchiveTool& tool, const QString& game, const QString& name)
{
    ExportJob job(state, tool, game, name);
    if (QString problem = job.begin(); !problem.isEmpty())
        return job.failed(problem);
    if (QString problem = WriteConfigArchive(job); !problem.isEmpty())
        return job.failed(problem);
    if (QString problem = InstallFiles(job, false); !problem.isEmpty())
        return job.failed(problem);
    return job.exported(game + QStringLiteral("_config.7z"));
}

ExportResult SplitExportGame(AppState& state, const ArchiveTool& tool, const QString& game, const QString& name,
                             qint64 pieceBytes, ExistingExport existing)
{
    ExportJob job(state, tool, game, name);
    if (pieceBytes < kSmallestPieceBytes)
        return job.failed(BuiltInText(BuiltIn::PieceSizeTooSmall, state.gUiText).arg(kSmallestPieceBytes / (1024 * 1024)));
    if (QString problem = job.begin(); !problem.isEmpty())
        return job.failed(problem);
    const bool present = PathPresent(job.target());
    if (existing == ExistingExport::Skip && present)
        return job.skipped();
    for (QString problem : {WriteVolumes(job, pieceBytes), WriteConfigArchive(job), CopyPictures(job)}) {
        if (!problem.isEmpty())
            return job.failed(problem);
    }
    if (QString problem = InstallFiles(job, present); !problem.isEmpty())
        return job.failed(problem);
    return job.exported(game + QStringLiteral(".7z.001"));
}

bool ExportBatchOutcome::allExported(int given) const
{
    return refusal.isEmpty() && static_cast<int>(results.size()) == given
           && std::all_of(results.cbegin(), results.cend(), [](const ExportResult& r) { return r.exported(); });
}

QString ExportReportLine(const UiTextTable& texts, const ExportResult& result, const QString& title)
{
    switch (result.status) {
    case ExportResult::Status::Exported: return texts.text(kTextExported, title);
    case ExportResult::Status::Skipped: return texts.text(kTextExportSkipped, title);
    case ExportResult::Status::Failed: break;
    }
    return texts.text(kTextNotExported, title, result.reason);
}

ExportBatchOutcome ExportSelectedGames(AppState& state, const ArchiveTool& tool, const QStringList& folders,
                                       BatchProgress& progress)
{
    return RunExportBatch(state, tool, folders, progress, kTextExportSelectedGames, true,
                          [&](const QString& game, const QString& name) {
                              return ExportGame(state, tool, game, name, ExistingExport::Skip);
                          });
}

ExportBatchOutcome ExportSelectedConfigs(AppState& state, const ArchiveTool& tool, const QStringList& folders,
                                         BatchProgress& progress)
{
    return RunExportBatch(state, tool, folders, progress, kTextMenuExportSettingsOnly, false,
                          [&](const QString& game, const QString& name) {
                              return ExportGameConfig(state, tool, game, name);
                          });
}

ExportBatchOutcome SplitExportSelectedGames(AppState& state, const ArchiveTool& tool, const QStringList& folders,
                                            qint64 pieceBytes, BatchProgress& progress)
{
    return RunExportBatch(state, tool, folders, progress, kTextExportSelectedSplit, false,
                          [&](const QString& game, const QString& name) {
                              return SplitExportGame(state, tool, game, name, pieceBytes, ExistingExport::Skip);
                          });
}

QString RemoveLeftoverStaging(const QString& exportFolder, const QString& gamesFolder)
{
    // An export killed between its two renames left the export it replaced set aside in its
    // staging folder, and nothing under that name: that one goes back before the folder goes.
    const auto putBack = [&exportFolder](const QString& staging) {
        const QString setAside = SetAsideExportsOf(staging);
        if (!IsRealFolder(QFileInfo(QFileInfo(setAside).path())) || !IsRealFolder(QFileInfo(setAside)))
            return;
        for (const QString& name :
             QDir(setAside).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            PutBackSetAside(ChildPath(setAside, name), ChildPath(exportFolder, name));
    };
    return RemoveUnownedStaging(exportFolder, kExportStagingPrefix, putBack)
           + RemoveUnownedStaging(gamesFolder, kImportStagingPrefix);
}
