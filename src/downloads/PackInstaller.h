#pragma once

#include "archives/ArchiveTool.h"
#include "downloads/DownloadQueue.h"
#include "downloads/PackTable.h"
#include "downloads/PageFetch.h"
#include "launch/DosboxConf.h"

#include <QUrl>
#include <functional>
#include <optional>

struct AppState;

// The address of a pack's page: the site followed by the page id of network/pack.<name>
// (network/pack.DOSBox-x64 for DOSBox-x on a 64-bit system). Nothing without a site or id.
std::optional<QUrl> GetPackPage(const AppPaths& paths, const QString& name);

// The checksum test of a downloaded pack: one value for the archive (the volumes joined) or
// one per volume in order. Empty when the files match, else why not.
QString PackChecksumMismatch(const QStringList& files, const QStringList& sha256);

// What installing needs of the main window; the ui fills these in.
struct PackInstallPorts {
    std::function<void(bool busy)> setBusy; // the busy panel with UI text 391
    std::function<DownloadQueueResult(const DownloadList& items)> runQueue;
    std::function<bool(const QString& title, const QString& text)> confirm; // Yes / No
    std::function<bool(const QString& text)> confirmNoDefault;              // Yes / No, No the default
    std::function<void(const QString& text)> inform;
    std::function<FetchResult(const QUrl& url)> fetch;
    std::function<qint64(const QString& url)> remoteSize;
};

enum class PackInstallResult {
    Installed,
    NoArchive,  // a name outside the table's rule: nothing deleted, nothing fetched
    NoSite,     // no site or no page id: told
    PageFailed, // told
    Incomplete, // download failed or cancelled: UI text 394
    Refused,    // checksum, listing or unpack failed: told; the installed pack is kept
};

// Installs one pack: its page's list downloaded through the queue, each file checked against
// the SHA-256 of its Versions.txt line (required when network/requirehash is 1, else a
// missing value is warned about), the archive listed (only the pack's own top folder may be
// in it), extracted into a staging folder beside the pack and swapped in only when all of
// that succeeded. A failed or cancelled download never removes a working pack; the
// downloaded files are removed again.
class PackInstaller : public ExecuterInstaller {
public:
    PackInstaller(AppState& state, ArchiveTool tool, PackInstallPorts ports);

    PackInstallResult InstallPack(const QString& name);
    // Installs a missing pack, asks before replacing an outdated one (UI texts 407, 408).
    // The install's result, or nothing when the pack was current or the user declined.
    std::optional<PackInstallResult> EnsurePackCurrent(const QString& name);
    // DosTools, the build the executer runs on, then the executer's own pack. Without a
    // site the first missing pack says so and the rest are not asked for.
    void EnsureExecuterInstalled(const QString& executer) override;
    void EnsureToolsInstalled();
    void EnsureEmulInstalled();
    // A pack button: installs without asking; an index outside the table does nothing.
    void cmdDownloadTools_Click(int button);

private:
    QStringList versionLines() const;

    AppState& m_state;
    ArchiveTool m_tool;
    PackInstallPorts m_ports;
};
