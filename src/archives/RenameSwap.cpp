/*
 * Replaces a folder by two renames and puts the old one back when the second rename fails. Every
 * rename goes through RenameWithoutReplacing, so no step overwrites an existing entry. When the
 * old folder cannot return to its name, it is moved to a free ".kept" name beside the target.
 */
#include "archives/RenameSwap.h"

#include "archives/StagedExtraction.h"

namespace {

// The tries are ".kept", then ".kept-2" through ".kept-100".
constexpr int kKeptNameAttempts = 100;

} // namespace

RenameSwap SwapInByRenames(const QString& replacement, const QString& target, const QString& aside, QString* keptAt)
{
    const bool present = PathPresent(target);
    // With nothing at `target`, no aside rename happens, and a failed move-in then leaves nothing
    // to put back.
    if (present && !RenameWithoutReplacing(target, aside))
        return RenameSwap::CannotSetAside;
    if (!RenameWithoutReplacing(replacement, target))
        return present ? PutBackAfterFailedSwap(aside, target, keptAt) : RenameSwap::CannotMoveIn;
    return RenameSwap::Done;
}

RenameSwap PutBackAfterFailedSwap(const QString& aside, const QString& target, QString* keptAt)
{
    if (RenameWithoutReplacing(aside, target))
        return RenameSwap::CannotMoveIn;
    // Something took the name meanwhile: the older folder must not go with the caller's
    // working folder.
    const QString kept = KeepBeside(aside, target);
    if (keptAt)
        *keptAt = kept;
    return RenameSwap::CannotPutBack;
}

bool PutBackSetAside(const QString& aside, const QString& target)
{
    // It acts only when `aside` exists and `target` is missing, so it never replaces anything at
    // `target`.
    return PathPresent(aside) && !PathPresent(target) && RenameWithoutReplacing(aside, target);
}

QString KeepBeside(const QString& aside, const QString& target)
{
    for (int n = 1; n <= kKeptNameAttempts; ++n) {
        const QString kept = n == 1 ? target + QStringLiteral(".kept") : target + QStringLiteral(".kept-%1").arg(n);
        if (!PathPresent(kept) && RenameWithoutReplacing(aside, kept))
            return kept;
    }
    // When every name is taken or every rename fails, the entry stays at `aside` and that path is
    // returned.
    return aside;
}
