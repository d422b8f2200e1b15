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
    CannotPutBack,  // the replacement did not move in, and what stood at `target` could not
                    // go back: it is kept where `keptAt` says, out of the caller's working
                    // folder when it could be moved there
};

// Moves `replacement` to `target`, setting aside to `aside` whatever stood there (nothing
// stands at `aside` beforehand). `aside` stays for the caller to remove or carry from.
// `aside` usually lies in a working folder its caller removes; what could not go back to
// `target` therefore moves to a free name beside `target` (KeepBeside), named in `keptAt`.
RenameSwap SwapInByRenames(const QString& replacement, const QString& target, const QString& aside,
                           QString* keptAt = nullptr);

// Puts `aside` back at `target` when `target` is missing (a swap cut short between its two
// renames). True when it did.
bool PutBackSetAside(const QString& aside, const QString& target);

// What a swap does when its replacement cannot move in: `aside` goes back to `target`
// (CannotMoveIn); when something took that name meanwhile, it is kept beside it
// (CannotPutBack, `keptAt` set).
RenameSwap PutBackAfterFailedSwap(const QString& aside, const QString& target, QString* keptAt = nullptr);

// Moves `aside` to the first free name of "<target>.kept", "<target>.kept-2", ... and says
// where it is now: there, or still at `aside` when no rename succeeded.
QString KeepBeside(const QString& aside, const QString& target);
