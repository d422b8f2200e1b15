// Stands in for a second running copy of the program in the middle of an export or import:
// `kelvorunda_stagingholder <parent folder> <prefix>` makes an owned staging folder, prints
// its path on a line and keeps it until its standard input closes.
#include "archives/StagingFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // The program names itself by its title, not by its file; ownership must not depend on it.
    QCoreApplication::setApplicationName(QStringLiteral("Another title"));
    if (argc != 3)
        return 2;
    const OwnedStagingFolder staging(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    if (!staging.isValid()) {
        std::fprintf(stderr, "%s\n", qPrintable(staging.errorString()));
        return 1;
    }
    std::printf("%s\n", QFile::encodeName(staging.path()).constData());
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}
