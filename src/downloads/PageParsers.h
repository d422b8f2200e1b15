#pragma once

#include "core/BuiltInTexts.h"
#include "downloads/DownloadItem.h"

#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

// A download page turned into its list of files. The pages are ordinary web pages whose
// attachments are links holding "attachment/"; what the parsers read of them is only the
// quoted link address and the link's visible text behind the next '>'.
struct ParsedPage {
    enum class Kind { Game, Tool, File };

    Kind kind = Kind::File;
    DownloadList items;
    int volumes = 0;                // how many leading items are numbered volumes "<name>.7z.001", ...
    QString error;                  // why the page gives no list, in English; empty when it gave one
    std::optional<BuiltIn> problem; // the same for PageRefusalText
    QString problemDetail;

    bool ok() const { return error.isEmpty(); }
};

// Why a page was refused, in Korean or English.
QString PageRefusalText(const ParsedPage& page, bool korean);

// Every parser takes the page text and the page's own address, resolves each link against
// that address and accepts it only when it leads over https to one of `hosts`
// (IsAllowedAddress); "http://" in a link becomes "https://" except on loopback. Link
// texts become file names, which must each be one path element (DESIGN: no separators,
// no "..", no "||") and differ from each other. A page that breaks any of that, or lacks
// a marker a parser needs, gives an error and no items: it is refused, never cleaned up.

// A game page: the volumes ".7z.001", ".002", ... up to the first missing number, then the
// settings archive "<name>_config.7z" as the last item.
ParsedPage ParseGamePage(const QString& text, const QUrl& page, const QStringList& hosts);
// A pack page: numbered volumes when the text holds "7z.001", else its one archive.
ParsedPage ParseToolPage(const QString& text, const QUrl& page, const QStringList& hosts);
// Any page: every attachment is one item, named by its link text up to the link's own
// extension ("&amp;" is kept as it stands). A page without attachments gives no items and
// no error; the caller tells the user.
ParsedPage ParseFilePage(const QString& text, const QUrl& page, const QStringList& hosts);

// Fills in the sizes the queue checks files against. Volumes but the last share the size of
// the first (one request for all of them), the last volume and any other archive get their
// own; the items of a file page stay 0 (unknown), so the queue asks the server later.
// `remoteSize` gives 0 when the size cannot be had.
void AssignRemoteSizes(ParsedPage& page, const std::function<qint64(const QString& url)>& remoteSize);

// The folder name of a game page's game: item 0's file name without ".7z.001". Empty when
// the list has no items or the name is no single path element.
QString GameNameOf(const DownloadList& items);
