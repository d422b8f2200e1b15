#include "downloads/PackInstaller.h"

#include "archives/ArchiveSafety.h"
#include "archives/RenameSwap.h"
#include "archives/StagedExtraction.h"
#include "archives/StagingFolder.h"
#include "core/BuiltInTexts.h"
#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "core/ProgramIni.h"
#include "core/UiTextIds.h"
#include "core/UiTextLoader.h"
#include "downloads/NetworkSettings.h"
#include "downloads/PackRecovery.h"
#include "downloads/PageParsers.h"
#include "library/AppState.h"
#include "platform/CaseInsensitiveLookup.h"
#include "settings/ExecuterTable.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <algorithm>
#include <cstdio>

namespace {

QString Sha256Of(const QStringList& files)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
            return {};
    }
    return QString::fromLatin1(hash.result().toHex());
}

QString ReadQuietly(const QString& path)
{
    try {
        return FileExists(path) ? ReadTextFile(path) : QString();
    } catch (const FileSystemError&) {
        return {};
    }
}

} // namespace

std::optional<QUrl> GetPackPage(const AppPaths& paths, const QString& name)
{
    const std::optional<QUrl> site = SiteAddress(paths);
    if (!site)
        return std::nullopt;
    QString key = name;
    if (name == QStringLiteral("DOSBox-x") && QSysInfo::currentCpuArchitecture().contains(QStringLiteral("64")))
        key += QStringLiteral("64");
    QString id = ReadProgramSetting(paths, QStringLiteral("network/pack.") + key).trimmed();
    if (id.isEmpty() && key != name)
        id = ReadProgramSetting(paths, QStringLiteral("network/pack.") + name).trimmed();
    bool number = false;
    id.toLongLong(&number);
    if (!number)
        return std::nullopt;
    QString base = site->toString();
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return QUrl(base + id);
}

QString PackChecksumMismatch(const QStringList& files, const QStringList& sha256, bool korean)
{
    if (sha256.size() == 1)
        return Sha256Of(files) == sha256[0] ? QString() : BuiltInText(BuiltIn::PackChecksumWhole, korean);
    if (sha256.size() != files.size())
        return BuiltInText(BuiltIn::PackChecksumCount, korean).arg(sha256.size()).arg(files.size());
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (Sha256Of({files[i]}) != sha256[i])
            return BuiltInText(BuiltIn::PackChecksumFile, korean).arg(QFileInfo(files[i]).fileName());
    }
    return {};
}

PackInstaller::PackInstaller(AppState& state, ArchiveTool tool, PackInstallPorts ports)
    : m_state(state), m_tool(std::move(tool)), m_ports(std::move(ports))
{
}

QStringList PackInstaller::versionLines() const
{
    return SplitLines(ReadQuietly(m_state.paths.file(QStringLiteral("Versions.txt"))));
}

PackInstallResult PackInstaller::InstallPack(const QString& name)
{
    const UiTextTable& texts = m_state.gUiText;
    const std::optional<PackArchive> archive = GetPackArchive(name);
    const PackRow* row = FindPack(name);
    if (!archive || !row)
        return PackInstallResult::NoArchive;
    if (!SiteAddress(m_state.paths)) {
        m_ports.inform(texts.text(kTextNoSiteConfigured));
        return PackInstallResult::NoSite;
    }
    const std::optional<QUrl> page = GetPackPage(m_state.paths, name);
    if (!page) {
        m_ports.inform(BuiltInText(BuiltIn::PackPageNotSet, texts).arg(name));
        return PackInstallResult::NoPage;
    }
    const auto cancelled = [this] { return m_ports.cancelled && m_ports.cancelled(); };
    const FetchResult fetched = m_ports.fetch(*page);
    if (fetched.cancelled() || cancelled())
        return PackInstallResult::Cancelled;
    if (!fetched.ok()) {
        m_ports.inform(FetchErrorText(fetched, IsKoreanMode(texts)));
        return PackInstallResult::PageFailed;
    }
    ParsedPage list = ParseToolPage(fetched.text(), *page, ReadNetworkSettings(m_state.paths).hosts);
    // The archive whole, or its first volume.
    const QString offered = list.items.value(0).FileName;
    if (list.ok() && offered.compare(archive->archive, Qt::CaseInsensitive) != 0
        && offered.compare(archive->archive + QStringLiteral(".001"), Qt::CaseInsensitive) != 0)
        list.error = BuiltInText(BuiltIn::PackPageOffersOther, texts).arg(offered, archive->archive);
    if (!list.ok()) {
        m_ports.inform(PageRefusalText(list, IsKoreanMode(texts)));
        return PackInstallResult::PageFailed;
    }

    // A pack whose line names no checksum cannot be checked: its programs would run as they
    // came, so it is installed only when the user says so.
    const PackVersion version = ParsePackVersionLine(versionLines().value(row->versionLine));
    const bool requireHash =
        ReadProgramSetting(m_state.paths, QStringLiteral("network/requirehash")).trimmed() == QStringLiteral("1");
    if (version.sha256.isEmpty()) {
        if (requireHash) {
            m_ports.inform(texts.text(kTextPackRefused, name));
            return PackInstallResult::Refused;
        }
        if (!m_ports.confirmNoDefault(BuiltInText(BuiltIn::PackUncheckedQuestion, texts).arg(name)))
            return PackInstallResult::Cancelled;
    }
    AssignRemoteSizes(list, m_ports.remoteSize);
    if (cancelled())
        return PackInstallResult::Cancelled;

    BusyScope busy(m_ports.setBusy);
    const PackPlaces places = *PackPlacesOf(m_state.paths, name);
    const QString target = places.target;
    // What an earlier install cut short left comes first: its pack back in place, its files.
    // What it kept of the user's beside the pack, or left out, the window says too.
    PackMergeNotes settled;
    if (const QString left = SettlePackInstall(m_state.paths, name, IsKoreanMode(texts), &settled); !left.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(left));
    if (!settled.isEmpty())
        m_ports.inform(PackMergeNotesText(settled, name, IsKoreanMode(texts)));
    // The pack goes into the folder a link at its place leads to; anything else there that
    // is no folder is the user's and is not replaced.
    const bool throughLink = IsLink(QFileInfo(target));
    if (PathPresent(target) && !QFileInfo(target).isDir()) {
        m_ports.inform(texts.text(kTextPackRefused, name) + QStringLiteral("\n\n")
                       + BuiltInText(BuiltIn::NotAFolder, texts).arg(target));
        return PackInstallResult::Refused;
    }
    // The staging folder, owned by this install, stands for as long as it runs: a start after
    // a kill finds it by its lock and settles it with the downloads it names.
    QDir().mkpath(places.destination);
    OwnedStagingFolder staging(places.destination, places.stagingPrefix);
    const QString temp = m_state.paths.downloadFolder();
    QStringList names;
    QStringList files;
    for (const DownloadItem& item : list.items) {
        names << item.FileName;
        files << QDir(temp).filePath(item.FileName);
    }
    if (!staging.isValid() || !WritePackDownloadList(staging.path(), names)
        || !QDir().mkdir(PackUnpackedIn(staging.path()))) {
        m_ports.inform(
            texts.text(kTextPackRefused, name) + QStringLiteral("\n\n")
            + BuiltInText(BuiltIn::CannotMakeFolder, texts).arg(staging.isValid() ? staging.path() : places.destination));
        return PackInstallResult::Refused;
    }
    const auto removeDownloads = [&] { RemoveDownloadedFiles(list.items, temp); };
    const DownloadQueueResult downloaded = m_ports.runQueue(list.items);
    if (!IsCompleteDownload(downloaded, temp)) {
        if (m_ports.confirmNoDefault(texts.text(kTextDownloadIncomplete)))
            removeDownloads();
        return PackInstallResult::Incomplete;
    }

    const auto refuse = [&](const QString& reason) {
        removeDownloads();
        m_ports.inform(texts.text(kTextPackRefused, name) + QStringLiteral("\n\n") + reason);
        return PackInstallResult::Refused;
    };
    if (!version.sha256.isEmpty()) {
        if (const QString mismatch = PackChecksumMismatch(files, version.sha256, IsKoreanMode(texts)); !mismatch.isEmpty())
            return refuse(mismatch);
    }
    // The archive must hold the pack's own folder and nothing beside it.
    const QString packFolder = PackFolder(name);
    const QString top = packFolder.section(QLatin1Char('/'), -1);
    const ArchiveListing listing = m_tool.list(m_state, files[0]);
    if (!listing.ok)
        return refuse(listing.reason);
    if (const QString refused = RefusedListingReason(listing.entries); !refused.isEmpty())
        return refuse(refused);
    for (const ArchiveEntry& entry : listing.entries) {
        if (entry.path.section(QLatin1Char('/'), 0, 0).compare(top, Qt::CaseInsensitive) != 0)
            return refuse(BuiltInText(BuiltIn::PackEntryOutside, texts).arg(archive->archive, entry.path, top));
    }

    const QString unpackedRoot = PackUnpackedIn(staging.path());
    const ToolRun extracted = m_tool.extract(m_state, files[0], unpackedRoot);
    QString mismatch = extracted.ok ? StagingMismatch(unpackedRoot, listing.entries) : extracted.reason;
    const QString unpacked = QDir(unpackedRoot).filePath(top);
    if (mismatch.isEmpty() && !QFileInfo(unpacked).isDir())
        mismatch = BuiltInText(BuiltIn::PackWithoutFolder, texts).arg(archive->archive, top);
    // Without its version file the new pack would count as missing at every check.
    const QString versionName = QString::fromLatin1(row->versionFile).section(QLatin1Char('/'), -1);
    const QString versionFile = ResolveCaseInsensitive(unpacked, versionName);
    if (mismatch.isEmpty() && !QFileInfo(versionFile).isFile())
        mismatch = BuiltInText(BuiltIn::PackWithoutVersionFile, texts).arg(archive->archive, top);
    if (!mismatch.isEmpty())
        return refuse(mismatch);
    if (throughLink) {
        // The user's link stays: the pack goes into the folder it leads to, its version file
        // last, so that a pack cut short, or one with entries left out, still counts as the
        // older one.
        PackMergeNotes notes;
        const bool moved = MergePackInto(unpacked, target, QFileInfo(versionFile).fileName(), &notes);
        const QString noted = PackMergeNotesText(notes, name, IsKoreanMode(texts));
        if (!moved)
            return refuse(BuiltInText(BuiltIn::PackNotMovedIntoPlace, texts).arg(top)
                          + (noted.isEmpty() ? QString() : QStringLiteral("\n\n") + noted));
        removeDownloads();
        if (notes.anyLeftOut()) {
            m_ports.inform(noted + QStringLiteral("\n\n")
                           + BuiltInText(BuiltIn::PackVersionFileNotWritten, texts)
                                 .arg(name, ChildPath(target, QFileInfo(versionFile).fileName())));
            return PackInstallResult::LeftOut;
        }
        return PackInstallResult::Installed;
    }
    // The old pack goes aside first, under the name the staging folder gives it, and comes back
    // when the new one cannot take its place.
    const QString old = PackSetAsideFor(staging.path());
    QString keptAt;
    switch (SwapInByRenames(unpacked, target, old, &keptAt)) {
    case RenameSwap::Done: break;
    case RenameSwap::CannotSetAside: return refuse(BuiltInText(BuiltIn::CannotMoveAside, texts).arg(target));
    case RenameSwap::CannotMoveIn: return refuse(BuiltInText(BuiltIn::PackNotMovedIntoPlace, texts).arg(top));
    case RenameSwap::CannotPutBack:
        if (keptAt == old)
            staging.keepForNextStart();
        return refuse(BuiltInText(BuiltIn::PackNotMovedIntoPlace, texts).arg(top) + QLatin1Char(' ')
                      + BuiltInText(BuiltIn::EarlierKeptAs, texts).arg(target, keptAt));
    }
    // What the user put into the old folder stays: all that the new pack does not bring is
    // carried over before the old folder goes. Whatever could not be carried keeps it, and the
    // staging folder that marks it, for the next start to try again. A pack with entries left
    // out is not whole: the older version file stays (or none), as through a link.
    PackMergeNotes notes;
    QStringList told;
    if (PathPresent(old)) {
        const bool carried = CarryOver(old, target, &notes);
        const bool versionKept = !notes.anyLeftOut() || KeepOlderVersionFile(old, target, versionName);
        if (!carried || !versionKept || !RemoveEntry(old)) {
            staging.keepForNextStart();
            told << BuiltInText(BuiltIn::PackOldFilesKept, texts).arg(old, target);
        }
    }
    if (!notes.isEmpty())
        told << PackMergeNotesText(notes, name, IsKoreanMode(texts));
    if (notes.anyLeftOut())
        told << BuiltInText(BuiltIn::PackVersionFileNotWritten, texts)
                    .arg(name, ChildPath(target, QFileInfo(versionFile).fileName()));
    removeDownloads();
    if (!told.isEmpty())
        m_ports.inform(told.join(QStringLiteral("\n\n")));
    return notes.anyLeftOut() ? PackInstallResult::LeftOut : PackInstallResult::Installed;
}

bool PackInstaller::EnsurePack(const QString& name, const QStringList& programs, bool needed)
{
    const PackRow* row = FindPack(name);
    if (!row)
        return true; // nothing of ours to install: the run tells what it misses
    const QString programFolder = m_state.paths.programFolder();
    const QString file = ResolvePathCaseInsensitive(programFolder, QLatin1String(row->versionFile));
    const bool versioned = FileExists(file);
    const bool there = versioned || std::any_of(programs.cbegin(), programs.cend(), [](const QString& program) {
                           return QFileInfo::exists(program);
                       });
    if (there) {
        // Only a pack of known version can be outdated, and only a site can replace it. Without
        // the version list an installed pack is taken as it is.
        const QStringList lines = versionLines();
        if (!versioned || !SiteAddress(m_state.paths) || row->versionLine >= lines.size())
            return true;
        const PackVersion version = ParsePackVersionLine(lines[row->versionLine]);
        const UiTextTable& texts = m_state.gUiText;
        const QString question = texts.text(kTextPackUpdate, name) + QStringLiteral("\n\n")
                                 + BuiltInText(BuiltIn::PackUpdateKeepsOwnFiles, texts).arg(PackFolder(name));
        if (PackStateOf(ReadQuietly(file), true, version.version) == PackState::Outdated
            && m_ports.confirm(texts.text(kTextPackUpdateTitle), question))
            InstallPack(name); // a failed or cancelled update keeps the pack that is there
        return true;
    }
    if (!needed)
        return true;
    return InstallPack(name) == PackInstallResult::Installed;
}

bool PackInstaller::EnsureExecuterInstalled(const QString& executer, bool buildNeeded)
{
    const QString build = LookUpExecuter(executer).build;
    for (const QString& pack : PacksForExecuter(executer)) {
        QStringList programs;
        for (const QString& program : PackPrograms(pack))
            programs << ResolvePathCaseInsensitive(m_state.paths.programFolder(),
                                                   PackFolder(pack) + QLatin1Char('/') + program);
        // The DOS tools only add utilities to a run; a Windows image cannot boot without its pack.
        const bool needed = pack == QStringLiteral("DosTools") ? false : pack == build ? buildNeeded : true;
        if (!EnsurePack(pack, programs, needed))
            return false;
    }
    return true;
}

bool PackInstaller::EnsureToolsInstalled(const QString& program)
{
    return EnsurePack(QStringLiteral("Tools"), {program}, true);
}

bool PackInstaller::EnsureEmulInstalled(const QString& program)
{
    return EnsurePack(QStringLiteral("Emul"), {program}, true);
}

void PackInstaller::cmdDownloadTools_Click(int button)
{
    if (const PackRow* row = PackOfButton(button))
        InstallPack(QLatin1String(row->name));
}
