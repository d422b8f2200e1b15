#include "support/TestFolder.h"
#include "downloads/DownloadOptions.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

struct OptionsCase {
    const char* text;
    DownloadOptions expected;
    int problems;
};

TEST(DownloadOptions, TheLineCountDecidesWhichValuesAreRead)
{
    const OptionsCase cases[] = {
        {"2\r\n1\r\n1", {2, 1, 1}, 0}, // "3", "Async", "https://"
        {"2", {2, 0, 0}, 0},           // "3", "Inet", "http://"
        {"3\r\n1", {3, 1, 0}, 0},
        {"1\r\n1\r\n1\r\n1", {1, 0, 0}, 0}, // four lines: only the first counts
        {"2\r\n1\r\n1\r\n", {2, 0, 0}, 0},  // a closing line end makes a fourth line
        {"", {0, 0, 0}, 0},
        {"2\n1\n1", {2, 1, 1}, 0}, // LF line ends
        {"  3abc", {3, 0, 0}, 0},
        {"abc\r\nAsync\r\nx", {0, 0, 0}, 0},
        {"1.5\r\n0.5\r\n1", {2, 0, 1}, 0}, // halves round to even
        {"-1\r\n-1\r\n-1", {0, 0, 0}, 0},  // nothing chosen: the first entry
        {"7\r\n1\r\n1", {0, 1, 1}, 1},     // out of its list: first entry, told
        {"4\r\n2\r\n5", {4, 0, 0}, 2},
        {"99999999999999999999", {0, 0, 0}, 1},
    };
    for (const OptionsCase& c : cases) {
        QStringList problems;
        const QString text = QString::fromUtf8(c.text);
        const DownloadOptions options = ParseDownloadOptions(text, &problems);
        EXPECT_EQ(options, c.expected) << c.text << " -> " << options.cue << options.type << options.protocol;
        EXPECT_EQ(problems.size(), c.problems) << c.text << ": " << problems.join(QLatin1Char('|')).toStdString();
    }
}

TEST(DownloadOptions, ABadValueIsToldWithItsLineAndFileName)
{
    QStringList problems;
    ParseDownloadOptions(QStringLiteral("7\r\n1\r\n1"), &problems);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].contains(QStringLiteral("DLOPTION.cfg line 1"))) << problems[0].toStdString();
    EXPECT_TRUE(problems[0].contains(QStringLiteral("\"7\""))) << problems[0].toStdString();
}

TEST(DownloadOptions, TheChoicesOfTheThreeLists)
{
    EXPECT_EQ(DownloadCueChoices(), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(DownloadTypeChoices(), (QStringList{"Inet", "Async"}));
    EXPECT_EQ(DownloadProtocolChoices(), (QStringList{"http://", "https://"}));
}

TEST(DownloadOptions, SavedFileIsUtf16WithMarkAndNoFinalLineEnd)
{
    TestFolder folder;
    const QString path = folder.path(QStringLiteral("DLOPTION.cfg"));
    EXPECT_EQ(DownloadOptionsText({4, 1, 0}), QStringLiteral("4\r\n1\r\n0"));
    ASSERT_TRUE(SaveDownloadOptions(path, {4, 1, 0}));
    // clang-format off
    EXPECT_EQ(folder.read(QStringLiteral("DLOPTION.cfg")),
              QByteArray("\xFF\xFE" "4\0\r\0\n\0" "1\0\r\0\n\0" "0\0", 16));
    // clang-format on

    QStringList problems;
    EXPECT_EQ(LoadDownloadOptions(path, LegacyCodec(), &problems), (DownloadOptions{4, 1, 0}));
    EXPECT_TRUE(problems.isEmpty());
}

TEST(DownloadOptions, LoadingFallsBackToTheFirstEntriesAndNeverThrows)
{
    TestFolder folder;
    QStringList problems;
    // Missing file, a file of only the mark, an empty file: the first entries, quietly.
    EXPECT_EQ(LoadDownloadOptions(folder.path(QStringLiteral("DLOPTION.cfg")), LegacyCodec(), &problems), DownloadOptions{});
    EXPECT_EQ(LoadDownloadOptions(folder.write(QStringLiteral("mark.cfg"), "\xFF\xFE"), LegacyCodec(), &problems),
              DownloadOptions{});
    EXPECT_EQ(LoadDownloadOptions(folder.write(QStringLiteral("empty.cfg"), ""), LegacyCodec(), &problems),
              DownloadOptions{});
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('|')).toStdString();

    // Text in the legacy code page is read as well.
    EXPECT_EQ(LoadDownloadOptions(folder.write(QStringLiteral("ansi.cfg"), "1\r\n1"), LegacyCodec(), &problems),
              (DownloadOptions{1, 1, 0}));

    // A bad value starts with the first entry and is told.
    // clang-format off
    const QByteArray seven = QByteArray("\xFF\xFE", 2) + QByteArray("7\0\r\0\n\0" "1\0\r\0\n\0" "1\0", 14);
    // clang-format on
    EXPECT_EQ(LoadDownloadOptions(folder.write(QStringLiteral("seven.cfg"), seven), LegacyCodec(), &problems),
              (DownloadOptions{0, 1, 1}));
    EXPECT_EQ(problems.size(), 1);
}

TEST(DownloadOptions, AFailedSaveIsReportedNotThrown)
{
    TestFolder folder;
    QString error;
    EXPECT_FALSE(SaveDownloadOptions(folder.path(QStringLiteral("missing/DLOPTION.cfg")), {}, &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
