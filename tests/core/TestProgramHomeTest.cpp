// Every test program runs in a home of its own (support/TestProgramHome): what Qt, our code
// and the programs a test starts keep in a user's folders lands in one folder of the test
// program's, which goes when the program ends.
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// The test program's own folder, which holds its temporary folder too.
QString OwnFolder()
{
    return QFileInfo(QDir::tempPath()).absolutePath();
}

TEST(TestProgramHome, TheUsersFoldersLieInTheTestProgramsOwn)
{
    const QString own = OwnFolder();
    ASSERT_TRUE(QFileInfo(own).fileName().startsWith(QStringLiteral("kelvorunda-tests-"))) << qPrintable(own);
    const QStandardPaths::StandardLocation locations[] = {
        QStandardPaths::HomeLocation,        QStandardPaths::TempLocation,         QStandardPaths::GenericConfigLocation,
        QStandardPaths::GenericDataLocation, QStandardPaths::GenericCacheLocation, QStandardPaths::RuntimeLocation,
    };
    for (const QStandardPaths::StandardLocation location : locations) {
        const QString path = QStandardPaths::writableLocation(location);
        EXPECT_TRUE(path.startsWith(own + QLatin1Char('/'))) << location << ": " << qPrintable(path);
    }
    // The X authority file too, named outright: X clients of several threads at once would
    // race in libXau's shared buffer for the name it builds from HOME.
    const QString authority = qEnvironmentVariable("XAUTHORITY");
    EXPECT_TRUE(authority.startsWith(own + QLatin1Char('/'))) << qPrintable(authority);
}

} // namespace
