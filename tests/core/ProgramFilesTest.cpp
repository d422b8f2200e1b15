// The program's own files: helper verbs start the executable again for every join, cut,
// copy and move, so it must not need the libraries of the window, which lives in a module
// beside it.
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include "support/RequiredTool.h"

namespace {

QStringList NeededLibraries(const QString& readelf, const QString& file)
{
    QProcess process;
    process.start(readelf, {QStringLiteral("-d"), file});
    process.waitForFinished();
    QStringList needed;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        if (!line.contains("(NEEDED)"))
            continue;
        const qsizetype open = line.indexOf('[');
        const qsizetype close = line.indexOf(']', open);
        needed << QString::fromUtf8(line.mid(open + 1, close - open - 1));
    }
    return needed;
}

TEST(ProgramFiles, TheExecutableLeavesWidgetsAndPicturesToTheWindowModule)
{
    const QFileInfo program(QStringLiteral(KELVORUNDA_EXE));
    EXPECT_TRUE(QFileInfo(program.absolutePath() + QStringLiteral("/KelvorundaWindow.so")).isFile());
    const QString readelf = QStandardPaths::findExecutable(QStringLiteral("readelf"));
    SKIP_WITHOUT_TOOL(!readelf.isEmpty()) << "readelf is not installed";
    const QStringList needed = NeededLibraries(readelf, program.filePath());
    ASSERT_TRUE(needed.contains(QStringLiteral("libQt6Core.so.6"))) << needed.join(' ').toStdString();
    for (const char* library : {"libQt6Widgets", "libQt6Gui", "libfreeimage", "libxcb"}) {
        SCOPED_TRACE(library);
        EXPECT_FALSE(needed.join(' ').contains(QLatin1String(library))) << needed.join(' ').toStdString();
    }
    const QStringList windowNeeds =
        NeededLibraries(readelf, program.absolutePath() + QStringLiteral("/KelvorundaWindow.so"));
    EXPECT_TRUE(windowNeeds.contains(QStringLiteral("libQt6Widgets.so.6"))) << windowNeeds.join(' ').toStdString();
}

} // namespace
