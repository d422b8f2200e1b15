#pragma once

#include <QString>

// A folder replaced by two renames: what stands at `target` is set aside first, then the
// replacement takes its name. A program killed between the two leaves the set-aside folder
// and nothing at `target`; the next start puts it back (PutBackSetAside), so the only copy
// is never lost.
enum class RenameSwap {
    Done,
    CannotSetAside, // nothing changed
    CannotMoveIn,   // nothing changed: what stood at `target` is back
};

// Moves `replacement` to `target`, setting aside to `aside` whatever stood there (nothing
// stands at `aside` beforehand). `aside` stays for the caller to remove or carry from.
RenameSwap SwapInByRenames(const QString& replacement, const QString& target, const QString& aside);

// Puts `aside` back at `target` when `target` is missing (a swap cut short between its two
// renames). True when it did.
bool PutBackSetAside(const QString& aside, const QString& target);
