/*
 * Exercises the archive tool: where its program is found, how a run that dies is reported, where
 * the archive password comes from, how the tool's technical listing is parsed and which entries
 * are refused before extraction. Each check builds files in a TestFolder and compares the
 * functions' results against tables of cases.
 */
#include "support/ArchiveFixture.h"
#include "archives/ArchiveSafety.h"
#include "archives/ArchiveTool.h"

#include <QSettings>
#include <gtest/gtest.h>

namespace {

// Writes a shell script that exits 0 and sets the owner's execute bit, so the program search can
// find it as a runnable file.
QString MakeProgram(const TestFolder& home, const QString& relative)
{
    const QString path = home.write(relative, "#!/bin/sh\nexit 0\n");
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
    return path;
}

// PATH for the scope of a test.
struct PathOverride {
    // Member initialisers run before the constructor body, so the old PATH is read before it is
    // replaced. The destructor restores it when the scope ends, even after a failed ASSERT returns
    // early.
    QByteArray saved = qgetenv("PATH");
    explicit PathOverride(const QString& path) { qputenv("PATH", QFile::encodeName(path)); }
    ~PathOverride() { qputenv("PATH", saved); }
};

// Order traced here. With only bin on PATH, holding 7za and 7zz, 7zz is chosen. A 7z beside the
// program then wins over PATH. A 7za beside the program then wins over that 7z. An empty folder
// listed first changes nothing.
TEST(ArchiveToolSearch, BesideTheProgramFirstThenPathAnd7zzBeforeTheOthers)
{
    TestFolder home;
    const QString onPath7za = MakeProgram(home, QStringLiteral("bin/7za"));
    const QString onPath7zz = MakeProgram(home, QStringLiteral("bin/7zz"));
    PathOverride path(home.path(QStringLiteral("bin")));

    EXPECT_EQ(ArchiveTool::findProgram({home.path(QStringLiteral("Program"))}), onPath7zz);
    const QString beside7z = MakeProgram(home, QStringLiteral("Program/7z"));
    home.write(QStringLiteral("Program/7zz"), "not a program"); // not executable: passed over
    EXPECT_EQ(ArchiveTool::findProgram({home.path(QStringLiteral("Program"))}), beside7z);
    const QString beside7za = MakeProgram(home, QStringLiteral("Program/7za"));
    EXPECT_EQ(ArchiveTool::findProgram({home.path(QStringLiteral("Program"))}), beside7za);
    // Other has no program, so the search goes on to Program and finds 7za there.
    EXPECT_EQ(ArchiveTool::findProgram({home.path(QStringLiteral("Other")), home.path(QStringLiteral("Program"))}),
              beside7za);

    QFile::remove(onPath7zz);
    QFile::remove(onPath7za);
    // With both programs gone from PATH and nothing in Other, the search gives an empty string,
    // and locate reports the tool unavailable.
    EXPECT_EQ(ArchiveTool::findProgram({home.path(QStringLiteral("Other"))}), QString());
    EXPECT_FALSE(ArchiveTool::locate(AppPaths(home.path(QStringLiteral("Other")))).isAvailable());
    // Given the path of a file in Program, locate searches that file's folder and finds the 7za
    // beside it, although PATH and Other have nothing.
    EXPECT_EQ(ArchiveTool::locate(AppPaths(home.path(QStringLiteral("Other"))),
                                  home.path(QStringLiteral("Program/Kelvorunda")))
                  .program(),
              beside7za);
}

TEST(ArchiveToolRun, AToolEndedByASignalIsReportedAsKilledNotAsMissing)
{
    TestFolder home;
    AppState state;
    // The script sends SIGKILL to its own shell, so the process ends by a signal rather than with
    // an exit code.
    const QString killed = home.write(QStringLiteral("bin/7zz"), "#!/bin/sh\nkill -KILL $$\n");
    QFile::setPermissions(killed, QFile::permissions(killed) | QFileDevice::ExeOwner);
    const struct {
        QString program;
        int exitCode;
        const char* said;
    } cases[] = {
        {killed, kProcessKilled, "was killed"},
        {home.path(QStringLiteral("bin/missing-7zz")), kProcessFailedToStart, "could not be run"},
    };
    // Both runs fail. The exit code and the reason tell them apart: kProcessKilled with "was
    // killed" for the signalled script, and kProcessFailedToStart with "could not be run" for a
    // program that does not exist.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        // A password other than the default: a killed read is not tried again.
        const ToolRun ran = ArchiveTool(c.program, QStringLiteral("Another")).test(state, home.path(QStringLiteral("x.7z")));
        EXPECT_FALSE(ran.ok);
        EXPECT_EQ(ran.exitCode, c.exitCode);
        EXPECT_TRUE(ran.reason.contains(QLatin1String(c.said))) << ran.reason.toStdString();
    }
}

TEST(ArchivePassword, ASettingOfTheProgramFolderWithTheOldValueAsDefault)
{
    TestFolder home;
    const AppPaths paths(home.root());
    // With no ini file in the program folder, ReadArchivePassword falls back to
    // DefaultArchivePassword.
    EXPECT_EQ(DefaultArchivePassword(), QStringLiteral("Velvet-Otter-5291-Kestrel99"));
    EXPECT_EQ(ReadArchivePassword(paths), DefaultArchivePassword());

    const struct {
        QByteArray ini;
        const char* password;
    } cases[] = {
        {"[other]\nx=1\n", "Velvet-Otter-5291-Kestrel99"},
        {"[archive]\npassword=\n", "Velvet-Otter-5291-Kestrel99"},
        {"[archive]\npassword=Quiet Harbour 7\n", "Quiet Harbour 7"},
        {"[archive]\npassword=\"a,b;c\"\n", "a,b;c"},
        {"[archive]\npassword=a,b\n", "a,b"},
    };
    // Each case overwrites the same ini. A missing section, a missing key or an empty value falls
    // back to the default. A value with spaces is kept whole, and a value with commas comes back
    // as one string, quoted or not, not as a list.
    for (const auto& c : cases) {
        home.write(QStringLiteral("Kelvorunda.ini"), c.ini);
        EXPECT_EQ(ReadArchivePassword(paths), QString::fromUtf8(c.password)) << c.ini.constData();
    }
}

TEST(ArchiveListing, ReadsTheTechnicalListingAfterTheArchiveProperties)
{
    // A listing as the tool prints it, with CRLF line ends: a header, the archive's own property
    // block, a line of dashes, then one blank-line-separated block per entry.
    const QString listing = QStringLiteral(
        "\r\n7-Zip (z) 26.02 (x64)\r\n\r\nListing archive: /g/Store.7z\r\n\r\n--\r\nPath = /g/Store.7z\r\nType = 7z\r\n"
        "Physical Size = 302\r\nSolid = -\r\n\r\n----------\r\n"
        "Path = sub\r\nSize = 0\r\nAttributes = D drwxr-xr-x\r\nCRC = \r\n\r\n"
        "Path = sub/a = b.txt\r\nSize = 6\r\nPacked Size = 16\r\nAttributes = A -rw-r--r--\r\nEncrypted = +\r\n\r\n"
        "Path = link\r\nSize = 7\r\nAttributes = A lrwxrwxrwx\r\n\r\n"
        "Path = tarlink\r\nFolder = -\r\nSize = 0\r\nSymbolic Link = ../x\r\n\r\n"
        "Path = hard\r\nFolder = -\r\nHard Link = sub/a = b.txt\r\n\r\n"
        "Path = zipdir\r\nFolder = +\r\nSize = 0\r\n");
    // Six entries are parsed. sub is a folder by its D attribute. "sub/a = b.txt" keeps its inner
    // " = " because only the first separator splits key from value. link is a link by its l mode,
    // with no target. tarlink takes its target from Symbolic Link. hard is a hard link to the
    // file. zipdir is a folder by Folder = +.
    const QList<ArchiveEntry> entries = ParseTechnicalListing(listing);
    ASSERT_EQ(entries.size(), 6);
    EXPECT_EQ(entries[0], (ArchiveEntry{QStringLiteral("sub"), true, false, false, {}, 0}));
    EXPECT_EQ(entries[1], (ArchiveEntry{QStringLiteral("sub/a = b.txt"), false, false, false, {}, 6}));
    EXPECT_EQ(entries[2], (ArchiveEntry{QStringLiteral("link"), false, true, false, {}, 7}));
    EXPECT_EQ(entries[3], (ArchiveEntry{QStringLiteral("tarlink"), false, true, false, QStringLiteral("../x"), 0}));
    EXPECT_EQ(entries[4], (ArchiveEntry{QStringLiteral("hard"), false, true, true, QStringLiteral("sub/a = b.txt"), 0}));
    EXPECT_EQ(entries[5], (ArchiveEntry{QStringLiteral("zipdir"), true, false, false, {}, 0}));
    // Without the dashes line nothing counts as an entry, so the archive's own Path never shows up
    // as one.
    EXPECT_TRUE(ParseTechnicalListing(QStringLiteral("Path = /g/Store.7z\nType = 7z\n")).isEmpty());
}

// A link is known by its mode wherever 7-Zip prints it, also when no target is listed.
TEST(ArchiveListing, ALinkIsKnownByItsModeInEveryArchiveKind)
{
    const struct {
        const char* kind;
        const char* lines;
        bool isLink;
    } cases[] = {
        {"7z link", "Attributes = A lrwxrwxrwx", true},
        {"zip link, no Windows letters", "Attributes =  lrwxrwxrwx", true},
        {"zip link with the high bits", "Attributes = A_ lrwxrwxrwx", true},
        {"tar link", "Mode = lrwxrwxrwx\r\nSymbolic Link = \r\nHard Link = ", true},
        {"7z file", "Attributes = A -rw-r--r--", false},
        {"zip file", "Attributes =  -rw-r--r--", false},
        {"tar file", "Mode = -rw-r--r--", false},
        {"Windows letters only", "Attributes = A", false},
        {"a word that only starts with l", "Attributes = A lrwx", false},
    };
    // Each case is one entry block after the dashes, with Size 16 and the given lines. Only a full
    // mode word starting with l, such as lrwxrwxrwx, marks a link, and RefusedEntryReason refuses
    // exactly those, since none of them names a target.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const QString listing = QStringLiteral("----------\r\nPath = g/out\r\nFolder = -\r\nSize = 16\r\n")
                                + QString::fromLatin1(c.lines) + QStringLiteral("\r\n");
        const QList<ArchiveEntry> entries = ParseTechnicalListing(listing);
        ASSERT_EQ(entries.size(), 1);
        EXPECT_EQ(entries[0], (ArchiveEntry{QStringLiteral("g/out"), false, c.isLink, false, {}, 16}));
        EXPECT_EQ(RefusedEntryReason(entries[0]).isEmpty(), !c.isLink);
    }
}

TEST(ArchiveSafety, OnlyEntriesThatStayBelowTheFolderPass)
{
    const struct {
        ArchiveEntry entry;
        bool refused;
    } cases[] = {
        {{QStringLiteral("GAME.EXE")}, false},
        {{QStringLiteral("DATA/a..b/c...d")}, false},
        {{QString::fromUtf8("한글/이름.txt")}, false},
        {{QStringLiteral("./DATA/x")}, false},
        {{QStringLiteral("../evil")}, true},
        {{QStringLiteral("DATA/../../evil")}, true},
        {{QStringLiteral("DATA/..")}, true},
        {{QStringLiteral("..\\evil")}, true},
        {{QStringLiteral("DATA\\..\\..\\evil")}, true},
        {{QStringLiteral("/etc/passwd")}, true},
        {{QStringLiteral("\\evil")}, true},
        {{QStringLiteral("C:/evil")}, true},
        {{QStringLiteral("c:evil")}, true},
        {{QStringLiteral("a.txt:stream")}, true},
        {{QString()}, true},
        {{QStringLiteral("/")}, true},
        {{QStringLiteral("lib/libx.so"), false, true, false, QStringLiteral("libx.so.1")}, false},
        {{QStringLiteral("lib/now"), false, true, false, QStringLiteral("sub/deeper")}, false},
        {{QStringLiteral("lib/up"), false, true, false, QStringLiteral("../lib2/x")}, true},
        {{QStringLiteral("abs"), false, true, false, QStringLiteral("/etc/passwd")}, true},
        {{QStringLiteral("unknown"), false, true, false, {}}, true},
        {{QStringLiteral("hard"), false, true, true, QStringLiteral("DATA/x")}, false},
        {{QStringLiteral("DATA/hard"), false, true, true, QStringLiteral("../x")}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!RefusedEntryReason(c.entry).isEmpty(), c.refused) << c.entry.path.toStdString();

    // RefusedListingReason also refuses an entry that names one of the given archives at the top
    // level in any letter case, such as STORE.7Z against Store.7z; the same name under DATA
    // passes.
    const QList<ArchiveEntry> fine{{QStringLiteral("GAME.EXE")}, {QStringLiteral("DATA/x")}};
    EXPECT_TRUE(RefusedListingReason(fine, {QStringLiteral("Store.7z")}).isEmpty());
    EXPECT_FALSE(RefusedListingReason(fine + QList<ArchiveEntry>{{QStringLiteral("STORE.7Z")}}, {QStringLiteral("Store.7z")})
                     .isEmpty());
    EXPECT_TRUE(RefusedListingReason({{QStringLiteral("DATA/Store.7z")}}, {QStringLiteral("Store.7z")}).isEmpty());
}

} // namespace
