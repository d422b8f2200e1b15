/*
 * Checks batch packing and unpacking of games through a fake archive tool. The fixture adds three
 * games, each with a run file and a data file, and loads the library. A recorder turns every
 * progress call into a line of text, so the messages, the begin call and each game shown can be
 * compared in order. Each case steers the fake tool through hooks that run before or after each
 * command, then checks the outcome, the report, the games' files and their titles.
 */
#include "support/ArchiveFixture.h"
#include "archives/BatchPacking.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// showGame writes the position 1-based beside the count; for example, Alpha at position 0 of 2
// becomes "game 1/2 Alpha K". onGame lets a case act at that moment.
struct ProgressRecorder : BatchProgress {
    QStringList events;
    std::function<void(int position)> onGame;
    void setMessage(const QString& text) override { events << "message " + text; }
    void beginGames(int lastPosition) override { events << QStringLiteral("begin %1").arg(lastPosition); }
    void showGame(int position, int count, const QString& title) override
    {
        events << QStringLiteral("game %1/%2 %3").arg(position + 1).arg(count).arg(title);
        if (onGame)
            onGame(position);
    }
    void yield() override {}
};

struct BatchPackingTest : ::testing::Test, ArchiveFixture {
    ProgressRecorder progress;

    // Each title is the game's name with " K" added; those titles are what the report and the
    // progress lines show.
    BatchPackingTest()
    {
        for (const char* game : {"Alpha", "Beta", "Gamma"})
            addGame(QLatin1String(game), QLatin1String(game) + QStringLiteral(" K"), QLatin1String(game),
                    {{QStringLiteral("RUN.EXE"), QByteArray(game)}, {QStringLiteral("DATA/x.dat"), "x"}});
        loadLibrary();
    }
    // Keeps only the per-game lines, dropping messages and the begin line.
    QStringList gameEvents() const { return progress.events.filter(QRegularExpression(QStringLiteral("^game "))); }
};

TEST_F(BatchPackingTest, StopAfterTheFirstGameLeavesTheSecondUntouched)
{
    const QMap<QString, QByteArray> beta = Snapshot(gamePath(QStringLiteral("Beta")));
    // Stop is pressed while the first game's archive is written.
    fake->after = [this](const QString& command) {
        // The abort flag is raised after the first add command, so Alpha finishes and the job
        // stops before Beta.
        if (command == QLatin1String("a"))
            state.gJobAbort = true;
    };

    const BatchOutcome outcome = PackGames(state, fakeTool(), {QStringLiteral("Alpha"), QStringLiteral("Beta")}, progress);
    EXPECT_TRUE(outcome.refusal.isEmpty());
    EXPECT_EQ(outcome.candidates, (QStringList{"Alpha", "Beta"}));
    // Only Alpha is handled. Beta's files then match their snapshot and its title is unchanged.
    ASSERT_EQ(outcome.handled.size(), 1u);
    EXPECT_TRUE(outcome.stopped);
    EXPECT_TRUE(IsGamePacked(gamePath(QStringLiteral("Alpha"))));
    EXPECT_EQ(Snapshot(gamePath(QStringLiteral("Beta"))), beta);
    EXPECT_EQ(outcome.caption, QString::fromUtf8("일괄 압축"));
    EXPECT_EQ(outcome.report, QString::fromUtf8(" 압축됨 ==> Alpha K") + marker());
    EXPECT_EQ(title(QStringLiteral("Beta")), QStringLiteral("Beta K"));
    EXPECT_EQ(progress.events.first(), QString::fromUtf8("message 초기화 중입니다"));
    EXPECT_TRUE(progress.events.contains("message " + state.gUiText.text(4)));
    EXPECT_TRUE(progress.events.contains(QStringLiteral("begin 1")));
    EXPECT_EQ(gameEvents(), QStringList{"game 1/2 Alpha K"});
}

TEST_F(BatchPackingTest, EachJobNarrowsTheSelectionToTheGamesItCanWorkOn)
{
    ASSERT_TRUE(PackGameInPlace(state, fakeTool(), QStringLiteral("Beta")).done());
    // Beta is already packed, Missing is no game, and ../Games/Alpha is a path rather than a name.
    // Packing therefore keeps only Gamma and Alpha, in the order they were selected.
    const QStringList selection{"Gamma", "Beta", "Missing", "Alpha", "../Games/Alpha"};

    const BatchOutcome packed = PackGames(state, fakeTool(), selection, progress);
    EXPECT_EQ(packed.candidates, (QStringList{"Gamma", "Alpha"}));
    EXPECT_EQ(gameEvents(), (QStringList{"game 1/2 Gamma K", "game 2/2 Alpha K"}));
    EXPECT_FALSE(packed.stopped);
    EXPECT_EQ(packed.report, QString::fromUtf8(" 압축됨 ==> Gamma K%1\r\n 압축됨 ==> Alpha K%1").arg(marker()));

    progress.events.clear();
    // Both Alpha and Beta are packed by now, so both are unpacked, in the order given.
    const BatchOutcome unpacked =
        UnpackGames(state, fakeTool(), {QStringLiteral("Alpha"), QStringLiteral("Beta")}, progress);
    EXPECT_EQ(unpacked.caption, QString::fromUtf8("일괄 압축 해제"));
    EXPECT_EQ(unpacked.report, QString::fromUtf8(" 압축 해제됨 ==> Alpha K\r\n 압축 해제됨 ==> Beta K"));
    EXPECT_TRUE(progress.events.contains("message " + state.gUiText.text(160)));
    EXPECT_FALSE(IsGamePacked(gamePath(QStringLiteral("Beta"))));

    progress.events.clear();
    // Alpha is already unpacked, so nothing is handled and the report is empty, yet the progress
    // still gets a begin call.
    const BatchOutcome nothing = UnpackGames(state, fakeTool(), {QStringLiteral("Alpha")}, progress);
    EXPECT_FALSE(nothing.anyHandled());
    EXPECT_TRUE(nothing.report.isEmpty());
    EXPECT_TRUE(progress.events.contains(QStringLiteral("begin 0")));
}

TEST_F(BatchPackingTest, AFailedGameIsReportedWithItsReasonAndKeepsItsFiles)
{
    // The fake tool returns exit code 2 to the add command for Alpha's files only; every other
    // command runs as usual, so Beta still gets packed.
    fake->before = [](const QString& command, const QStringList& names) -> std::optional<int> {
        return command == QLatin1String("a") && names.value(0).contains(QStringLiteral("/Alpha/")) ? std::optional<int>(2)
                                                                                                   : std::nullopt;
    };
    const QMap<QString, QByteArray> alpha = Snapshot(gamePath(QStringLiteral("Alpha")));
    const BatchOutcome outcome = PackGames(state, fakeTool(), {QStringLiteral("Alpha"), QStringLiteral("Beta")}, progress);
    ASSERT_EQ(outcome.handled.size(), 2u);
    EXPECT_EQ(outcome.handled[0].result.status, ArchiveResult::Status::Failed);
    EXPECT_EQ(Snapshot(gamePath(QStringLiteral("Alpha"))), alpha);
    EXPECT_EQ(title(QStringLiteral("Alpha")), QStringLiteral("Alpha K"));
    // One CRLF-separated line per handled game, in order, with the failed game's reason in
    // parentheses.
    const QStringList lines = outcome.report.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(
        lines[0].startsWith(QString::fromUtf8(" 압축 실패 ==> Alpha K (Packing failed: 7-Zip ended with a fatal error")))
        << lines[0].toStdString();
    EXPECT_EQ(lines[1], QString::fromUtf8(" 압축됨 ==> Beta K") + marker());
}

TEST_F(BatchPackingTest, NoToolRefusesTheJobBeforeAnythingHappens)
{
    // A default-constructed ArchiveTool has no program; the job is refused before any progress
    // call and before any file is touched.
    const BatchOutcome outcome = PackGames(state, ArchiveTool(), {QStringLiteral("Alpha")}, progress);
    EXPECT_FALSE(outcome.refusal.isEmpty());
    EXPECT_TRUE(progress.events.isEmpty());
    EXPECT_FALSE(IsGamePacked(gamePath(QStringLiteral("Alpha"))));
}

} // namespace
