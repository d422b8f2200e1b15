#include "core/RecentGames.h"
#include "core/FileSystemError.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

// Slots g0..g<count-1> titled T0.. and the rest empty.
RecentGameSlots Filled(int count)
{
    RecentGameSlots recent;
    for (int i = 0; i < count; ++i)
        recent[i] = RecentGame{QStringLiteral("g%1").arg(i), QStringLiteral("T%1").arg(i)};
    return recent;
}

// "folder:title" of the slots, space-separated; "-" for an empty slot before a filled one.
QString Describe(const RecentGameSlots& recent)
{
    QStringList parts;
    for (const RecentGame& game : recent)
        parts << (game.isEmpty() ? QStringLiteral("-") : game.folder + QLatin1Char(':') + game.title);
    while (!parts.isEmpty() && parts.last() == QLatin1String("-"))
        parts.removeLast();
    return parts.join(QLatin1Char(' '));
}

TEST(AddRecentGame, PutsTheGameInFrontOnceAndDropsTheOldestWhenFull)
{
    const struct {
        int filled;
        const char* folder;
        const char* expected;
    } cases[] = {
        {15, "g0", "g0:T0 g1:T1 g2:T2 g3:T3 g4:T4 g5:T5 g6:T6 g7:T7 g8:T8 g9:T9 g10:T10 g11:T11 g12:T12 g13:T13 g14:T14"},
        // A listed game keeps its stored title.
        {15, "g5", "g5:T5 g0:T0 g1:T1 g2:T2 g3:T3 g4:T4 g6:T6 g7:T7 g8:T8 g9:T9 g10:T10 g11:T11 g12:T12 g13:T13 g14:T14"},
        {15, "new", "new:New g0:T0 g1:T1 g2:T2 g3:T3 g4:T4 g5:T5 g6:T6 g7:T7 g8:T8 g9:T9 g10:T10 g11:T11 g12:T12 g13:T13"},
        // The last slot is never compared: its game comes back to the front with the new title.
        {15, "g14", "g14:New g0:T0 g1:T1 g2:T2 g3:T3 g4:T4 g5:T5 g6:T6 g7:T7 g8:T8 g9:T9 g10:T10 g11:T11 g12:T12 g13:T13"},
        {3, "g2", "g2:T2 g0:T0 g1:T1"},
        {3, "G0", "G0:New g0:T0 g1:T1 g2:T2"},
        {0, "new", "new:New"},
        {3, "", "g0:T0 g1:T1 g2:T2"},
    };
    for (const auto& c : cases) {
        RecentGameSlots recent = Filled(c.filled);
        AddRecentGame(recent, QString::fromUtf8(c.folder), QStringLiteral("New"));
        EXPECT_EQ(Describe(recent), QString::fromUtf8(c.expected)) << c.filled << " slots, " << c.folder;
    }
}

TEST(RecentGamesText, AnUnreadableLineLeavesAGapAndLinesPastTheFifteenthAreIgnored)
{
    // clang-format off
    QString text = QStringLiteral("a\x01" "A\r\nbroken\r\nc\x01" "C\nd\x01" "D\x01" "more\r\n");
    // clang-format on
    for (int line = 5; line <= 20; ++line)
        text += QStringLiteral("x%1\x01X%1\r\n").arg(line);
    const RecentGameSlots recent = ParseRecentGames(text);
    EXPECT_EQ(Describe(recent), QStringLiteral("a:A - c:C - x5:X5 x6:X6 x7:X7 x8:X8 x9:X9 x10:X10 x11:X11 x12:X12 "
                                               "x13:X13 x14:X14 x15:X15"));
    // Saving stops at the gap.
    // clang-format off
    EXPECT_EQ(RecentGamesText(recent), QStringLiteral("a\x01" "A\r\n"));
    // clang-format on

    // Written text reads back the same; an entry that would break the lines is left out.
    RecentGameSlots full = Filled(4);
    full[1].title = QStringLiteral("two\r\nlines");
    EXPECT_EQ(RecentGamesText(full), QStringLiteral("g0\x01T0\r\ng2\x01T2\r\ng3\x01T3\r\n"));
    EXPECT_EQ(ParseRecentGames(RecentGamesText(Filled(15))), Filled(15));
    EXPECT_EQ(ParseRecentGames(QString()), RecentGameSlots());
}

TEST(RecentGamesFile, IsFoundInAnyCaseAndRewrittenUnderItsOwnName)
{
    TestFolder home;
    const AppPaths paths(home.root());
    const QString title = QString::fromUtf8("삼국지 III");
    home.write(QStringLiteral("RECENT.SAV"), QStringEncoder("CP949").encode(QStringLiteral("sam3\x01") + title + "\r\n"));

    RecentGameSlots recent = LoadRecentGames(paths, LegacyCodec());
    EXPECT_EQ(recent[0], (RecentGame{QStringLiteral("sam3"), title}));
    AddRecentGame(recent, QStringLiteral("doom"), QStringLiteral("Doom"));
    SaveRecentGames(paths, LegacyCodec(), recent);

    EXPECT_EQ(QDir(home.root()).entryList(QDir::Files), QStringList{QStringLiteral("RECENT.SAV")});
    // clang-format off
    EXPECT_EQ(home.read(QStringLiteral("RECENT.SAV")),
              QByteArray("doom\x01" "Doom\r\n") + QStringEncoder("CP949").encode(QStringLiteral("sam3\x01") + title + "\r\n"));
    // clang-format on
}

TEST(RecentGamesFile, AMissingFileIsCreatedEmptyUnderTheCanonicalName)
{
    TestFolder home;
    const AppPaths paths(home.root());
    EXPECT_EQ(LoadRecentGames(paths, LegacyCodec()), RecentGameSlots());
    EXPECT_EQ(home.read(QStringLiteral("Recent.sav")), QByteArray("\r\n"));

    SaveRecentGames(paths, LegacyCodec(), Filled(2));
    EXPECT_EQ(home.read(QStringLiteral("Recent.sav")), QByteArray("g0\x01T0\r\ng1\x01T1\r\n"));
}

// Nothing is written through a link, nor over a folder: one on Recent.sav that leads
// nowhere, or a folder in its place, gives no games and stays as it is, and a save onto it
// is refused; a link to a file is read through.
TEST(RecentGamesFile, ALinkOrAFolderOnTheNameIsNeverWritten)
{
    const struct {
        const char* what;
        bool folder;  // else a link
        bool leadsOn; // the link leads to a file
        const char* read;
    } cases[] = {{"a link leading nowhere", false, false, ""},
                 {"a link to a file", false, true, "g0:T0"},
                 {"a folder", true, false, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestFolder home;
        const AppPaths paths(home.root());
        const QString file = home.path(QStringLiteral("Recent.sav"));
        const QString target = home.path(QStringLiteral("Elsewhere/Recent.sav"));
        const QByteArray theirs = "g0\x01T0\r\n";
        if (c.folder) {
            home.write(QStringLiteral("Recent.sav/mine.txt"), "kept");
        } else {
            ASSERT_TRUE(QFile::link(c.leadsOn ? home.write(QStringLiteral("Elsewhere/Recent.sav"), theirs) : target, file));
        }

        RecentGameSlots recent = LoadRecentGames(paths, LegacyCodec());
        EXPECT_EQ(Describe(recent), QString::fromLatin1(c.read));
        AddRecentGame(recent, QStringLiteral("doom"), QStringLiteral("Doom"));
        EXPECT_THROW(SaveRecentGames(paths, LegacyCodec(), recent), FileSystemError);

        if (c.folder) {
            EXPECT_EQ(home.read(QStringLiteral("Recent.sav/mine.txt")), QByteArray("kept"));
        } else {
            EXPECT_EQ(QFileInfo(file).symLinkTarget(), target);
            EXPECT_EQ(QFileInfo::exists(target), c.leadsOn);
        }
        if (c.leadsOn) {
            EXPECT_EQ(home.read(QStringLiteral("Elsewhere/Recent.sav")), theirs);
        }
    }
}

} // namespace
