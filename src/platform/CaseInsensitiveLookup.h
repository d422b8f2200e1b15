#pragma once

#include <QString>

// Game folders made on Windows may spell well-known names in any case
// ("DosBox", "dosbox", "STORE.7Z"). These look a name up inside one folder.

// The entry of `folder` whose name equals `name` ignoring case, as it is spelled on disk;
// an exact match wins over other spellings. Empty when there is none.
QString FindEntryCaseInsensitive(const QString& folder, const QString& name);

// `folder`/<existing spelling of name>, or `folder`/`name` (the canonical spelling to
// create) when no entry matches.
QString ResolveCaseInsensitive(const QString& folder, const QString& name);

// Resolves each element of a relative path ("DosBox/edit.conf") in turn.
QString ResolvePathCaseInsensitive(const QString& folder, const QString& relativePath);
