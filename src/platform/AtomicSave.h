#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

// Replaces the file at `path` with `bytes` atomically: the new content is written under a
// temporary name and renamed over the old file, so a crash never leaves half a file and
// nothing is deleted before the new bytes are safe. Returns false (and leaves the old file)
// on any failure; `error` then says why.
bool SaveFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// The same for content made piece by piece: `write` writes it into the device and says
// whether all went well; false leaves the old file.
bool SaveFileAtomicallyWith(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error = nullptr);
