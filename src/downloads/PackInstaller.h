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
// one per volume in order. Empty when the files match, else why not (worded for the Korean
// edition when `korean`).
QString PackChecksumMismatch(const QStringList& files, const QStringList& sha256, bool korean = false);

// What installing needs of the main window; the ui fills these in.
struct PackInstallPorts {
    std::function<void(bool busy)> setBusy; // the busy panel with UI text 391
    std::function<DownloadQueueResult(const DownloadList& items)> runQueue;
    std::function<bool(const QString& title, const QString& text)> confirm; // Yes / No
    std::function<bool(const QString& text)> confirmNoDefault;              // Yes / No, No the default
    std::function<void(const QString& text)> inform;
    std::function<FetchResult(const QUrl& url)> fetch;
    std::function<qint64(const QString& url)> remoteSize;
    std::function<bool()> cancelled; // Cancel was pressed during the page or a size wait
};

enum class PackInstallResult {
    Installed,
    NoArchive,  // a name outside the table's rule: nothing deleted, nothing fetched
    NoSite,     // no site: told
    NoPage,     // a site, but no page id for the pack: told
    PageFailed, // told
    Incomplete, // download failed or cancelled: UI text 394
    Refused,    // checksum, listing or unpack failed: told; the installed pack is kept
    Cancelled,  // Cancel while the page or the sizes were asked for, or No to a pack that
                // cannot be checked: nothing fetched or changed
    LeftOut,    // into a folder through a link, some of the pack's entries met the user's link
                // or entry of another kind and were left out: told which and why; the version
                // file is not written, so the pack still counts as the older one
};

// Installs one pack: its page's list downloaded through the queue, each file checked against
// the SHA-256 of its Versions.txt line (required when network/requirehash is 1, else a pack
// whose line has none is installed only after a Yes), the archive listed (only the pack's own
// top folder may be in it), extracted into a staging folder beside the pack and swapped in
// only when all of that succeeded and the new pack holds its Ver.txt. Whatever the old
// folder holds that the new pack does not bring (files put in by hand, an emulator's
// settings) is carried into the new folder; a file the pack brings is the pack's; the user's
// entry where the pack brings one of another kind (a file for a folder, a folder for a file)
// is kept beside the pack's under a free name, and told. The user's links stay: where the
// pack's folder, or a folder in it, is a link, what the pack brings goes into the folder the
// link leads to; a pack entry that meets a link or an entry of another kind there is left
// out and told (LeftOut). A failed or cancelled download never removes a working
// pack; the downloaded files are removed again. What an earlier install cut short left is
// settled first (see PackRecovery.h).
class PackInstaller : public ExecuterInstaller {
public:
    PackInstaller(AppState& state, ArchiveTool tool, PackInstallPorts ports);

    PackInstallResult InstallPack(const QString& name);
    // Sees to one pack of a run: there when its Ver.txt or one of `programs` (paths of what
    // the run uses in its folder) is; a pack that is there is replaced after a question
    // (UI texts 407, 408, and that the files it does not bring stay) when outdated and a site
    // is configured; a missing one is installed
    // only when `needed`. False when a needed pack is still missing (told).
    bool EnsurePack(const QString& name, const QStringList& programs, bool needed);
    // DosTools (never needed), the build the executer runs on (needed when `buildNeeded`),
    // then the executer's own pack (a Windows image: needed). Stops at the first needed
    // pack that stays missing.
    bool EnsureExecuterInstalled(const QString& executer, bool buildNeeded) override;
    // The pack Tools or Emul for a run that needs `program` inside it.
    bool EnsureToolsInstalled(const QString& program) override;
    bool EnsureEmulInstalled(const QString& program) override;
    // A pack button: installs without asking; an index outside the table does nothing.
    void cmdDownloadTools_Click(int button);

private:
    QStringList versionLines() const;

    AppState& m_state;
    ArchiveTool m_tool;
    PackInstallPorts m_ports;
};
