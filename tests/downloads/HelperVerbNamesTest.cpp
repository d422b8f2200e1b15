// The README's command line section names every verb the program answers as its own helper.
#include "core/HelperVerbs.h"
#include "downloads/DownloadVerbs.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

TEST(HelperVerbNames, TheReadmeNamesEveryVerbTheProgramRegisters)
{
    HelperVerbTable verbs;
    RegisterFileVerbs(verbs);
    RegisterDownloadVerbs(verbs);
    // The floor of eight keeps an empty or partly filled table from passing the loop below with
    // nothing checked.
    ASSERT_GE(verbs.names().size(), 8);

    QFile readme(QStringLiteral(KELVORUNDA_SOURCE_DIR "/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    const qsizetype start = text.indexOf(QStringLiteral("\n## Command line\n"));
    ASSERT_GE(start, 0);
    // Searching from start + 1 skips the section's own heading; with no later heading the section
    // runs to the end of the file.
    const qsizetype end = text.indexOf(QStringLiteral("\n## "), start + 1);
    const QString section = text.mid(start, end < 0 ? -1 : end - start);
    for (const QString& name : verbs.names()) {
        // The word boundaries make a verb count only as a whole word, and escaping keeps any regex
        // characters in a name literal.
        const QRegularExpression word(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(name)));
        EXPECT_TRUE(section.contains(word)) << name.toStdString();
    }
}

} // namespace
