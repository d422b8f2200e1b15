#include "downloads/AddFromAddress.h"

#include "archives/ArchiveSafety.h"
#include "archives/GamePacking.h"
#include "archives/StagedExtraction.h"
#include "core/FileHelpers.h"
#include "core/FileVerbs.h"
#include "core/ProcessHelpers.h"
#include "core/UiTextIds.h"
#include "downloads/NetworkSettings.h"
#include "downloads/PageParsers.h"
#include "library/AppState.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kAddingFolder = QStringLiteral(".adding");

QString TempFolder(const AppState& state)
{
    return state.paths.file(QStringLiteral("temp"));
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

QString InstallDownloadedGame(AppState& state, const ArchiveTool& tool, const QString& gameName)
{
    // A name with a leading dot would be hidden from the scan.
    if (!IsSinglePathElement(gameName) || gameName.startsWith(QLatin1Char('.')))
        return QStringLiteral("\"%1\" is not a single folder name").arg(gameName);
    const QString temp = TempFolder(state);
    const QString config = QDir(temp).filePath(gameName + QStringLiteral("_config.7z"));
    const QString root = QDir(temp).filePath(kAddingFolder);
    const QString staging = QDir(root).filePath(gameName);
    const QString target = QDir(state.gGamesFolder).filePath(gameName);
    if (PathPresent(target))
        return QStringLiteral("%1 exists already").arg(target);
    RemoveEntry(root);
    const auto failed = [&](const QString& reason) {
        RemoveEntry(root);
        return reason;
    };

    // The settings archive is listed and checked before a byte of it is written.
    const ArchiveListing listing = tool.list(state, config);
    if (!listing.ok)
        return failed(listing.reason);
    if (const QString refused = RefusedListingReason(listing.entries); !refused.isEmpty())
        return failed(refused);
    if (!QDir().mkpath(staging))
        return failed(QStringLiteral("cannot create %1").arg(staging));
    const ToolRun extracted = tool.extract(state, config, staging);
    if (!extracted.ok)
        return failed(extracted.reason);
    if (const QString mismatch = StagingMismatch(staging, listing.entries); !mismatch.isEmpty())
        return failed(mismatch);

    // The volumes are joined by the program's own "merge" helper into the staged folder.
    qint64 joined = 0;
    for (qint64 n = 1;; ++n) {
        const QFileInfo volume(VolumeName(QDir(temp).filePath(gameName), n));
        if (!volume.isFile())
            break;
        joined += volume.size();
    }
    const int merge =
        RunHelperProcess(state, QStringLiteral("merge"), {root, gameName}, WindowShow::Hidden, state.paths.programFolder());
    const QString store = QDir(staging).filePath(kStoreArchive);
    if (merge != kHelperSucceeded || QFileInfo(store).size() != joined || joined == 0)
        return failed(QStringLiteral("the volumes of %1 could not be joined").arg(gameName));
    const ToolRun tested = tool.test(state, store);
    if (!tested.ok)
        return failed(tested.reason);

    QString error;
    if (!TransferFolder(state, staging, target, &error))
        return failed(error);
    RemoveEntry(root);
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
    const FetchResult page = ports.fetch(*address);
    if (!page.ok()) {
        ports.inform(page.error);
        return AddByAddressResult::PageFailed;
    }
    const QString text = page.text();
    const bool gameMode = text.contains(QStringLiteral("_config.7z")) && text.contains(QStringLiteral("7z.001"));
    ParsedPage parsed =
        gameMode ? ParseGamePage(text, *address, settings.hosts) : ParseFilePage(text, *address, settings.hosts);
    if (!parsed.ok()) {
        ports.inform(texts.text(kTextNoDownloadableFiles) + QStringLiteral("\n\n") + parsed.error);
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
                     + QStringLiteral("The game's name or its settings archive is not as expected."));
        return AddByAddressResult::PageFailed;
    }
    if (!name.isEmpty() && PathPresent(QDir(state.gGamesFolder).filePath(name))) {
        ports.inform(texts.text(kTextGameFolderExists, name));
        return AddByAddressResult::FolderExists;
    }
    AssignRemoteSizes(parsed, ports.remoteSize);

    BusyScope busy(ports.setBusy);
    const DownloadQueueResult downloaded = ports.runQueue(parsed.items);
    if (!IsCompleteDownload(downloaded, TempFolder(state))) {
        if (ports.confirmNoDefault(texts.text(kTextDownloadIncomplete)))
            RemoveDownloadedFiles(parsed.items, TempFolder(state));
        return AddByAddressResult::Incomplete;
    }
    if (!gameMode) {
        ports.openFolder(TempFolder(state));
        return AddByAddressResult::FilesSaved;
    }
    const QString error = InstallDownloadedGame(state, tool, name);
    RemoveDownloadedFiles(parsed.items, TempFolder(state));
    if (!error.isEmpty()) {
        ports.inform(error);
        return AddByAddressResult::BrokenGame;
    }
    ports.addGame(name);
    return AddByAddressResult::GameAdded;
}
