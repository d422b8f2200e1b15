/*
 * Checks where the remembered IPX server file lives and how it is read and written.
 * ReadLastIpxServer takes only the first line, keeps its first comma-separated field, trims it and
 * drops surrounding quotes, decoding the bytes with LegacyCodec; a blank first line or an empty
 * file gives an empty string. IpxServerFileBytes encodes an address as a single CR LF-terminated
 * line in the same code page, so what it writes reads back unchanged.
 */
#include "core/IpxServerFile.h"
#include "platform/AppPaths.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(IpxServerFile, LivesInTheProgramFolder)
{
    TestFolder home;
    EXPECT_EQ(IpxServerFilePath(AppPaths(home.root())), home.path(QStringLiteral("IP.cfg")));
}

TEST(IpxServerFile, ReadsTheFirstAddressOfTheFirstLine)
{
    // clang-format off
    const struct {
        QByteArray bytes;
        const char* expected;
    } cases[] = {
        {"192.168.0.5\r\n", "192.168.0.5"},
        {"192.168.0.5", "192.168.0.5"},
        {"  10.0.0.1  \r\nsecond.example\r\n", "10.0.0.1"},
        {"\"10.0.0.1\",213\r\n", "10.0.0.1"},
        {"host.example:213,old\n", "host.example:213"},
        {"\r\n10.0.0.1\r\n", ""},
        {"", ""},
        {"\xBC\xAD\xB9\xF6\r\n", "서버"}, // the code page's bytes
    };
    // clang-format on
    for (const auto& c : cases) {
        // A fresh folder for each case, so no earlier case's file is read.
        TestFolder home;
        home.write(QStringLiteral("IP.cfg"), c.bytes);
        EXPECT_EQ(ReadLastIpxServer(AppPaths(home.root()), LegacyCodec()), QString::fromUtf8(c.expected))
            << c.bytes.toStdString();
    }
}

TEST(IpxServerFile, RemembersNothingWithoutTheFile)
{
    TestFolder home;
    EXPECT_EQ(ReadLastIpxServer(AppPaths(home.root()), LegacyCodec()), QString());
    // A folder named IP.cfg is read as no file at all: an empty string, not an error.
    home.makeFolder(QStringLiteral("IP.cfg"));
    EXPECT_EQ(ReadLastIpxServer(AppPaths(home.root()), LegacyCodec()), QString());
}

TEST(IpxServerFile, WritesOneLineInTheCodePageThatReadsBack)
{
    const LegacyCodec codec;
    EXPECT_EQ(IpxServerFileBytes(QStringLiteral("192.168.0.5"), codec), QByteArray("192.168.0.5\r\n"));
    EXPECT_EQ(IpxServerFileBytes(QStringLiteral("서버"), codec), QByteArray("\xBC\xAD\xB9\xF6\r\n"));
    // An address with a port and addresses with non-ASCII letters each come back exactly as they
    // were written.
    for (const QString& address : {QStringLiteral("10.0.0.1:213"), QStringLiteral("서버"), QStringLiteral("ŝerviĉo")}) {
        TestFolder home;
        home.write(QStringLiteral("IP.cfg"), IpxServerFileBytes(address, codec));
        EXPECT_EQ(ReadLastIpxServer(AppPaths(home.root()), codec), address) << address.toStdString();
    }
}

} // namespace
