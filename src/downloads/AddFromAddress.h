#pragma once

#include "archives/ArchiveTool.h"
#include "downloads/DownloadQueue.h"
#include "downloads/PageFetch.h"

#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

struct AppState;

// A typed or pasted page address without its "#comment" tail, then without its "?category" tail.
QString CutAddressTail(QString text);
// The address when it is one of the configured site's: parsed, https (loopback for tests),
// its host one of `hosts` compared whole. Nothing otherwise.
std::optional<QUrl> SitePageAddress(const QString& text, const QStringList& hosts);
// The prompt's default answer from the clipboard: its site address, else nothing.
QString SuggestedAddress(const QString& clipboard, const QStringList& hosts);

// What the command needs of the main window; the ui fills these in.
struct AddByAddressPorts {
    std::function<QString()> clipboardText;
    // The prompt (UI texts 264, 265, 266) with a default answer; empty when cancelled.
    std::function<QString(const QString& suggestion)> askAddress;
    std::function<void(const QString& text)> inform;
    std::function<bool(const QString& text)> confirmNoDefault; // Yes / No, No the default
    // The busy panel with UI text 392 and picAddGame disabled (true), or both released.
    std::function<void(bool busy)> setBusy;
    std::function<DownloadQueueResult(const DownloadList& items)> runQueue;
    // Adds the new game folder to the library and the list (AddImportedGame).
    std::function<void(const QString& gameName)> addGame;
    std::function<void(const QString& folder)> openFolder;
    // The page and the sizes; the user may cancel either wait from the busy panel.
    std::function<FetchResult(const QUrl& url)> fetch;
    std::function<qint64(const QString& url)> remoteSize;
    std::function<bool()> cancelled; // whether the user cancelled a wait
};

enum class AddByAddressResult {
    NoSite,       // no site configured: told
    NoAnswer,     // the prompt was left empty
    NotAllowed,   // not an address of the site: told
    Cancelled,    // the user cancelled the wait for the page or a size: nothing added
    PageFailed,   // the page could not be had or was refused: told
    NoFiles,      // no attachments: UI text 402
    FolderExists, // UI text 390
    Incomplete,   // download missing or cancelled: UI text 394
    BrokenGame,   // the downloaded archives did not make a whole game: told, nothing added
    GameAdded,
    FilesSaved, // file mode: everything in temp, which was opened
};

// Adds a game from its page on the site, or saves the attachments of another page of it
// into temp. A game is added only when its settings archive unpacked (listed and staged
// first) and its volumes joined into a Store.7z the tool can test; the downloaded files
// and every working folder are removed again, so temp ends empty. The busy state is held
// from the page's request on, so no other job starts while it is waited for, and released
// on every path. The game's folder name must be one the library lists (CleanFolderName).
AddByAddressResult AddFromPageAddress(AppState& state, const ArchiveTool& tool, const AddByAddressPorts& ports);

// The game steps after a complete download: the settings archive into a new game folder,
// the volumes joined into its Store.7z, both in an owned staging folder of the games folder
// (kImportStagingPrefix), which is renamed into place only when whole. Empty on success,
// else why, in the edition's language; on failure nothing is left under the games folder.
// `volumes` are the page's volumes in temp, in order: only they are joined, in a folder of
// temp that the job owns (kJoinStagingPrefix) and removes again.
QString InstallDownloadedGame(AppState& state, const ArchiveTool& tool, const QString& gameName, const QStringList& volumes);

// The folder of temp in which a game's volumes are joined.
inline const QString kJoinStagingPrefix = QStringLiteral(".join-");
// Removes the join folders of temp that a killed program left (RemoveUnownedStaging); what
// could not be removed, as that says it.
QString RemoveLeftoverJoins(const QString& downloadFolder);
