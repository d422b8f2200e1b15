#pragma once

#include "platform/AppPaths.h"

#include <QString>
#include <QUrl>
#include <optional>

// Kelvorunda.ini in the program folder: the settings a user edits by hand, in Qt's INI form.
// Every key is optional and a missing file reads as every key unset. Keys are
// "<section>/<name>":
//   archive/password   the archive password for new archives (archives/ArchiveTool)
//   network/site       the https address of the site that downloads and game searches use;
//                      shipped unset, so a fresh program folder contacts nobody
//   network/hosts      further hosts (comma-separated) whose https links a download page may
//                      hold and a typed page address may name, beside the site's own host
//   network/useragent  the User-Agent of every request; unset: the network library's own
//   network/stall      seconds without a byte after which a download stops (default 30)
//   network/timeout    seconds to wait for a page, a size or the first byte (default 30)
//   network/mirror     the https folder address of Ver.txt, Versions.txt and Tips.txt, "<n>"
//                      standing for the mirror number; unset: no version check
//   network/mirrors    how many mirrors "<n>" runs over, drawn at random (default 1)
//   network/pack.<name> the numeric page id of a pack's page, appended to the site address
//                      (pack.DOSBox-x64 for DOSBox-x on a 64-bit system)
//   network/requirehash 1: a pack whose Versions.txt line holds no sha256= value is refused
//   emulators/anex86Key the key under HKEY_CURRENT_USER where the installed Anex86 reads its
//                      start-up profile (quote it: the profile name ends with a blank); no
//                      default, unset means Anex86 games do not start
//   programs/pictureEditor the program the Edit entry of the screenshots' menu starts with the
//                      picture's path; unset: the system's paint program on Windows, elsewhere
//                      the picture is opened with the desktop's handler
//   links/community, links/blog, links/secondBlog  the http or https addresses of the link
//                      buttons and banners; unset (shipped so) hides the control
// Other parts add their own sections here, with a line above saying what each key means.

// The value of `key` ("section/name") as written; empty when the file or the key is missing.
// A value with an unquoted comma, which the INI reader splits, is joined back whole.
QString ReadProgramSetting(const AppPaths& paths, const QString& key);

// The site address of network/site when it is an absolute https address with a host;
// nothing when it is unset or anything else (plain http is never used for the site, except
// to this machine's own loopback address, where tests serve it).
std::optional<QUrl> SiteAddress(const AppPaths& paths);

// A loopback address or "localhost": the only hosts reached over plain http.
bool IsLoopbackHost(const QString& host);
// An https address with a host, or an http address of a loopback host.
bool IsSecureOrLoopbackAddress(const QUrl& url);
