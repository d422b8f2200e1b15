#pragma once

#include "platform/LegacyCodec.h"

#include <QByteArray>
#include <QString>

class AppPaths;

// IP.cfg in the program folder remembers the IPX server last joined, so the next join offers
// it again. Everything that reads or writes that file goes through here.
QString IpxServerFilePath(const AppPaths& paths);

// The remembered address: the first line up to a comma, without CR, surrounding blanks or
// quotes. Empty when there is no such file or it cannot be read.
QString ReadLastIpxServer(const AppPaths& paths, const LegacyCodec& codec);

// The file's bytes for `address`: one line ending CR LF, in the code page (UTF-8 with a mark
// where the page cannot hold it). The run writes them only once it is sure to go.
QByteArray IpxServerFileBytes(const QString& address, const LegacyCodec& codec);
