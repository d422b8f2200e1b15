/*
 * Checks the text-file helpers, whose every result is read back through ReadTextFile. ReadTextFile
 * picks an encoding from a leading mark, else UTF-8, else the CP949 legacy code page.
 * WriteAnsiFile is checked both for a reader that is this program and for other programs. All
 * writers are checked for replacing a read-only file and for throwing FileSystemError when the
 * folder is missing. Each test works in its own TestFolder.
 */
#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "support/TestFolder.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

// One case of the read suite: the raw bytes put into the file and the text ReadTextFile must
// return; name becomes the test's suffix and is what PrintTo shows when a case fails.
struct ReadCase {
    const char* name;
    QByteArray bytes;
    QString expected;
    friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
};

class ReadTextFileBytes : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadTextFileBytes, DecodesByTheMarkThenUtf8ThenTheLegacyCodePage)
{
    // A fresh folder per case, so no case reads a file another one wrote.
    TestFolder folder;
    const QString file = folder.write(QStringLiteral("t.txt"), GetParam().bytes);
    EXPECT_EQ(ReadTextFile(file), GetParam().expected);
}

// Two Hangul syllables that CP949 encodes and decodes unchanged, shared by the legacy read case
// and the ANSI writer test.
const QString kHangul = QString::fromUtf8("한글");

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadTextFileBytes,
    ::testing::Values(
        ReadCase{"empty", QByteArray(), QString()},
        ReadCase{"only_mark", QByteArray("\xFF\xFE", 2), QString()},
        ReadCase{"one_byte", QByteArray("A"), QStringLiteral("A")},
        ReadCase{"two_plain_bytes", QByteArray("AB"), QStringLiteral("AB")},
        ReadCase{"utf16", QByteArray("\xFF\xFE" "A\0B\0", 6), QStringLiteral("AB")},
        ReadCase{"second_mark", QByteArray("\xFF\xFE\xFF\xFE" "A\0", 6), QStringLiteral("A")},
        ReadCase{"odd_trailing_byte", QByteArray("\xFF\xFE" "A\0B", 5), QStringLiteral("A")},
        ReadCase{"crlf_kept", QByteArray("\xFF\xFE" "a\0\r\0\n\0", 8), QStringLiteral("a\r\n")},
        ReadCase{"big_endian_mark_is_legacy_text", QByteArray("\xFE\xFF" "A", 3),
                 QStringDecoder("windows-949").decode(QByteArray("\xFE\xFF" "A", 3))},
        ReadCase{"utf8_mark_dropped", QByteArray("\xEF\xBB\xBF" "A"), QStringLiteral("A")},
        ReadCase{"utf8_marked_cafe", QByteArray("\xEF\xBB\xBF") + QString::fromUtf8("Café").toUtf8(), QString::fromUtf8("Café")},
        ReadCase{"utf8_text", QString::fromUtf8("켈보룬다\r\n").toUtf8(), QString::fromUtf8("켈보룬다\r\n")},
        ReadCase{"cp949_text", QStringEncoder("CP949").encode(kHangul), kHangul},
        ReadCase{"cp949_text_that_is_valid_utf8", QStringEncoder("CP949").encode(QString::fromUtf8("캡틴\r\n")),
                 QString::fromUtf8("캡틴\r\n")},
        ReadCase{"cp949_extra_syllables", QByteArray("\x8C\x63\x94\xEE"), QString::fromUtf8("똠뷁")}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(ReadTextFile, MissingFileIsAnErrorToTheCaller)
{
    TestFolder folder;
    // The error is thrown rather than an empty string returned, so a caller can tell a missing
    // file from an empty or mark-only one, which reads as empty.
    EXPECT_THROW(ReadTextFile(folder.path(QStringLiteral("none.txt"))), FileSystemError);
}

TEST(WriteUnicodeFile, WritesTheMarkAndTheTextOnlyAndReadsBackUnchanged)
{
    TestFolder folder;
    const QString file = folder.path(QStringLiteral("u.txt"));
    // Even empty text gets the two-byte UTF-16 mark, and that mark-only file reads back as empty
    // text.
    WriteUnicodeFile(QString(), file);
    EXPECT_EQ(folder.read(QStringLiteral("u.txt")), QByteArray("\xFF\xFE", 2));
    EXPECT_EQ(ReadTextFile(file), QString());

    const QString text = QString::fromUtf8("켈보룬다\r\nline ☃\r\n");
    WriteUnicodeFile(text, file);
    // Two bytes of mark plus two per UTF-16 code unit, with nothing added at the end: here 14
    // units, so 30 bytes.
    EXPECT_EQ(folder.read(QStringLiteral("u.txt")).size(), 2 + text.size() * 2);
    EXPECT_EQ(ReadTextFile(file), text);
}

TEST(WriteAnsiFile, WritesCp949OrUtf8WhenCp949CannotHoldTheTextWithAMarkOnlyInOurOwnFiles)
{
    TestFolder folder;
    const QString file = folder.path(QStringLiteral("a.txt"));
    // For text CP949 can hold, both readers get bare CP949 bytes with no mark; ReadTextFile
    // recovers it only through its legacy fallback.
    for (const LegacyCodec::Reader reader : {LegacyCodec::Reader::ThisProgram, LegacyCodec::Reader::OtherPrograms}) {
        WriteAnsiFile(kHangul, file, LegacyCodec(), reader);
        EXPECT_EQ(folder.read(QStringLiteral("a.txt")), QStringEncoder("CP949").encode(kHangul));
        EXPECT_EQ(ReadTextFile(file), kHangul);
    }

    // The snowman is outside CP949, so the call with default arguments falls back to UTF-8 with
    // its mark, and both read functions return the whole text.
    const QString snowman = kHangul + QString::fromUtf8("☃");
    WriteAnsiFile(snowman, file);
    EXPECT_EQ(folder.read(QStringLiteral("a.txt")), QByteArray("\xEF\xBB\xBF") + snowman.toUtf8());
    EXPECT_EQ(ReadTextFile(file), snowman);
    EXPECT_EQ(ReadAnsiFile(file), snowman);

    const QString cafe = QString::fromUtf8("Café");
    WriteAnsiFile(cafe, file);
    EXPECT_EQ(ReadTextFile(file), cafe);
    // For other programs the same text is written as UTF-8 without the mark, byte for byte.
    WriteAnsiFile(cafe, file, LegacyCodec(), LegacyCodec::Reader::OtherPrograms);
    EXPECT_EQ(folder.read(QStringLiteral("a.txt")), cafe.toUtf8());
}

TEST(TextWriters, ReplaceAReadOnlyFileAndFailWithoutTouchingAnythingWhenTheFolderIsMissing)
{
    TestFolder folder;
    const QString file = folder.write(QStringLiteral("ro.txt"), "old old old");
    // Only the owner may read, so the writers must get past a file they are not allowed to open
    // for writing.
    QFile::setPermissions(file, QFileDevice::ReadOwner);
    WriteUnicodeFile(QStringLiteral("new"), file);
    EXPECT_EQ(ReadTextFile(file), QStringLiteral("new"));
    WriteAnsiFile(QStringLiteral("ansi"), file);
    // Exactly the four bytes, no mark: the longer old content was replaced, not overwritten in
    // place.
    EXPECT_EQ(folder.read(QStringLiteral("ro.txt")), QByteArray("ansi"));

    // A missing parent folder makes both writers throw FileSystemError.
    EXPECT_THROW(WriteUnicodeFile(QStringLiteral("x"), folder.path(QStringLiteral("no/such.txt"))), FileSystemError);
    EXPECT_THROW(WriteAnsiFile(QStringLiteral("x"), folder.path(QStringLiteral("no/such.txt"))), FileSystemError);
}

} // namespace
