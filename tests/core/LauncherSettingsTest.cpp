/*
 * Tests the launcher settings file, thirteen CR LF lines plus an optional fourteenth, at two
 * levels: text only, through ParseLauncherSettings, LauncherSettingsText and SplitSettingsLines,
 * and whole files, through LoadSettings and SaveSettings in a temporary program folder. Parsing
 * takes a callback that answers whether a folder exists, so those tests need no disk. A bad or
 * missing value falls back to its own default and adds one entry to problems, leaving the other
 * fields alone. Loading also makes the program's folders, flags configured folders that are
 * missing, refuses a games folder that resolves to a filesystem root, and never writes through a
 * link or over a folder.
 */
#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "core/LauncherSettings.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <gtest/gtest.h>
#include <ostream>

// Declared in the global namespace beside LauncherSettings so GoogleTest finds it by
// argument-dependent lookup; it prints every compared field, so a failed EXPECT_EQ shows which one
// differs.
void PrintTo(const LauncherSettings& s, std::ostream* out)
{
    *out << "{view " << s.viewMode << (s.maximised ? ", maximised" : ", normal") << " at " << s.left << ',' << s.top
         << ", size ";
    // An empty size stands for the designed window size.
    if (s.size)
        *out << s.size->width() << 'x' << s.size->height();
    else
        *out << "designed";
    *out << ", games " << qPrintable(s.gamesFolder) << ", export " << qPrintable(s.exportFolder) << ", dosbox "
         << qPrintable(s.dosboxX) << ',' << qPrintable(s.dosboxY) << " move " << s.dosboxMove << " delay "
         << s.dosboxMoveDelay << ", columns";
    for (int width : s.columnWidths)
        *out << ' ' << width;
    *out << (s.koreanTitles ? ", Korean}" : ", English}");
}

namespace {

const QString kProgram = QStringLiteral("/opt/kelvorunda");

// Parsing tests pass this so that every configured folder counts as present and none is ever
// reported missing.
bool AnyFolderExists(const QString&)
{
    return true;
}

// The lines of a file as it is stored: CR LF after each.
QString FileText(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

// The 13 lines of a fresh file, to be varied line by line.
QStringList DefaultLines()
{
    // clang-format off
    return {QStringLiteral("3"), QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("0"),
            QStringLiteral("0"), kProgram + QStringLiteral("/Games"), kProgram + QStringLiteral("/Export"),
            QStringLiteral("0"), QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("0"),
            QStringLiteral("4"), QStringLiteral("4500\x01" "1200\x01" "1620\x01" "1200\x01" "735\x01" "570\x01" "930\x01" "915")};
    // clang-format on
}

TEST(LauncherSettingsFile, AMissingFileIsWrittenWithTheDefaultsAndReadBack)
{
    TestFolder home;
    const AppPaths paths(home.root());
    const QString root = paths.programFolder();

    // With no file present, loading writes the defaults first, with the program folder's absolute
    // path in the two folder lines, and then reads them.
    const LoadedSettings loaded = LoadSettings(paths, LegacyCodec());

    // clang-format off
    const QByteArray expected = QByteArray("3\r\n100\r\n100\r\n0\r\n0\r\n") + root.toUtf8() + "/Games\r\n"
                                + root.toUtf8() + "/Export\r\n0\r\n100\r\n100\r\n0\r\n4\r\n"
                                + "4500\x01" "1200\x01" "1620\x01" "1200\x01" "735\x01" "570\x01" "930\x01" "915\r\n";
    // clang-format on
    EXPECT_EQ(home.read(QStringLiteral("Launcher.cfg")), expected);

    const LauncherSettings& s = loaded.settings;
    EXPECT_FALSE(s.maximised);
    EXPECT_EQ(s.left, 100);
    EXPECT_EQ(s.top, 100);
    EXPECT_EQ(s.size, std::nullopt);
    EXPECT_EQ(s.viewMode, 3);
    EXPECT_TRUE(s.koreanTitles);
    // The field checks above pin a few defaults by value; this compares all the rest.
    EXPECT_EQ(s, DefaultLauncherSettings(root));
    EXPECT_TRUE(loaded.problems.isEmpty()) << qPrintable(loaded.problems.join('\n'));
    EXPECT_FALSE(loaded.gamesFolderMissing || loaded.exportFolderMissing);
    // Loading makes these four folders beside the file.
    for (const char* folder : {"Games", "Export", "preset", "mapper"})
        EXPECT_TRUE(FolderExists(home.path(QString::fromLatin1(folder)))) << folder;
}

// Nothing is written through a link, nor over a folder: one on Launcher.cfg that leads
// nowhere, or a folder in its place, gives the defaults (their folders made as for a missing
// file) and stays as it is, and a save onto it is refused.
TEST(LauncherSettingsFile, ALinkLeadingNowhereOrAFolderGivesTheDefaultsAndIsNeverWritten)
{
    const struct {
        const char* what;
        bool folder; // else a link leading nowhere
        FileAction refused;
    } cases[] = {{"a link leading nowhere", false, FileAction::WriteThroughLink}, {"a folder", true, FileAction::Write}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestFolder home;
        const AppPaths paths(home.root());
        const QString file = home.path(QStringLiteral("Launcher.cfg"));
        const QString target = home.path(QStringLiteral("Elsewhere/Launcher.cfg"));
        if (c.folder) {
            home.write(QStringLiteral("Launcher.cfg/mine.txt"), "kept");
        } else {
            // A symbolic link whose target and its Elsewhere folder are never created.
            ASSERT_TRUE(QFile::link(target, file));
        }

        const LoadedSettings loaded = LoadSettings(paths, LegacyCodec());

        EXPECT_EQ(loaded.settings, DefaultLauncherSettings(paths.programFolder()));
        EXPECT_TRUE(loaded.problems.isEmpty()) << qPrintable(loaded.problems.join('\n'));
        for (const char* folder : {"Games", "Export", "preset", "mapper"})
            EXPECT_TRUE(FolderExists(home.path(QString::fromLatin1(folder)))) << folder;
        // Both cases throw FileSystemError: the dangling link as a write through a link, the
        // folder as a plain write.
        try {
            SaveSettings(paths, LegacyCodec(), loaded.settings);
            ADD_FAILURE() << "saved over it";
        } catch (const FileSystemError& e) {
            EXPECT_EQ(e.action(), c.refused);
        }
        // Afterwards the folder holds only what it held before, and the link still leads to a
        // target that does not exist.
        if (c.folder) {
            EXPECT_EQ(QDir(file).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"mine.txt"});
            EXPECT_EQ(home.read(QStringLiteral("Launcher.cfg/mine.txt")), QByteArray("kept"));
        } else {
            EXPECT_EQ(QFileInfo(file).symLinkTarget(), target);
            EXPECT_FALSE(QFileInfo::exists(target));
            EXPECT_FALSE(QFileInfo::exists(home.path(QStringLiteral("Elsewhere"))));
        }
    }
}

TEST(LauncherSettingsFile, TheProgramsOwnFoldersThereInAnySpellingAreNotMadeAgain)
{
    TestFolder home;
    home.makeFolder(QStringLiteral("PRESET"));
    home.makeFolder(QStringLiteral("Mapper"));
    LoadSettings(AppPaths(home.root()), LegacyCodec());
    // A folder already there in another spelling is neither renamed nor made a second time; only
    // Games and Export, absent in every spelling, are created.
    EXPECT_EQ(QDir(home.root()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{QStringLiteral("Export"), QStringLiteral("Games"), QStringLiteral("Mapper"),
                           QStringLiteral("PRESET")}));
}

// The cases show the rules: a fraction is rounded half to even (1.5 and 2.5 both give view mode
// 2); text that is not a number reads as 0 with no problem; an out-of-range or overflowing value
// keeps its default and adds one problem; a ninth column width is ignored; one negative width
// falls back alone. A file that stops early reports one problem however many lines it lacks, and
// none when only the last line is missing.
TEST(LauncherSettingsText, OneBadOrMissingValueFallsBackAloneAndIsReported)
{
    using Change = void (*)(LauncherSettings&);
    // clang-format off
    const struct {
        int line;            // 1-based; 0 = keep all lines
        const char* text;    // the line's new text; nullptr = the file ends before this line
        int problems;
        Change expected;
    } cases[] = {
        {0, "", 0, [](LauncherSettings&) {}},
        {1, "1.5", 0, [](LauncherSettings& s) { s.viewMode = 2; }},
        {1, "2.5", 0, [](LauncherSettings& s) { s.viewMode = 2; }},
        {1, "7", 1, [](LauncherSettings&) {}},
        {1, "-1", 1, [](LauncherSettings&) {}},
        {2, "99999999999", 1, [](LauncherSettings&) {}},
        {2, "-300", 0, [](LauncherSettings& s) { s.left = -300; }},
        {3, "abc", 0, [](LauncherSettings& s) { s.top = 0; }},
        {4, "-5,600", 1, [](LauncherSettings&) {}},
        {4, "800,0", 1, [](LauncherSettings&) {}},
        {9, "12x", 0, [](LauncherSettings& s) { s.dosboxX = QStringLiteral("12x"); }},
        {11, "1", 0, [](LauncherSettings& s) { s.dosboxMove = 1; }},
        {11, "5", 1, [](LauncherSettings&) {}},
        {12, "-1", 0, [](LauncherSettings& s) { s.dosboxMoveDelay = -1; }},
        {12, "9", 1, [](LauncherSettings&) {}},
        {13, "1\x01" "2\x01" "3\x01" "4\x01" "5\x01" "6\x01" "7\x01" "8\x01" "9", 0,
         [](LauncherSettings& s) { s.columnWidths = {1, 2, 3, 4, 5, 6, 7, 8}; }},
        {13, "1\x01-2\x01" "3", 1, [](LauncherSettings& s) { s.columnWidths[0] = 1; s.columnWidths[2] = 3; }},
        {13, "", 1, [](LauncherSettings&) {}},
        {13, nullptr, 0, [](LauncherSettings&) {}},
        {12, nullptr, 1, [](LauncherSettings&) {}},
        {6, nullptr, 1, [](LauncherSettings&) {}},
        {1, nullptr, 1, [](LauncherSettings&) {}},
    };
    // clang-format on
    for (const auto& c : cases) {
        QStringList lines = DefaultLines();
        if (c.line > 0 && c.text)
            lines[c.line - 1] = QString::fromUtf8(c.text);
        else if (c.line > 0)
            lines = lines.mid(0, c.line - 1);
        // Each case's lambda applies only the change it expects, so every other field must still
        // equal its default.
        LauncherSettings expected = DefaultLauncherSettings(kProgram);
        c.expected(expected);

        // FileText gives every line a CR LF, as a stored file has.
        const LoadedSettings loaded = ParseLauncherSettings(FileText(lines), kProgram, AnyFolderExists);
        EXPECT_EQ(loaded.settings, expected) << "line " << c.line << ": " << (c.text ? c.text : "(missing)");
        EXPECT_EQ(loaded.problems.size(), c.problems)
            << "line " << c.line << ": " << qPrintable(loaded.problems.join(QStringLiteral(" / ")));
    }
}

TEST(LauncherSettingsText, LineFourteenAnythingButZeroMeansEnglishTitles)
{
    // Only an absent line or exactly "0" keeps Korean titles; an empty line or a 0 with a leading
    // space switches to English, and none of these counts as a problem.
    const struct {
        const char* line14; // nullptr = no line 14
        bool korean;
    } cases[] = {{nullptr, true}, {"0", true}, {"1", false}, {"yes", false}, {"", false}, {" 0", false}};
    for (const auto& c : cases) {
        QStringList lines = DefaultLines();
        if (c.line14)
            lines << QString::fromUtf8(c.line14);
        const LoadedSettings loaded = ParseLauncherSettings(FileText(lines), kProgram, AnyFolderExists);
        EXPECT_EQ(loaded.settings.koreanTitles, c.korean) << (c.line14 ? c.line14 : "(missing)");
        EXPECT_TRUE(loaded.problems.isEmpty());
    }
    // LF-only files read the same.
    QStringList lines = DefaultLines();
    lines << QStringLiteral("1");
    // Joined with LF alone and no final line break, the text still yields fourteen lines.
    EXPECT_FALSE(ParseLauncherSettings(lines.join('\n'), kProgram, AnyFolderExists).settings.koreanTitles);
}

TEST(LauncherSettingsText, WindowPlacementRoundTripsAndOnlyAMaximisedWindowIsWrittenAsZero)
{
    // Positions are in twips, fifteen to a pixel, so left values that divide to the same whole
    // pixel are the same place on screen.
    constexpr int kTwipsPerPixel = 15;
    // clang-format off
    const struct {
        const char* what;
        bool maximised;
        int left;
        int top;
        std::optional<QSize> size;
        QStringList lines; // lines 2 to 4 as written
    } cases[] = {
        {"at the left edge", false, 0, 750, QSize(12000, 9000), {"1", "750", "12000,9000"}},
        {"in the top left corner", false, 0, 0, QSize(12000, 9000), {"1", "0", "12000,9000"}},
        {"at the left edge, designed size", false, 0, 300, std::nullopt, {"1", "300", "0"}},
        {"one pixel past the left edge", false, -15, 750, QSize(12000, 9000), {"-15", "750", "12000,9000"}},
        {"partly off the screen", false, -300, -45, QSize(12000, 9000), {"-300", "-45", "12000,9000"}},
        {"one pixel in", false, 15, 750, QSize(12000, 9000), {"15", "750", "12000,9000"}},
        {"anywhere", false, 1500, 750, QSize(12000, 9000), {"1500", "750", "12000,9000"}},
        {"maximised", true, 1500, 750, QSize(12000, 9000), {"0", "0", "0"}},
        {"maximised at the left edge", true, 0, 0, QSize(12000, 9000), {"0", "0", "0"}},
    };
    // clang-format on
    for (const auto& c : cases) {
        LauncherSettings settings = DefaultLauncherSettings(kProgram);
        settings.maximised = c.maximised;
        settings.left = c.left;
        settings.top = c.top;
        settings.size = c.size;
        const QString text = LauncherSettingsText(settings);
        const QStringList written = SplitSettingsLines(text);
        // The writer always emits fourteen lines, the titles line included.
        ASSERT_EQ(written.size(), 14) << c.what;
        EXPECT_EQ(written.mid(1, 3), c.lines) << c.what;

        const LoadedSettings loaded = ParseLauncherSettings(text, kProgram, AnyFolderExists);
        const LauncherSettings& back = loaded.settings;
        EXPECT_TRUE(loaded.problems.isEmpty()) << c.what;
        EXPECT_EQ(back.maximised, c.maximised) << c.what;
        if (c.maximised) {
            EXPECT_EQ(back.size, std::nullopt) << c.what; // the normal size is the designed one again
            continue;
        }
        // The same pixel, the same size.
        EXPECT_EQ(back.left / kTwipsPerPixel, c.left / kTwipsPerPixel) << c.what;
        EXPECT_EQ(back.top, c.top) << c.what;
        EXPECT_EQ(back.size, c.size) << c.what;
        // Written again, the file stays as it is.
        EXPECT_EQ(LauncherSettingsText(back), text) << c.what;
    }

    // A hand-written "0" still reads as maximised, whatever the lines after it.
    QStringList marked = DefaultLines();
    // The second line, left, set to 0 marks the window maximised, so the top and size lines after
    // it are ignored.
    marked[1] = QStringLiteral("0");
    marked[2] = QStringLiteral("750");
    marked[3] = QStringLiteral("12000,9000");
    const LauncherSettings handWritten = ParseLauncherSettings(FileText(marked), kProgram, AnyFolderExists).settings;
    EXPECT_TRUE(handWritten.maximised);
    EXPECT_EQ(handWritten.size, std::nullopt);

    // A size line with fewer than two fields means the designed size; fields past the second are
    // ignored and 12000.4 reads as 12000, none of this reported as a problem.
    const struct {
        const char* line4;
        std::optional<QSize> size;
    } sizes[] = {
        {"0", std::nullopt},
        {"9000", std::nullopt},
        {"12000,9000", QSize(12000, 9000)},
        {"12000.4,9000,7", QSize(12000, 9000)},
    };
    for (const auto& c : sizes) {
        QStringList lines = DefaultLines();
        lines[3] = QString::fromUtf8(c.line4);
        const LoadedSettings loaded = ParseLauncherSettings(FileText(lines), kProgram, AnyFolderExists);
        EXPECT_EQ(loaded.settings.size, c.size) << c.line4;
        EXPECT_TRUE(loaded.problems.isEmpty()) << c.line4;
    }
}

TEST(LauncherSettingsText, BlankOrShortFolderNamesMeanTheDefaultsAndMissingOnesAreKept)
{
    const QString games = kProgram + QStringLiteral("/Games");
    const QString exports = kProgram + QStringLiteral("/Export");
    // A blank line or the default folder's own name, in any case, means the default folder. A full
    // path is kept and flagged missing only when the callback says it does not exist, except the
    // default path spelled out, which loading creates instead.
    const struct {
        const char* configured;
        bool becomesDefault;
        bool missing;
    } cases[] = {
        {"", true, false},
        {"   ", true, false},
        {"games", true, false},
        {"GAMES", true, false},
        {"/mnt/usb/Games", false, true},
        {"/srv/present", false, false},
        {"/opt/kelvorunda/Games", false, false}, // the default spelled out is created, not reported
    };
    const auto exists = [](const QString& path) { return path == QLatin1String("/srv/present"); };
    for (const auto& c : cases) {
        QStringList lines = DefaultLines();
        const QString configured = QString::fromUtf8(c.configured);
        lines[5] = configured;
        // The export line gets its own default name when the games line holds one, so both lines
        // test the same rule.
        lines[6] = configured.toLower() == QLatin1String("games") ? QStringLiteral("Export") : configured;
        const LoadedSettings loaded = ParseLauncherSettings(FileText(lines), kProgram, exists);
        EXPECT_EQ(loaded.settings.gamesFolder, c.becomesDefault ? games : configured) << c.configured;
        EXPECT_EQ(loaded.gamesFolderMissing, c.missing) << c.configured;
        // With the full default games path on both lines the export folder would not be its
        // default, so its checks are skipped.
        if (configured != games) {
            EXPECT_EQ(loaded.settings.exportFolder, c.becomesDefault ? exports : configured) << c.configured;
            EXPECT_EQ(loaded.exportFolderMissing, c.missing) << c.configured;
        }
        EXPECT_TRUE(loaded.problems.isEmpty()) << c.configured;
    }
}

TEST(LauncherSettingsText, ARelativeFolderLiesInTheProgramFolder)
{
    const struct {
        const char* configured;
        const char* folder;
        bool missing;
    } cases[] = {
        {"MyGames", "/opt/kelvorunda/MyGames", false},
        {"./Games", "/opt/kelvorunda/Games", false}, // the default, made when missing
        {"../Shared/Games", "/opt/Shared/Games", true},
#ifndef Q_OS_WIN
        {"D:\\Games", "D:\\Games", true}, // a Windows path, kept for the way back
#endif
    };
    // Only MyGames exists; ./Games cleans to the default path and so is not reported missing,
    // while the Windows-style path is not relative here and is kept as written.
    const auto exists = [](const QString& path) { return path == QLatin1String("/opt/kelvorunda/MyGames"); };
    for (const auto& c : cases) {
        QStringList lines = DefaultLines();
        lines[5] = QString::fromLatin1(c.configured);
        const LoadedSettings loaded = ParseLauncherSettings(FileText(lines), kProgram, exists);
        EXPECT_EQ(loaded.settings.gamesFolder, QString::fromLatin1(c.folder)) << c.configured;
        EXPECT_EQ(loaded.gamesFolderMissing, c.missing) << c.configured;

        // Written back as it stood, so the program folder may move; a folder chosen since
        // is written in full.
        LauncherSettings settings = loaded.settings;
        // Element 5 of the split is the games line: the relative spelling survives a load and save
        // for as long as the folder is unchanged.
        EXPECT_EQ(LauncherSettingsText(settings).split(QStringLiteral("\r\n"))[5], QString::fromLatin1(c.configured))
            << c.configured;
        settings.gamesFolder = QStringLiteral("/srv/games");
        EXPECT_EQ(LauncherSettingsText(settings).split(QStringLiteral("\r\n"))[5], QStringLiteral("/srv/games"))
            << c.configured;
    }
}

TEST(LauncherSettingsFile, AnOfflineGamesFolderIsKeptAndWrittenBackUnchanged)
{
    TestFolder home;
    const AppPaths paths(home.root());
    const QString offline = home.path(QString::fromUtf8("Offline/게임"));
    QStringList lines = DefaultLines();
    lines[0] = QStringLiteral("1");
    lines[1] = QStringLiteral("1500");
    lines[3] = QStringLiteral("12000,9000");
    lines[5] = offline;
    lines[6] = QStringLiteral("export");
    lines << QStringLiteral("1");
    const QByteArray original = QStringEncoder("CP949").encode(FileText(lines));
    // An upper-case name and code-page bytes: loading finds the file whatever the case of its name
    // and decodes it with the legacy codec.
    home.write(QStringLiteral("LAUNCHER.CFG"), original);

    const LoadedSettings loaded = LoadSettings(paths, LegacyCodec());
    EXPECT_EQ(loaded.settings.gamesFolder, offline);
    EXPECT_TRUE(loaded.gamesFolderMissing);
    EXPECT_FALSE(loaded.exportFolderMissing);
    EXPECT_FALSE(FolderExists(offline));
    EXPECT_TRUE(FolderExists(home.path(QStringLiteral("Export"))));
    EXPECT_TRUE(FolderExists(home.path(QStringLiteral("preset"))));
    // A configured games folder takes the place of the default one, even when missing, so Games is
    // not made.
    EXPECT_FALSE(FolderExists(home.path(QStringLiteral("Games"))));
    EXPECT_FALSE(loaded.settings.koreanTitles);

    SaveSettings(paths, LegacyCodec(), loaded.settings);
    // The short export name is saved as the full default path; every other line, the missing games
    // folder included, comes back byte for byte.
    lines[6] = paths.programFolder() + QStringLiteral("/Export");
    EXPECT_EQ(home.read(QStringLiteral("LAUNCHER.CFG")), QStringEncoder("CP949").encode(FileText(lines)));
    // The save keeps the existing file's spelling and leaves no second file beside it.
    EXPECT_EQ(QDir(home.root()).entryList(QDir::Files), QStringList{QStringLiteral("LAUNCHER.CFG")});

    // A line break would shift every later line: refused, the file stays as it was.
    LauncherSettings broken = loaded.settings;
    broken.exportFolder = QStringLiteral("/a\nb");
    EXPECT_THROW(SaveSettings(paths, LegacyCodec(), broken), FileSystemError);
    EXPECT_EQ(home.read(QStringLiteral("LAUNCHER.CFG")), QStringEncoder("CP949").encode(FileText(lines)));
}

TEST(LauncherSettingsFile, AGamesFolderThatIsARootIsRefusedForTheDefault)
{
    TestFolder home;
    const AppPaths paths(home.root());
    ASSERT_TRUE(QFile::link(QStringLiteral("/"), home.path(QStringLiteral("toRoot"))));
    ASSERT_TRUE(QFile::link(home.path(QStringLiteral("toRoot")), home.path(QStringLiteral("toLink"))));
    home.makeFolder(QStringLiteral("Elsewhere"));
    ASSERT_TRUE(QFile::link(home.path(QStringLiteral("Elsewhere")), home.path(QStringLiteral("toElsewhere"))));
    // Forty-one levels up from the program folder climb past its depth, so the cleaned path is a
    // root.
    const QString deepUp = QStringLiteral("..") + QStringLiteral("/..").repeated(40);
    const struct {
        QString line;
        bool refused;
    } cases[] = {
        {QStringLiteral("/"), true},
        {QStringLiteral("//"), true},
        {QStringLiteral("/tmp/.."), true},
        {deepUp, true}, // relative to the program folder
        {home.path(QStringLiteral("toRoot")), true},
        {home.path(QStringLiteral("toLink")), true},
        {home.path(QStringLiteral("toRoot/")), true},
        {home.path(QStringLiteral("Elsewhere")), false},
        {home.path(QStringLiteral("toElsewhere")), false},
        {QStringLiteral("/mnt/unplugged/Games"), false},
    };
    for (const auto& c : cases) {
        QStringList lines = DefaultLines();
        lines[5] = c.line;
        home.write(QStringLiteral("Launcher.cfg"), FileText(lines).toUtf8());
        // Games is removed before each load, so FolderExists afterwards shows whether this load
        // made it.
        QDir(home.path(QStringLiteral("Games"))).removeRecursively();

        const LoadedSettings loaded = LoadSettings(paths, LegacyCodec());
        const QString games = paths.programFolder() + QStringLiteral("/Games");
        if (c.refused) {
            // A relative line is told as the path it was read as.
            const QString readAs =
                c.line == deepUp ? QDir::cleanPath(paths.programFolder() + QLatin1Char('/') + deepUp) : c.line;
            EXPECT_EQ(loaded.refusedGamesFolder, readAs) << qPrintable(c.line);
            EXPECT_EQ(loaded.settings.gamesFolder, games) << qPrintable(c.line);
            EXPECT_FALSE(loaded.gamesFolderMissing) << qPrintable(c.line);
            EXPECT_TRUE(FolderExists(games)) << qPrintable(c.line);
            // The next save stores the folder used.
            SaveSettings(paths, LegacyCodec(), loaded.settings);
            EXPECT_EQ(SplitSettingsLines(ReadTextFile(home.path(QStringLiteral("Launcher.cfg"))))[5], games)
                << qPrintable(c.line);
        } else {
            EXPECT_TRUE(loaded.refusedGamesFolder.isEmpty()) << qPrintable(c.line);
            EXPECT_EQ(loaded.settings.gamesFolder, c.line) << qPrintable(c.line);
            // An accepted folder, even one on an unplugged drive, keeps the default Games folder
            // from being made.
            EXPECT_FALSE(FolderExists(games)) << qPrintable(c.line);
        }
    }
    // Both links are removed as links, leaving what they lead to untouched, before the test folder
    // goes away.
    QFile::remove(home.path(QStringLiteral("toLink")));
    QFile::remove(home.path(QStringLiteral("toRoot")));
}

TEST(LauncherSettingsFile, ACarriageReturnAloneIsDroppedByTheReaderAndTheWriterAlike)
{
    TestFolder home;
    const AppPaths paths(home.root());
    const QString folder = home.makeFolder(QStringLiteral("My Games"));
    // clang-format off
    const struct {
        int line; // 1-based
        QString text;
        QString (*value)(const LauncherSettings&);
        QString expected;
    } cases[] = {
        {6, folder + QStringLiteral("\r"), [](const LauncherSettings& s) { return s.gamesFolder; }, folder},
        {6, home.path(QStringLiteral("My\r Games")), [](const LauncherSettings& s) { return s.gamesFolder; }, folder},
        {7, QStringLiteral("\r") + folder, [](const LauncherSettings& s) { return s.exportFolder; }, folder},
        {9, QStringLiteral("1\r20"), [](const LauncherSettings& s) { return s.dosboxX; }, QStringLiteral("120")},
        {10, QStringLiteral("\r\r"), [](const LauncherSettings& s) { return s.dosboxY; }, QString()},
        {2, QStringLiteral("15\r00"), [](const LauncherSettings& s) { return QString::number(s.left); }, QStringLiteral("1500")},
    };
    // clang-format on
    for (const auto& c : cases) {
        QStringList lines = DefaultLines();
        lines[c.line - 1] = c.text;
        const QString text = FileText(lines);
        // A CR without an LF does not split a line, so the text still has thirteen lines.
        EXPECT_EQ(SplitSettingsLines(text).size(), 13);
        home.write(QStringLiteral("Launcher.cfg"), text.toUtf8());

        // Read without the CR, every later line in its place; written back, read the same.
        const LoadedSettings loaded = LoadSettings(paths, LegacyCodec());
        EXPECT_EQ(c.value(loaded.settings), c.expected) << c.line;
        // The last required line still holds its default 4, showing that no later line moved.
        EXPECT_EQ(loaded.settings.dosboxMoveDelay, 4) << c.line;
        ASSERT_NO_THROW(SaveSettings(paths, LegacyCodec(), loaded.settings)) << c.line;
        const QByteArray saved = home.read(QStringLiteral("Launcher.cfg"));
        // After saving, every CR is paired with an LF: fourteen lines and no stray CR anywhere.
        EXPECT_EQ(saved.count('\r'), saved.count('\n')) << c.line;
        EXPECT_EQ(saved.count("\r\n"), 14) << c.line;
        EXPECT_EQ(LoadSettings(paths, LegacyCodec()).settings, loaded.settings) << c.line;
    }

    // A CR that comes from elsewhere is stored as the reader would read it.
    LauncherSettings typed = DefaultLauncherSettings(paths.programFolder());
    typed.dosboxX = QStringLiteral("3\r4");
    SaveSettings(paths, LegacyCodec(), typed);
    EXPECT_EQ(LoadSettings(paths, LegacyCodec()).settings.dosboxX, QStringLiteral("34"));
}

} // namespace
