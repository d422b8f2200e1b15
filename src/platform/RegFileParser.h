#pragma once

// Reading a registry file a game brings (REGEDIT4 in the legacy code page, or version 5.00
// in UTF-16): we read it ourselves instead of handing it to the registry editor, so only
// what we choose of it is applied.
#include "platform/RegistryWriter.h"

#include <QList>
#include <QString>

struct RegFileItem {
    enum class Kind {
        Value,       // a value we can write (string, dword, hex)
        DeleteKey,   // [-key]
        DeleteValue, // "name"=-
        Other,       // a value kind we do not write (hex(n):...), or a line we cannot read
    };
    Kind kind = Kind::Value;
    QString root;        // "HKEY_CURRENT_USER", as written in the file, upper-cased
    RegistryValue value; // key (below the root, backslashes collapsed), name and data
    QString line;        // the item as written, for messages
};

// The items of the file in order. Comments, blank lines and the header are skipped; a
// value line continued by a trailing backslash is read whole.
QList<RegFileItem> ParseRegFile(const QString& text);

// "HKCU" and "HKEY_CURRENT_USER" (any case) name the same root.
bool IsCurrentUserRoot(const QString& root);

// True when `key` is `base` or lies below it, compared ignoring case with backslash runs
// collapsed.
bool IsKeyAtOrBelow(const QString& key, const QString& base);
