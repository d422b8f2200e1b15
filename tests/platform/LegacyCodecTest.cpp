#include "platform/LegacyCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

using Reader = LegacyCodec::Reader;

const QByteArray kMark("\xEF\xBB\xBF");
const QString kKorean = QString::fromUtf8("켈보룬다 한글");

QString Utf(const char* text)
{
    return QString::fromUtf8(text);
}

// Windows' page 949, as Korean Windows writes it.
QByteArray Page949(const QString& text)
{
    QStringEncoder encoder("windows-949", QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    EXPECT_FALSE(encoder.hasError()) << text.toStdString();
    return bytes;
}

// ---- Reading -------------------------------------------------------------------------

struct ReadCase {
    const char* name;
    QByteArray bytes;
    QString expected;
    friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
};

class ReadingRule : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadingRule, DecodesByMarkThenLongUtf8SequencesThenTheCodePageThenUtf8)
{
    EXPECT_EQ(LegacyCodec().decode(GetParam().bytes), GetParam().expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadingRule,
    ::testing::Values(
        ReadCase{"empty", QByteArray(), QString()},
        ReadCase{"ascii", QByteArray("plain ascii\r\n"), QStringLiteral("plain ascii\r\n")},
        // Short Korean in the code page that is also valid UTF-8 of two-byte sequences.
        ReadCase{"cp949_captain", Page949(Utf("캡틴")), Utf("캡틴")},
        ReadCase{"cp949_cart", Page949(Utf("카트")), Utf("카트")},
        ReadCase{"cp949_check", Page949(Utf("체크")), Utf("체크")},
        ReadCase{"cp949_chicken", Page949(Utf("치킨\r\n")), Utf("치킨\r\n")},
        ReadCase{"cp949_longer_text", Page949(kKorean), kKorean},
        // Syllables only Windows' page has.
        ReadCase{"cp949_extra_syllables", QByteArray("\x8C\x63\x94\xEE"), Utf("똠뷁")},
        ReadCase{"utf8_korean_without_mark", Utf("켈보룬다\r\n").toUtf8(), Utf("켈보룬다\r\n")},
        ReadCase{"utf8_one_long_sequence_among_two_byte_ones", Utf("Café ☃").toUtf8(), Utf("Café ☃")},
        ReadCase{"utf8_mark_is_dropped", kMark + Utf("Café").toUtf8(), Utf("Café")},
        ReadCase{"utf8_mark_before_korean", kMark + Utf("캡틴").toUtf8(), Utf("캡틴")},
        ReadCase{"only_utf8_mark", kMark, QString()},
        ReadCase{"utf8_replacement_character", QByteArray("\xEF\xBF\xBD" "x"), QString(QChar(0xFFFD)) + QLatin1Char('x')},
        // Two-byte UTF-8 that the page also reads is the page's: the price of reading short
        // Korean right, and why our own files carry a mark when they hold such text.
        ReadCase{"unmarked_two_byte_utf8_the_page_reads", Utf("Café").toUtf8(),
                 QStringLiteral("Caf") + QChar(0xCC55)},
        // Two-byte UTF-8 the page cannot read (D0 90 is no character there).
        ReadCase{"two_byte_utf8_the_page_cannot_read", Utf("А").toUtf8(), Utf("А")},
        // Neither reads cleanly: the page keeps the Korean of a file cut off in a character.
        ReadCase{"cut_off_cp949", Page949(Utf("한글")) + QByteArray("\xB0"), Utf("한글")}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(ReadingRule, TheFourShortWordsAreValidUtf8InTheCodePage)
{
    // What makes them hard: without the rule they read as Latin letters.
    for (const char* word : {"캡틴", "카트", "체크", "치킨"}) {
        const QByteArray bytes = Page949(Utf(word));
        EXPECT_TRUE(LegacyCodec::isValidUtf8(bytes)) << word;
        EXPECT_NE(QString::fromUtf8(bytes), Utf(word));
    }
}

// ---- Writing -------------------------------------------------------------------------

struct WriteCase {
    const char* name;
    QString text;
    QByteArray ours;   // a file only this program reads
    QByteArray others; // a file an emulator reads
    friend void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }
};

class WritingRule : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WritingRule, TheCodePageWhenItHoldsTheTextElseUtf8MarkedOnlyInOurOwnFiles)
{
    const LegacyCodec codec;
    const WriteCase& c = GetParam();
    EXPECT_EQ(codec.encode(c.text, Reader::ThisProgram), c.ours);
    EXPECT_EQ(codec.encode(c.text, Reader::OtherPrograms), c.others);
    // Our own files always read back as written.
    EXPECT_EQ(codec.decode(codec.encode(c.text, Reader::ThisProgram)), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WritingRule,
    ::testing::Values(WriteCase{"ascii", QStringLiteral("Doom\r\n"), QByteArray("Doom\r\n"), QByteArray("Doom\r\n")},
                      WriteCase{"empty", QString(), QByteArray(), QByteArray()},
                      WriteCase{"korean", kKorean, Page949(kKorean), Page949(kKorean)},
                      WriteCase{"short_korean", Utf("캡틴"), Page949(Utf("캡틴")), Page949(Utf("캡틴"))},
                      WriteCase{"extra_syllables", Utf("똠뷁"), QByteArray("\x8C\x63\x94\xEE"),
                                QByteArray("\x8C\x63\x94\xEE")},
                      // The page cannot hold é.
                      WriteCase{"cafe", Utf("Café"), kMark + Utf("Café").toUtf8(), Utf("Café").toUtf8()},
                      WriteCase{"korean_and_snowman", kKorean + Utf(" ☃ 日本語 ǅ"),
                                kMark + (kKorean + Utf(" ☃ 日本語 ǅ")).toUtf8(), (kKorean + Utf(" ☃ 日本語 ǅ")).toUtf8()},
                      // The page holds a Hanja followed by an extra syllable, but its bytes EA B0 81 41
                      // are also the UTF-8 of "각A": our own file takes UTF-8 with a mark instead.
                      WriteCase{"page_bytes_that_read_as_utf8", Utf("媛갂"), kMark + Utf("媛갂").toUtf8(),
                                QByteArray("\xEA\xB0\x81\x41")}),
    [](const ::testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

TEST(WritingRule, EveryHangulSyllableRoundTripsThroughTheCodePageAloneAndTogether)
{
    const LegacyCodec codec;
    QString all;
    for (char16_t c = 0xAC00; c <= 0xD7A3; ++c)
        all.append(QChar(c));
    ASSERT_EQ(all.size(), 11172);
    EXPECT_TRUE(codec.canEncode(all));
    for (const QChar syllable : all) {
        const QByteArray bytes = codec.encode(syllable, Reader::ThisProgram);
        ASSERT_EQ(bytes.size(), 2) << QString(syllable).toStdString();
        ASSERT_EQ(codec.decode(bytes), QString(syllable)) << bytes.toHex().constData();
    }
    const QByteArray bytes = codec.encode(all, Reader::ThisProgram);
    EXPECT_EQ(bytes.size(), 2 * all.size());
    EXPECT_EQ(bytes, codec.encode(all, Reader::OtherPrograms));
    EXPECT_EQ(codec.decode(bytes), all);
}

// ---- The code page -------------------------------------------------------------------

TEST(LegacyCodec, Cp949IsWindowsOwnPageAndAnUnknownPageFallsBackToIt)
{
    for (const char* name : {"CP949", "cp949", "no-such-page"})
        EXPECT_EQ(LegacyCodec(name).codePage(), QByteArray("windows-949")) << name;
    EXPECT_EQ(LegacyCodec().codePage(), QByteArray("windows-949"));
    EXPECT_TRUE(LegacyCodec().canEncode(kKorean + Utf("똠뷁")));
    EXPECT_FALSE(LegacyCodec().canEncode(kKorean + Utf(" ☃ 日本語 ǅ")));
    EXPECT_EQ(LegacyCodec("windows-1252").decode(QByteArray("\xE9")), QString(QChar(0xE9)));
    EXPECT_EQ(LegacyCodec("windows-1252").encode(Utf("é"), Reader::ThisProgram), QByteArray("\xE9"));
}

TEST(LegacyCodec, TheEnvironmentsCp949IsWindowsOwnPageToo)
{
    const QByteArray before = qgetenv("KELVORUNDA_CODEPAGE");
    const bool had = qEnvironmentVariableIsSet("KELVORUNDA_CODEPAGE");
    qputenv("KELVORUNDA_CODEPAGE", "CP949");
    const LegacyCodec named = LegacyCodec::fromEnvironment();
    qunsetenv("KELVORUNDA_CODEPAGE");
    const LegacyCodec unset = LegacyCodec::fromEnvironment();
    if (had)
        qputenv("KELVORUNDA_CODEPAGE", before);
    for (const LegacyCodec& codec : {named, unset}) {
        EXPECT_EQ(codec.codePage(), QByteArray("windows-949"));
        EXPECT_EQ(codec.encode(Utf("똠"), Reader::ThisProgram), QByteArray("\x8C\x63"));
    }
}

} // namespace
