#pragma once

#include "archives/ArchiveTool.h"

#include <QList>
#include <QString>
#include <QStringList>

// Checks on archives that come from outside, made before anything is extracted: an entry
// may only put a file below the folder it is extracted into.

// Why an entry is refused, or empty when it stays inside: an absolute path, a drive letter
// or any ':', a ".." element (with '/' or '\' between elements), an empty path, a link whose
// target is not listed or fails LinkTargetStaysInside. Reasons are worded for the Korean
// edition when `korean`.
QString RefusedEntryReason(const ArchiveEntry& entry, bool korean = false);

// The first refused entry of a listing as a reason, or empty when every entry is fine.
// `reservedTopNames` are names (compared ignoring case) no entry may take at the top.
QString RefusedListingReason(const QList<ArchiveEntry>& entries, const QStringList& reservedTopNames = {},
                             bool korean = false);

// Whether a link target can only lead below the link's folder: relative, without ':' and
// without "..". Links of this kind can be followed through each other and stay inside.
bool LinkTargetStaysInside(const QString& target);
