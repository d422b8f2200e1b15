#include "downloads/AddFromAddress.h"

#include "archives/ArchiveSafety.h"
#include "archives/GameExport.h"
#include "archives/GamePacking.h"
#include "archives/StagedExtraction.h"
#include "archives/StagingFolder.h"
#include "core/BuiltInTexts.h"
#include "core/FileHelpers.h"
#include "core/FileVerbs.h"
#include "core/GameFolderPath.h"
#include "core/ProcessHelpers.h"
#include "core/UiTextIds.h"
#include "core/UiTextLoader.h"
#include "downloads/NetworkSettings.h"
#include "downloads/PageParsers.h"
#include "library/AppState.h"
#include "library/GameFolderNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

namespace {

// A name the library lists as a game: what a rename or new folder would keep of it as it
// stands. A leading dot would hide the folder from the next scan.
bool IsGameFolderName(const QString& name)
{
    return !name.isEmpty() && CleanFolderName(name) == name;
}

std::filesystem::path FsPath(const QString& path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

// Gives the file `from` the second name `to` (a hard link: no copy, and the download stays
// in temp should the program be killed); where the file system has no such links, it moves.
bool LinkOrMove(const QString& from, const QString& to)
{
    std::error_code code;
    std::filesystem::create_hard_link(FsPath(from), FsPath(to), code);
    return !code || RenameWithoutReplacing(from, to);
}

} // namespace

QString CutAddressTail(QString text)
{
    for (const QString& marker : {QStringLiteral("#comment"), QStringLiteral("?category")}) {
        const qsizetype at = text.indexOf(marker);
        if (at >= 0)
            text.truncate(at);
    }
    return text.trimmed();
}

std::optional<QUrl> SitePageAddress(const QString& text, const QStringList& hosts)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!IsAllowedAddress(url, hosts))
        return std::nullopt;
    return url;
}

QString SuggestedAddress(const QString& clipboard, const QStringList& hosts)
{
    const QString address = CutAddressTail(clipboard);
    return SitePageAddress(address, hosts) ? address : QString();
}

QString InstallDownloadedGame(AppState& state, const ArchiveTool& tool, const QString& gameName, const QStringList& volumes)
{
    const UiTextTable& texts = state.gUiText;
    if (!IsGameFolderName(gameName))
        return texts.text(kTextNotAGameFolderName, gameName);
    if (state.gGamesFolder.isEmpty() || !QFileInfo(state.gGamesFolder).isDir())
        return BuiltInText(BuiltIn::NoGamesFolderSet, texts);
    const QString temp = state.paths.downloadFolder();
    const QString config = QDir(temp).filePath(gameName + QStringLiteral("_config.7z"));
    const QString target = GameFolderPath(state.gGamesFolder, gameName);
    if (PathPresent(target))
        return texts.text(kTextGameFolderExists, gameName);
    // The game is built in a staging folder of the games folder that this job owns, and
    // renamed into place only when whole: temp may lie on another disk, and a program
    // killed half-way must leave nothing the scan lists (the next start removes it).
    // Everything that crosses disks is written by the tool or the helper, so the window
    // stays usable meanwhile.
    const OwnedStagingFolder staging(state.gGamesFolder, kImportStagingPrefix);
    if (!staging.isValid())
        return BuiltInText(BuiltIn::CannotMakeStaging, texts).arg(state.gGamesFolder);
    const QString staged = ChildPath(staging.path(), gameName);

    // The settings archive is listed and checked before a byte of it is written.
    const ArchiveListing listing = tool.list(state, config);
    if (!listing.ok)
        return listing.reason;
    const bool korean = IsKoreanMode(texts);
    if (const QString refused = RefusedListingReason(listing.entries, {}, korean); !refused.isEmpty())
        return refused;
    if (!QDir().mkpath(staged))
        return BuiltInText(BuiltIn::CannotCreate, texts).arg(staged);
    const ToolRun extracted = tool.extract(state, config, staged);
    if (!extracted.ok)
        return extracted.reason;
    if (const QString mismatch = StagingMismatch(staged, listing.entries, korean); !mismatch.isEmpty())
        return mismatch;

    // The volumes are joined by the program's own "merge2" helper into the staged folder,
    // from a folder of temp that this job owns and that holds the page's volumes, in the
    // page's order, and nothing else: a volume left in temp from before is never counted.
    const OwnedStagingFolder joining(temp, kJoinStagingPrefix);
    if (!joining.isValid())
        return BuiltInText(BuiltIn::CannotMakeStaging, texts).arg(temp);
    const QString base = ChildPath(joining.path(), gameName);
    qint64 joined = 0;
    for (qsizetype i = 0; i < volumes.size(); ++i) {
        const QString from = ChildPath(temp, volumes[i]);
        const QString to = VolumeName(base, i + 1);
        if (!IsSinglePathElement(volumes[i]) || !FileExists(from) || !LinkOrMove(from, to))
            return BuiltInText(BuiltIn::GameVolumesNotJoined, texts).arg(gameName);
        joined += QFileInfo(to).size();
    }
    const int merge = RunHelperProcess(state, QStringLiteral("merge2"), {staging.path(), base}, WindowShow::Hidden,
                                       state.paths.programFolder());
    const QString store = ChildPath(staged, kStoreArchive);
    if (merge != kHelperSucceeded || QFileInfo(store).size() != joined || joined == 0)
        return BuiltInText(BuiltIn::GameVolumesNotJoined, texts).arg(gameName);
    const ToolRun tested = tool.test(state, store);
    if (!tested.ok)
        return tested.reason;

    // Checked again: a game of that name may have come meanwhile.
    if (PathPresent(target))
        return texts.text(kTextGameFolderExists, gameName);
    if (!RenameWithoutReplacing(staged, target))
        return BuiltInText(BuiltIn::CannotMove, texts).arg(staged, target);
    return {};
}

AddByAddressResult AddFromPageAddress(AppState& state, const ArchiveTool& tool, const AddByAddressPorts& ports)
{
    const UiTextTable& texts = state.gUiText;
    const NetworkSettings settings = ReadNetworkSettings(state.paths);
    if (!settings.site) {
        ports.inform(texts.text(kTextNoSiteConfigured));
        return AddByAddressResult::NoSite;
    }
    const QString suggestion = SuggestedAddress(ports.clipboardText ? ports.clipboardText() : QString(), settings.hosts);
    const QString answer = CutAddressTail(ports.askAddress(suggestion));
    if (answer.isEmpty())
        return AddByAddressResult::NoAnswer;
    const std::optional<QUrl> address = SitePageAddress(answer, settings.hosts);
    if (!address) {
        ports.inform(texts.text(kTextNotSiteAddress));
        return AddByAddressResult::NotAllowed;
    }
    // The busy state from here on: the page and the sizes are waited for with the window
    // taking input, so nothing else may start meanwhile.
    BusyScope busy(ports.setBusy);
    const auto cancelled = [&ports] { return ports.cancelled && ports.cancelled(); };
    const FetchResult page = ports.fetch(*address);
    if (page.cancelled() || cancelled())
        return AddByAddressResult::Cancelled;
    if (!page.ok()) {
        ports.inform(FetchErrorText(page, IsKoreanMode(texts)));
        return AddByAddressResult::PageFailed;
    }
    const QString text = page.text();
    const bool gameMode = text.contains(QStringLiteral("_config.7z")) && text.contains(QStringLiteral("7z.001"));
    ParsedPage parsed =
        gameMode ? ParseGamePage(text, *address, settings.hosts) : ParseFilePage(text, *address, settings.hosts);
    if (!parsed.ok()) {
        ports.inform(texts.text(kTextNoDownloadableFiles) + QStringLiteral("\n\n")
                     + PageRefusalText(parsed, IsKoreanMode(texts)));
        return AddByAddressResult::PageFailed;
    }
    if (parsed.items.isEmpty() || parsed.items[0].FileName.isEmpty()) {
        ports.inform(texts.text(kTextNoDownloadableFiles));
        return AddByAddressResult::NoFiles;
    }
    const QString name = GameNameOf(parsed.items);
    if (gameMode
        && (name.isEmpty()
            || parsed.items.last().FileName.compare(name + QStringLiteral("_config.7z"), Qt::CaseInsensitive) != 0)) {
        ports.inform(texts.text(kTextNoDownloadableFiles) + QStringLiteral("\n\n")
                     + BuiltInText(BuiltIn::GamePageNotAsExpected, texts));
        return AddByAddressResult::PageFailed;
    }
    if (gameMode && !IsGameFolderName(name)) {
        ports.inform(texts.text(kTextNotAGameFolderName, name));
        return AddByAddressResult::PageFailed;
    }
    if (!name.isEmpty() && PathPresent(GameFolderPath(state.gGamesFolder, name))) {
        ports.inform(texts.text(kTextGameFolderExists, name));
        return AddByAddressResult::FolderExists;
    }
    AssignRemoteSizes(parsed, ports.remoteSize);
    if (cancelled())
        return AddByAddressResult::Cancelled;

    const DownloadQueueResult downloaded = ports.runQueue(parsed.items);
    if (!IsCompleteDownload(downloaded, state.paths.downloadFolder())) {
        if (ports.confirmNoDefault(texts.text(kTextDownloadIncomplete)))
            RemoveDownloadedFiles(parsed.items, state.paths.downloadFolder());
        return AddByAddressResult::Incomplete;
    }
    if (!gameMode) {
        ports.openFolder(state.paths.downloadFolder());
        return AddByAddressResult::FilesSaved;
    }
    QStringList volumes;
    for (qsizetype i = 0; i < parsed.volumes && i < parsed.items.size(); ++i)
        volumes << parsed.items[i].FileName;
    const QString error = InstallDownloadedGame(state, tool, name, volumes);
    RemoveDownloadedFiles(parsed.items, state.paths.downloadFolder());
    if (!error.isEmpty()) {
        ports.inform(error);
        return AddByAddressResult::BrokenGame;
    }
    ports.addGame(name);
    return AddByAddressResult::GameAdded;
}

QString RemoveLeftoverJoins(const QString& downloadFolder)
{
    return RemoveUnownedStaging(downloadFolder, kJoinStagingPrefix);
}
