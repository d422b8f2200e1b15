#pragma once

#include <QList>
#include <QString>
#include <utility>

// A download page of the site as its parsers read it: a list of attachment links.

inline QString AttachmentLink(const QString& address, const QString& name)
{
    return QStringLiteral("<li><a href=\"%1\" class=\"attach\" target=\"_blank\">%2</a></li>\n").arg(address, name);
}

// One link per (address, file name), in order.
inline QString AttachmentPage(const QList<std::pair<QString, QString>>& links)
{
    QString page = QStringLiteral("<html><body><ul>\n");
    for (const auto& [address, name] : links)
        page += AttachmentLink(address, name);
    return page + QStringLiteral("</ul></body></html>");
}
