/*
 * Builds the lines of the report on failed conversions and the address that looks a title up on a
 * site.
 */
#include "settings/ConvertErrorList.h"

#include "core/UiTextIds.h"

QStringList ConvertErrorLines(const QStringList& titles, const UiTextTable& texts)
{
    QStringList lines = titles;
    lines << QString();
    lines << texts.text(kTextConvertFailedHelp).split(QStringLiteral("\r\n"));
    return lines;
}

QUrl SiteSearchAddress(const QUrl& site, const QString& title)
{
    QString path = site.path(QUrl::FullyEncoded);
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    QUrl address = site;
    // Query and fragment are cleared and the title fully percent-encoded, so "A/B?" becomes the
    // single element "A%2FB%3F" instead of splitting the path.
    address.setQuery(QString());
    address.setFragment(QString());
    address.setPath(path + QStringLiteral("search/") + QString::fromLatin1(QUrl::toPercentEncoding(title)),
                    QUrl::StrictMode);
    return address;
}
