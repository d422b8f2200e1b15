// Stands in for a second running copy of the program in the middle of an export or import:
// `kelvorunda_stagingholder <parent folder> <prefix>` makes an owned staging folder, prints
// its path on a line and keeps it until its standard input closes.
//
// With more arguments it also does a job's work there the way the program does, so that a
// test can kill it in the middle: "helper <program> <command text>" runs the program's own
// helper, "tool <arguments>" the 7-Zip found on PATH; "{staging}" in them stands for the
// staging folder's path. Its child's exit code follows on a line when the child ends.
#include "archives/ArchiveTool.h"
#include "archives/StagingFolder.h"
#include "platform/ProcessRunner.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // The program names itself by its title, not by its file; ownership must not depend on it.
    QCoreApplication::setApplicationName(QStringLiteral("Another title"));
    if (argc < 3 || argc == 4)
        return 2;
    const OwnedStagingFolder staging(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    if (!staging.isValid()) {
        std::fprintf(stderr, "%s\n", qPrintable(staging.errorString()));
        return 1;
    }
    std::printf("%s\n", QFile::encodeName(staging.path()).constData());
    std::fflush(stdout);

    if (argc > 4) {
        const QString work = QString::fromLocal8Bit(argv[3]);
        QStringList arguments;
        for (int i = 4; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]).replace(QStringLiteral("{staging}"), staging.path());
        int exitCode = kProcessFailedToStart;
        if (work == QLatin1String("helper")) {
            QtProcessRunner runner;
            exitCode = runner.runAndWait({arguments.takeFirst(), arguments, {}, WindowShow::Hidden, {}, {}});
        } else if (work == QLatin1String("tool")) {
            QtArchiveToolRunner runner;
            exitCode = runner.runAndCapture({ArchiveTool::findProgram({}), arguments, {}, WindowShow::Hidden, {}, {}},
                                            nullptr, nullptr);
        } else {
            return 2;
        }
        std::printf("%d\n", exitCode);
        std::fflush(stdout);
    }
    while (std::getchar() != EOF) {
    }
    return 0;
}
