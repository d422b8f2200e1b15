/*
 * Tests reading Kelvorunda.ini in the program folder. ReadProgramSetting takes a "group/key" name
 * and gives an empty string for a missing file or key, keeping a comma inside a value. SiteAddress
 * gives a URL only for an https address with a host, or an http loopback address; surrounding
 * spaces are trimmed and the scheme is lowercased.
 */
#include "core/ProgramIni.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct ProgramFolder {
    QTemporaryDir dir;
    // dir is declared first, so it exists before paths is built from its path.
    AppPaths paths{dir.path()};

    void write(const QByteArray& ini)
    {
        QFile file(paths.file(QStringLiteral("Kelvorunda.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ini);
    }
};

} // namespace

TEST(ProgramIni, MissingFileOrKeyReadsAsUnset)
{
    ProgramFolder folder;
    EXPECT_EQ(ReadProgramSetting(folder.paths, QStringLiteral("archive/password")), QString());
    EXPECT_FALSE(SiteAddress(folder.paths));
    folder.write("[archive]\r\npassword=a,b\r\n");
    EXPECT_EQ(ReadProgramSetting(folder.paths, QStringLiteral("archive/password")), QStringLiteral("a,b"));
    EXPECT_EQ(ReadProgramSetting(folder.paths, QStringLiteral("network/site")), QString());
}

TEST(ProgramIni, OnlyAnHttpsAddressWithAHostIsASite)
{
    const struct {
        const char* value;
        const char* site; // nullptr: no site
    } cases[] = {
        {"https://games.example.org", "https://games.example.org"},
        {"  https://games.example.org/base/  ", "https://games.example.org/base/"},
        {"HTTPS://games.example.org", "https://games.example.org"},
        {"http://games.example.org", nullptr},
        {"http://127.0.0.1:8080/site", "http://127.0.0.1:8080/site"}, // loopback only, for tests
        {"http://127.0.0.1.example.org", nullptr},
        {"ftp://games.example.org", nullptr},
        {"games.example.org", nullptr},
        {"https://", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        ProgramFolder folder;
        // The value is quoted, so its leading and trailing spaces reach the reader.
        // "127.0.0.1.example.org" only begins like a loopback address and is refused.
        folder.write(QByteArray("[network]\nsite=\"") + c.value + "\"\n");
        const std::optional<QUrl> site = SiteAddress(folder.paths);
        if (c.site) {
            ASSERT_TRUE(site) << c.value;
            EXPECT_EQ(site->toString(), QString::fromLatin1(c.site)) << c.value;
        } else {
            EXPECT_FALSE(site) << c.value;
        }
    }
}
