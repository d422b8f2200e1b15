#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class QIODevice;

// Replaces the file at `path` with `bytes` atomically: the new content is written under a
// temporary name and renamed over the old file, so a crash never leaves half a file and
// nothing is deleted before the new bytes are safe. Returns false (and leaves the old file)
// on any failure; `error` then says why. A link standing on `path` (even one that leads
// nowhere) is refused: nothing is written through it, and it stays as it is.
bool SaveFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// The same for content made piece by piece: `write` writes it into the device and says
// whether all went well; false leaves the old file.
bool SaveFileAtomicallyWith(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error = nullptr);

// The temporaries a save of `path` that was killed may have left beside it: regular files
// named "<name of path>.XXXXXX", the six characters letters of both cases as the save draws
// them (a name of one case, "Default.conf.backup", is far more likely a user's). The name
// alone does not make a file ours: the caller judges the contents.
QStringList LeftoverSaveTemporaries(const QString& path);
