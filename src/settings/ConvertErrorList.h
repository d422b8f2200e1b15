#pragma once

#include "core/UiTextTable.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

// The list of games whose older settings could not be converted, as the report after a
// refresh shows it: the titles, an empty line, then the explanation (UI text 366), one
// line per line of it.
QStringList ConvertErrorLines(const QStringList& titles, const UiTextTable& texts);

// The site's search page of a title: "<site>/search/<title>", the title percent-encoded
// as one path element (a title may hold '/', '?', '#' or Hangul).
QUrl SiteSearchAddress(const QUrl& site, const QString& title);
