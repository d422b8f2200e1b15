// What the scan tells of a game's edit.conf of today's version: every line it did not
// take, the skipped ones and those after a line of fewer than three parts alike.
#include "core/BuiltInTexts.h"
#include "library/GameScan.h"
#include "library/LibraryFixture.h"

#include <gtest/gtest.h>

namespace {

struct EditConfScanTest : ::testing::Test, LibraryFixture {};

TEST_F(EditConfScanTest, EveryLineNotTakenIsReported)
{
    gameFile(QStringLiteral("Alpha"), QStringLiteral("GAME.EXE"), QStringLiteral("MZ"));
    gameFile(QStringLiteral("Alpha"), QStringLiteral("DosBox/edit.conf"),
             QStringLiteral("ver.18.03.11\r\n0|0|1\r\n41|0|1\r\n1|1\r\n0|0|3\r\n"));
    const ScanOutcome outcome = RescanGames(context);
    ASSERT_EQ(outcome.library.size(), 1);
    EXPECT_EQ(outcome.library.at(0).record.ExecuterIndex, 1); // "0|0|3" after "1|1" is not read
    QStringList expected;
    for (const char* line : {"41|0|1", "1|1", "0|0|3"})
        expected << QStringLiteral("Alpha: ") + BuiltInText(BuiltIn::EditConfLineSkipped, texts).arg(QLatin1String(line));
    EXPECT_EQ(outcome.problems, expected);
}

} // namespace
