#include "platform/LegacyCodec.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

const QString kKorean = QString::fromUtf8("켈보룬다 한글");

TEST(LegacyCodec, DecodesUtf8FirstThenTheLegacyCodePage)
{
    const LegacyCodec codec;
    const QByteArray cp949 = QStringEncoder("CP949").encode(kKorean);
    ASSERT_NE(cp949, kKorean.toUtf8());
    EXPECT_EQ(codec.decode(kKorean.toUtf8()), kKorean);
    EXPECT_EQ(codec.decode(cp949), kKorean);
    EXPECT_EQ(codec.decode(QByteArray("plain ascii")), QStringLiteral("plain ascii"));
}

TEST(LegacyCodec, KeepsAUtf8MarkAsACharacter)
{
    const QString text = LegacyCodec().decode(QByteArray("\xEF\xBB\xBF" "A"));
    ASSERT_EQ(text.size(), 2);
    EXPECT_EQ(text[0].unicode(), 0xFEFF);
}

TEST(LegacyCodec, WritesTheCodePageWhenItHoldsTheTextAndUtf8OtherwiseNeverLosingCharacters)
{
    const LegacyCodec codec;
    EXPECT_EQ(codec.encode(kKorean), QStringEncoder("CP949").encode(kKorean));
    const QString mixed = kKorean + QString::fromUtf8(" ☃ 日本語 ǅ");
    EXPECT_FALSE(codec.canEncode(mixed));
    EXPECT_EQ(codec.encode(mixed), mixed.toUtf8());
    EXPECT_EQ(codec.decode(codec.encode(mixed)), mixed);
    EXPECT_EQ(codec.decode(codec.encode(kKorean)), kKorean);
}

TEST(LegacyCodec, AnUnknownCodePageFallsBackToCp949)
{
    EXPECT_EQ(LegacyCodec("no-such-page").codePage(), QByteArray("CP949"));
    EXPECT_EQ(LegacyCodec("windows-1252").decode(QByteArray("\xE9")), QString(QChar(0xE9)));
}

} // namespace
