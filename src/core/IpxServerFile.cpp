/*
 * Locates IP.cfg in the program folder, reads the remembered IPX server address from it, and
 * builds the bytes to write for a new address.
 */
#include "core/IpxServerFile.h"

#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "platform/AppPaths.h"

QString IpxServerFilePath(const AppPaths& paths)
{
    return paths.file(QStringLiteral("IP.cfg"));
}

QString ReadLastIpxServer(const AppPaths& paths, const LegacyCodec& codec)
{
    const QString path = IpxServerFilePath(paths);
    if (!FileExists(path))
        return {};
    try {
        // For example, the text "srv1",213 CR LF gives "srv1" after taking line one, keeping what
        // comes before the comma, and removing CR, blanks and quotes.
        QString last = ReadTextFile(path, codec).section(QLatin1Char('\n'), 0, 0).section(QLatin1Char(','), 0, 0);
        return last.remove(QLatin1Char('\r')).trimmed().remove(QLatin1Char('"'));
    } catch (const FileSystemError&) {
        return {};
    }
}

QByteArray IpxServerFileBytes(const QString& address, const LegacyCodec& codec)
{
    return codec.encode(address + QStringLiteral("\r\n"), LegacyCodec::Reader::ThisProgram);
}
