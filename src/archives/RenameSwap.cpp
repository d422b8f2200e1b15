#include "archives/RenameSwap.h"

#include "archives/StagedExtraction.h"

RenameSwap SwapInByRenames(const QString& replacement, const QString& target, const QString& aside)
{
    const bool present = PathPresent(target);
    if (present && !RenameWithoutReplacing(target, aside))
        return RenameSwap::CannotSetAside;
    if (!RenameWithoutReplacing(replacement, target)) {
        if (present)
            RenameWithoutReplacing(aside, target);
        return RenameSwap::CannotMoveIn;
    }
    return RenameSwap::Done;
}

bool PutBackSetAside(const QString& aside, const QString& target)
{
    return PathPresent(aside) && !PathPresent(target) && RenameWithoutReplacing(aside, target);
}
