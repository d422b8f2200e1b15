// Which "ANSI" files get a UTF-8 mark when the legacy code page cannot hold their text:
// the files only this program reads do, so they can never be read as the code page; the
// files an emulator reads do not.
#include "core/FileHelpers.h"
#include "core/LauncherSettings.h"
#include "core/RecentGames.h"
#include "launch/DosboxConf.h"
#include "library/GameFolder.h"
#include "library/GameFolderFiles.h"
#include "library/GameListCache.h"
#include "settings/SettingsFiles.h"
#include "support/TestFolder.h"

#include <QStringEncoder>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The UTF-8 byte order mark, EF BB BF.
const QByteArray kMark("\xEF\xBB\xBF");

// One kind of text file: `name` becomes the test's suffix and `write` saves the given text through
// that file's own writer.
struct FileKind {
    const char* name;
    const char* file; // relative to the test folder
    std::function<void(const TestFolder&, const QString& text)> write;
};

// Each entry goes through a different save function of the program. The text lands in a field of
// each file, such as the games folder for Launcher.cfg, slot 0 of the recent games and both titles
// of a game record.
const FileKind kOwnFiles[] = {
    {"info_txt", "Games/G/DosBox/info.txt",
     [](const TestFolder& home, const QString& text) { SaveInfoTxt(home.path("Games/G"), text, text, text); }},
    {"autoexec_conf", "Games/G/DosBox/autoexec.conf",
     [](const TestFolder& home, const QString& text) { SaveAutoexecConf(home.path("Games/G"), {text}); }},
    {"default_conf", "Default.conf",
     [](const TestFolder& home, const QString& text) {
         ConfigTable values;
         values.setValue(1, 3, text);
         SaveDefaultConf(home.path("Default.conf"), values);
     }},
    {"edit_conf", "Games/G/DosBox/edit.conf",
     [](const TestFolder& home, const QString& text) {
         ConfigTable values;
         values.setValue(1, 3, text);
         SaveGameConfig(home.path("Games/G/DosBox/edit.conf"), values, ConfigTable(), OptionSchema());
     }},
    {"launcher_cfg", "Launcher.cfg",
     [](const TestFolder& home, const QString& text) {
         LauncherSettings settings = DefaultLauncherSettings(home.root());
         settings.gamesFolder = home.path(text);
         SaveSettings(AppPaths(home.root()), LegacyCodec(), settings);
     }},
    {"recent_sav", "Recent.sav",
     [](const TestFolder& home, const QString& text) {
         RecentGameSlots recent;
         recent[0] = {QStringLiteral("G"), text};
         SaveRecentGames(AppPaths(home.root()), LegacyCodec(), recent);
     }},
    {"gamelist_lst", "Gamelist.lst",
     [](const TestFolder& home, const QString& text) {
         GameRecord record;
         record.Folder = QStringLiteral("G");
         record.Title[0] = record.Title[1] = text;
         GameLibrary library;
         library.append(GameEntry(record, Picture::defaultGameIcon()));
         ASSERT_TRUE(SaveGameList(home.root(), library));
     }},
    {"plain_ansi_file", "a.txt",
     [](const TestFolder& home, const QString& text) { WriteAnsiFile(text, home.path("a.txt")); }},
};

// Files an emulator or another program reads: dosbox.conf in Windows and Wine path styles, and an
// ANSI file written for OtherPrograms.
const FileKind kEmulatorFiles[] = {
    {"dosbox_conf_for_windows_builds", "dosbox.conf",
     [](const TestFolder& home, const QString& text) {
         home.write("dosbox.conf", DosboxConfBytes(text, PathStyle::Windows, LegacyCodec()));
     }},
    {"dosbox_conf_under_wine", "dosbox.conf",
     [](const TestFolder& home, const QString& text) {
         home.write("dosbox.conf", DosboxConfBytes(text, PathStyle::Wine, LegacyCodec()));
     }},
    {"ansi_file_for_other_programs", "a.txt",
     [](const TestFolder& home, const QString& text) {
         WriteAnsiFile(text, home.path("a.txt"), LegacyCodec(), LegacyCodec::Reader::OtherPrograms);
     }},
};

// Two empty fixtures, so that each table gets its own suite and its own expectations.
class OwnFiles : public ::testing::TestWithParam<FileKind> {};
class EmulatorFiles : public ::testing::TestWithParam<FileKind> {};

// Test names come from the `name` field; googletest needs these to be unique and made only of
// letters, digits and underscores, which is why both dosbox.conf kinds carry distinct names.
std::string KindName(const ::testing::TestParamInfo<FileKind>& info)
{
    return info.param.name;
}

// The same folder takes both writes, so the second, unmarked read also shows that no mark is left
// over from the "Café" file. Korean text that windows-949 can hold is written as windows-949
// bytes, and ReadTextFile has to return both texts unchanged.
TEST_P(OwnFiles, GetUtf8WithAMarkOnlyWhenTheCodePageCannotHoldTheText)
{
    TestFolder home;
    // The game's DosBox folder has to exist before the writers save info.txt, autoexec.conf or
    // edit.conf into it.
    home.makeFolder("Games/G/DosBox");
    const QString cafe = QString::fromUtf8("Café");
    GetParam().write(home, cafe);
    const QByteArray marked = home.read(GetParam().file);
    EXPECT_TRUE(marked.startsWith(kMark));
    EXPECT_TRUE(marked.contains(cafe.toUtf8()));
    EXPECT_TRUE(ReadTextFile(home.path(GetParam().file)).contains(cafe));

    const QString captain = QString::fromUtf8("캡틴");
    GetParam().write(home, captain);
    const QByteArray plain = home.read(GetParam().file);
    EXPECT_FALSE(plain.startsWith(kMark));
    EXPECT_TRUE(plain.contains(QByteArray(QStringEncoder("windows-949").encode(captain))));
    EXPECT_TRUE(ReadTextFile(home.path(GetParam().file)).contains(captain));
}

// The whole file is compared, so "Café" must come out as plain UTF-8 bytes with no mark, and the
// Korean text as exactly its windows-949 bytes.
TEST_P(EmulatorFiles, GetPlainUtf8WhenTheCodePageCannotHoldTheText)
{
    TestFolder home;
    const QString cafe = QString::fromUtf8("Café");
    GetParam().write(home, cafe);
    EXPECT_EQ(home.read(GetParam().file), cafe.toUtf8());

    const QString captain = QString::fromUtf8("캡틴");
    GetParam().write(home, captain);
    EXPECT_EQ(home.read(GetParam().file), QByteArray(QStringEncoder("windows-949").encode(captain)));
}

INSTANTIATE_TEST_SUITE_P(Kinds, OwnFiles, ::testing::ValuesIn(kOwnFiles), KindName);
INSTANTIATE_TEST_SUITE_P(Kinds, EmulatorFiles, ::testing::ValuesIn(kEmulatorFiles), KindName);

// With the Native style even text the code page could hold, such as Korean, is written as UTF-8.
TEST(EmulatorFiles, ANativeDosboxTakesItsConfigurationAsUtf8)
{
    const QString text = QString::fromUtf8("[autoexec]\r\nmount c \"/home/user/게임/캡틴\"\r\n");
    EXPECT_EQ(DosboxConfBytes(text, PathStyle::Native, LegacyCodec()), text.toUtf8());
}

} // namespace
