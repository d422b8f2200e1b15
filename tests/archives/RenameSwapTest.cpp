// A folder replaced by two renames whose replacement cannot move in: what stood there goes
// back, or, when something took its name meanwhile, is kept beside it and never left in the
// caller's working folder, which goes when the job ends.
#include "support/TestFolder.h"
#include "archives/RenameSwap.h"
#include "archives/StagedExtraction.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

TEST(RenameSwap, WhatCannotGoBackIsKeptBesideAndOutOfTheWorkingFolder)
{
    const struct {
        const char* label;
        bool nameTaken; // something stands at the target's name once the replacement failed
        RenameSwap result;
    } cases[] = {
        {"name free", false, RenameSwap::CannotMoveIn},
        {"name taken", true, RenameSwap::CannotPutBack},
    };
    for (const auto& c : cases) {
        TestFolder home;
        home.write(QStringLiteral("Parent/.work/aside/Pack/settings.ini"), "user's");
        if (c.nameTaken) {
            home.write(QStringLiteral("Parent/Pack/other.txt"), "came meanwhile");
            home.write(QStringLiteral("Parent/Pack.kept/earlier.txt"), "an earlier keep");
        }
        const QString parent = home.path(QStringLiteral("Parent"));
        QString keptAt;
        EXPECT_EQ(PutBackAfterFailedSwap(parent + QStringLiteral("/.work/aside/Pack"), parent + QStringLiteral("/Pack"),
                                         &keptAt),
                  c.result)
            << c.label;
        // The job's working folder goes as it ends; the earlier folder is not in it.
        ASSERT_TRUE(RemoveEntry(parent + QStringLiteral("/.work")));
        if (c.nameTaken) {
            EXPECT_EQ(keptAt, parent + QStringLiteral("/Pack.kept-2")) << c.label;
            EXPECT_EQ(home.read(QStringLiteral("Parent/Pack.kept-2/settings.ini")), QByteArray("user's")) << c.label;
            EXPECT_EQ(home.read(QStringLiteral("Parent/Pack.kept/earlier.txt")), QByteArray("an earlier keep")) << c.label;
            EXPECT_EQ(home.read(QStringLiteral("Parent/Pack/other.txt")), QByteArray("came meanwhile")) << c.label;
        } else {
            EXPECT_TRUE(keptAt.isEmpty()) << c.label;
            EXPECT_EQ(home.read(QStringLiteral("Parent/Pack/settings.ini")), QByteArray("user's")) << c.label;
        }
    }
}

// The whole swap: a replacement that cannot move in leaves the target as it was.
TEST(RenameSwap, AReplacementThatCannotMoveInLeavesTheTargetAsItWas)
{
    TestFolder home;
    home.write(QStringLiteral("Parent/Pack/settings.ini"), "user's");
    home.makeFolder(QStringLiteral("Parent/.work"));
    const QString parent = home.path(QStringLiteral("Parent"));
    EXPECT_EQ(SwapInByRenames(parent + QStringLiteral("/.work/missing"), parent + QStringLiteral("/Pack"),
                              parent + QStringLiteral("/.work/aside")),
              RenameSwap::CannotMoveIn);
    EXPECT_EQ(home.read(QStringLiteral("Parent/Pack/settings.ini")), QByteArray("user's"));
    EXPECT_FALSE(PathPresent(parent + QStringLiteral("/.work/aside")));
}

} // namespace
