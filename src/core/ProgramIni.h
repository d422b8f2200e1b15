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
//   emulators/anex86Key the key under HKEY_CURRENT_USER where the installed Anex86 reads its
//                      start-up profile (quote it: the profile name ends with a blank); no
//                      default, unset means Anex86 games do not start
// Other parts add their own sections here, with a line above saying what each key means.

// The value of `key` ("section/name") as written; empty when the file or the key is missing.
// A value with an unquoted comma, which the INI reader splits, is joined back whole.
QString ReadProgramSetting(const AppPaths& paths, const QString& key);

// The site address of network/site when it is an absolute https address with a host;
// nothing when it is unset or anything else (plain http is never used for the site).
std::optional<QUrl> SiteAddress(const AppPaths& paths);
