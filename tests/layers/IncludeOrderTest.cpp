// The source folders form layers: a folder may include its own headers and those of the
// folders below it, never one above. The order is the one docs/ARCHITECTURE.md states.
#include "support/TestFolder.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The folder names of the line "Layers, lowest first: a, b, c." of the architecture notes.
QStringList LayerOrder(const QString& architectureFile)
{
    // An unreadable file or a file without the line gives an empty list, which both tests treat as
    // a failure.
    QFile file(architectureFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // MultilineOption lets ^ and $ match at each line, and the final period is required. For
    // example, "Layers, lowest first: `platform`, `core`." gives platform and core.
    static const QRegularExpression line(QStringLiteral("^Layers, lowest first: (.+)\\.$"),
                                         QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(QString::fromUtf8(file.readAll()));
    if (!match.hasMatch())
        return {};
    QStringList folders = match.captured(1).split(QLatin1Char(','));
    for (QString& folder : folders)
        folder = folder.trimmed().remove(QLatin1Char('`'));
    return folders;
}

// "src/core/AppState.h:11 includes library/GameLibrary.h" for each include of a folder
// that stands above the including file's own folder.
QStringList IncludesUpwards(const QString& sourceRoot, const QStringList& layers)
{
    // Only quoted includes with a folder part match. Blanks are allowed before and after '#', and
    // a line that starts with "//" never matches.
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([A-Za-z0-9_]+)/([^\"]+)\""));
    QStringList violations;
    QDirIterator it(sourceRoot, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Drops the root and its slash, so the first section of `relative` is the file's top
        // folder under src.
        const QString relative = path.mid(sourceRoot.size() + 1);
        const qsizetype ownLayer = layers.indexOf(relative.section(QLatin1Char('/'), 0, 0));
        QFile file(path);
        // Files in folders that the layer line does not name have index -1 and are skipped, as are
        // files that cannot be opened.
        if (ownLayer < 0 || !file.open(QIODevice::ReadOnly))
            continue;
        int lineNumber = 0;
        while (!file.atEnd()) {
            ++lineNumber;
            const QRegularExpressionMatch match = include.match(QString::fromUtf8(file.readLine()));
            // An included folder that is not named also has index -1, so it never counts as
            // upward. Only a strictly higher index is a violation.
            if (match.hasMatch() && layers.indexOf(match.captured(1)) > ownLayer)
                violations << QStringLiteral("src/%1:%2 includes %3/%4")
                                  .arg(relative)
                                  .arg(lineNumber)
                                  .arg(match.captured(1), match.captured(2));
        }
    }
    // Sorting makes the message text independent of directory iteration order, which the planted
    // test compares in full.
    violations.sort();
    return violations;
}

// Every folder directly under src must appear in the layer line, or its files would escape the
// upward check.
TEST(IncludeOrder, TheArchitectureNotesNameEverySourceFolder)
{
    const QStringList layers = LayerOrder(QStringLiteral(KELVORUNDA_SOURCE_DIR "/docs/ARCHITECTURE.md"));
    ASSERT_FALSE(layers.isEmpty()) << "no \"Layers, lowest first:\" line";
    const QStringList folders =
        QDir(QStringLiteral(KELVORUNDA_SOURCE_DIR "/src")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& folder : folders)
        EXPECT_TRUE(layers.contains(folder)) << folder.toStdString();
}

TEST(IncludeOrder, NoFolderIncludesOneAboveIt)
{
    const QStringList layers = LayerOrder(QStringLiteral(KELVORUNDA_SOURCE_DIR "/docs/ARCHITECTURE.md"));
    ASSERT_FALSE(layers.isEmpty());
    const QStringList violations = IncludesUpwards(QStringLiteral(KELVORUNDA_SOURCE_DIR "/src"), layers);
    EXPECT_TRUE(violations.isEmpty()) << violations.join(QLatin1Char('\n')).toStdString();
}

TEST(IncludeOrder, FindsAPlantedUpwardInclude)
{
    TestFolder tree;
    tree.write(QStringLiteral("ARCHITECTURE.md"),
               "Some words.\nLayers, lowest first: `platform`, `core`, `library`, `ui`.\n");
    tree.write(QStringLiteral("src/platform/A.h"), "#include <QString>\n");
    tree.write(QStringLiteral("src/core/B.cpp"), "#include \"core/B.h\"\n#include \"platform/A.h\"\n");
    tree.write(QStringLiteral("src/core/C.h"),
               "#pragma once\n\n#include \"platform/A.h\"\n  #  include \"library/Games.h\"\n");
    tree.write(QStringLiteral("src/ui/D.cpp"), "#include \"library/Games.h\"\n#include \"core/B.h\"\n");
    tree.write(QStringLiteral("src/library/E.cpp"),
               "#include \"ui/D.h\"\n// #include \"ui/F.h\" in a comment is no include\n");

    const QStringList layers = LayerOrder(tree.path(QStringLiteral("ARCHITECTURE.md")));
    EXPECT_EQ(layers.join(QLatin1Char(' ')), QStringLiteral("platform core library ui"));
    EXPECT_EQ(IncludesUpwards(tree.path(QStringLiteral("src")), layers).join(QLatin1Char('\n')),
              QStringLiteral("src/core/C.h:4 includes library/Games.h\nsrc/library/E.cpp:1 includes ui/D.h"));
}

} // namespace
