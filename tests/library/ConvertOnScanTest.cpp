// A rescan converts older game settings on the way and names the games it could not.
#include "library/GameScan.h"
#include "library/LibraryFixture.h"
#include "settings/SettingsFiles.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

struct ConvertOnScanTest : ::testing::Test, LibraryFixture {
    // An older full grid of `tabs` x `rows` cells of "0", the executer (old or new place) set.
    QByteArray olderGrid(const char* header, int tabs, int rows, int executerTab, int executerRow, const char* executer)
    {
        QByteArray text = QByteArray(header) + "\r\n";
        for (int tab = 0; tab < tabs; ++tab) {
            for (int row = 0; row < rows; ++row)
                text += (tab == executerTab && row == executerRow ? QByteArray(executer) : QByteArray("0")) + "\r\n";
        }
        return text;
    }
    void game(const QString& folder, const QByteArray& editConf)
    {
        gameFile(folder, QStringLiteral("DosBox/info.txt"), folder + QChar(3) + folder + QStringLiteral("\r\n"));
        home.write(QStringLiteral("Games/") + folder + QStringLiteral("/DosBox/edit.conf"), editConf);
    }
};

TEST_F(ConvertOnScanTest, OlderFilesBecomeCurrentWithBackupsAndBrokenOnesAreListedInFolderOrder)
{
    const QByteArray oldest = olderGrid("ver.10.11.21", 11, 21, 1, 4, "3");  // executer 0.72 -> today's 2
    const QByteArray middle = olderGrid("ver.15.02.01", 41, 81, 0, 0, "11"); // 0.74 -> today's 8
    const QByteArray broken = olderGrid("ver.15.02.01", 41, 80, 0, 0, "11"); // cut short
    const QByteArray unknown = "ver.01.01.01\r\n0|0|3\r\n";
    game(QStringLiteral("Dune"), oldest);
    game(QStringLiteral("Zork"), broken);
    game(QStringLiteral("Mist"), middle);
    game(QStringLiteral("Anvil"), unknown);

    const ScanOutcome outcome = RescanGames(context);
    EXPECT_EQ(outcome.convertFailures, (QStringList{"Anvil", "Zork"}));

    EXPECT_TRUE(
        readGameFile(QStringLiteral("Dune"), QStringLiteral("DosBox/edit.conf")).startsWith("ver.18.03.11\r\n0|0|2"));
    EXPECT_EQ(readGameFile(QStringLiteral("Dune"), QStringLiteral("DosBox/edit.conf.ver.10.11.21")), oldest);
    EXPECT_TRUE(
        readGameFile(QStringLiteral("Mist"), QStringLiteral("DosBox/edit.conf")).startsWith("ver.18.03.11\r\n0|0|8"));
    EXPECT_EQ(readGameFile(QStringLiteral("Mist"), QStringLiteral("DosBox/edit.conf.ver.15.02.01")), middle);
    EXPECT_EQ(readGameFile(QStringLiteral("Zork"), QStringLiteral("DosBox/edit.conf")), broken);
    EXPECT_EQ(readGameFile(QStringLiteral("Anvil"), QStringLiteral("DosBox/edit.conf")), unknown);
    EXPECT_FALSE(QDir(home.path(QStringLiteral("Games/Zork/DosBox"))).exists(QStringLiteral("edit.conf.ver.15.02.01")));

    // The converted games read their executers from the converted files.
    const GameLibrary& library = outcome.library;
    EXPECT_EQ(library.find(QStringLiteral("Dune"))->record.ExecuterIndex, 2);
    EXPECT_EQ(library.find(QStringLiteral("Mist"))->record.ExecuterIndex, 8);

    // A second scan has nothing left to convert but the broken ones.
    EXPECT_EQ(RescanGames(context).convertFailures, (QStringList{"Anvil", "Zork"}));
}

} // namespace
