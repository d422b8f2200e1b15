#pragma once

#include "platform/LegacyCodec.h"

#include <QString>
#include <QStringList>

class QFileInfo;

// Small file-system and text-file helpers shared by every part of the program.
// Paths are in Qt's '/' form. Failures are thrown as FileSystemError unless a
// function says otherwise; nothing here shows anything to the user.

bool FileExists(const QString& path);   // a file (not a folder) is there
bool FolderExists(const QString& path); // a folder is there
// A regular file is there (or a link to one): what can be opened and read without waiting.
// A FIFO, a socket or a device is none, though FileExists takes it: opening a FIFO waits
// for a writer, forever when none comes.
bool RegularFileExists(const QString& path);
// Something that is neither a folder nor a regular file is there (a FIFO, a socket, a device,
// or a link to one): it is never opened.
bool SpecialFileExists(const QString& path);
// The file's name is held by what is no file to read: a link that leads to no file, or a
// folder. Nothing is read there, and nothing is written over it.
bool NoFileAtName(const QString& path);
// A symbolic link, or on Windows a junction: an entry that stands for something elsewhere.
bool IsLink(const QFileInfo& info);

// Deletes one file, also a read-only one. Throws when there is no such file or it
// cannot be deleted.
void ForceDeleteFile(const QString& path);

// Deletes every file matching the wildcard pattern ('*', '?') of the last path element,
// e.g. ".../DosBox/CD/*.*". Kept apart from ForceDeleteFile so that a file literally
// named '*' is never taken for a pattern. Throws when nothing matches.
void ForceDeleteMatchingFiles(const QString& pattern);

// Deletes a folder with all its contents, read-only ones too. Links inside are removed as
// links and a link given as the folder goes as a link: what they point at is never deleted
// nor changed. Throws when it is missing or cannot be deleted whole (what was deleted
// stays deleted).
void ForceDeleteFolder(const QString& path);

// Whether `inner` is `outer` or lies below it; both canonical paths. False when either is
// empty (a path that does not exist has no canonical form).
bool LiesWithin(const QString& inner, const QString& outer);

// `name` inside `folder`: the two joined by '/'.
QString ChildPath(const QString& folder, const QString& name);

// The part of a path after its last separator ('\' or '/'); empty for a path that ends
// in a separator or is empty.
QString GetLastPathPart(const QString& path);

// True when `name` can stand as one folder or file name inside a parent: not empty,
// not "." or "..", no '/', '\', ':', control characters or "||".
bool IsSinglePathElement(const QString& name);

// The whole file as text: a UTF-16LE mark means UTF-16, else the codec's reading rule
// (LegacyCodec::decode: UTF-8 by its mark or a long sequence, else the legacy code page).
// Returned as stored, without the mark. Throws when the file cannot be read.
QString ReadTextFile(const QString& path, const LegacyCodec& codec = LegacyCodec());
// The same for bytes already read.
QString DecodeTextBytes(const QByteArray& bytes, const LegacyCodec& codec);
// The whole file decoded as "ANSI" text by the codec's reading rule.
QString ReadAnsiFile(const QString& path, const LegacyCodec& codec = LegacyCodec());

// Replace the file atomically with FF FE + the UTF-16LE text / with the text in the
// legacy code page. When that page cannot hold the text, a file of ours gets UTF-8 with a
// mark and a file other programs read plain UTF-8 (LegacyCodec::encode). Nothing else is
// added.
void WriteUnicodeFile(const QString& text, const QString& path);
void WriteAnsiFile(const QString& text, const QString& path, const LegacyCodec& codec = LegacyCodec(),
                   LegacyCodec::Reader reader = LegacyCodec::Reader::ThisProgram);

// The lines of a text as a line reader sees them: CR LF or LF ends a line, a line end at
// the very end starts no further line, and an empty text has no lines.
QStringList SplitLines(const QString& text);
// The first line of a text, empty when it has none.
QString FirstLine(const QString& text);

// The raw bytes of a file; throws when it cannot be read.
QByteArray ReadWholeFile(const QString& path);
