#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class QIODevice;

// Replaces the file at `path` with `bytes` atomically: the new content is written under a
// temporary name beside it, "<name of path>.kelvorunda-save-XXXXXX" (six letters or digits),
// flushed to the disk and renamed over the old file, so a crash never leaves half a file and
// nothing is deleted before the new bytes are safe. The new file keeps the old one's
// permissions. Returns false (and leaves the old file, removing the temporary) on any
// failure; `error` then says why. A link standing on `path` (even one that leads nowhere) is
// refused: nothing is written through it, and it stays as it is.
bool SaveFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// The same for content made piece by piece: `write` writes it into the device and says
// whether all went well; false leaves the old file.
bool SaveFileAtomicallyWith(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error = nullptr);

// The temporaries a save of `path` that was killed may have left beside it: regular files
// named as the save names them, "<name of path>.kelvorunda-save-XXXXXX". A name the user
// chose ("Default.conf.Backup") never carries the marker, so it is never offered; links and
// folders never are. The caller still judges the contents before it removes one.
QStringList LeftoverSaveTemporaries(const QString& path);
