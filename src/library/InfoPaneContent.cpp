#include "library/InfoPaneContent.h"

#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "core/GameFolderPath.h"
#include "library/GameFolder.h"
#include "library/GameFolderFiles.h"
#include "library/GameRecord.h"
#include "platform/FolderListing.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

QStringList ProgramFilePatterns()
{
    return {QStringLiteral("*.bat"), QStringLiteral("*.exe"), QStringLiteral("*.com"), QStringLiteral("*.img"),
            QStringLiteral("*.ima")};
}

// The lists show what the emulator and the program leave in a game folder and what the
// user put in its Manual folder for reading: screenshots are PNG, captures AVI and WAV, and
// documents the formats a collection's manuals come in. Scripts and desktop launchers are
// no documents: a double-click would run them.
QStringList PicturePatterns()
{
    return {QStringLiteral("*.png")};
}

QStringList MediaPatterns()
{
    return {QStringLiteral("*.avi"), QStringLiteral("*.wav")};
}

QStringList ManualPatterns()
{
    return {QStringLiteral("*.jpg"), QStringLiteral("*.png"),  QStringLiteral("*.gif"), QStringLiteral("*.txt"),
            QStringLiteral("*.doc"), QStringLiteral("*.hwp"),  QStringLiteral("*.pdf"), QStringLiteral("*.rtf"),
            QStringLiteral("*.htm"), QStringLiteral("*.html"), QStringLiteral("*.exe"), QStringLiteral("*.url"),
            QStringLiteral("*.xls")};
}

QStringList ListFiles(const FolderListing& folder, const QStringList& patterns)
{
    QStringList names = folder.visibleFilesMatching(patterns);
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int byCase = a.compare(b, Qt::CaseInsensitive);
        return byCase != 0 ? byCase < 0 : a < b;
    });
    return names;
}

InfoPaneContent ReadInfoPane(const QString& gamesFolder, const QString& folder, const LegacyCodec& codec)
{
    InfoPaneContent content;
    QStringList& problems = content.problems;
    // Only a direct child of the games folder is ever read or written.
    if (!IsSinglePathElement(folder)) {
        content.folderMissing = true;
        problems << QStringLiteral("\"%1\" is no game folder name").arg(folder);
        return content;
    }
    const QString gamePath = GameFolderPath(gamesFolder, folder);
    const FolderListing game(gamePath);
    if (!game.exists()) {
        content.folderMissing = true;
        return content;
    }

    // The genre files live in DosBox; the scan makes that folder for every game, so make
    // it again when it went missing since.
    QString dosboxPath = game.path(QStringLiteral("DosBox"));
    if (!game.hasFolder(QStringLiteral("DosBox"))) {
        dosboxPath = gamePath + QStringLiteral("/DosBox");
        if (!QDir(gamePath).mkdir(QStringLiteral("DosBox")))
            problems << QStringLiteral("Cannot create %1").arg(dosboxPath);
    }
    const FolderListing dosbox(dosboxPath);

    // Genres, with an older Extra.dat turned into the two genre files once.
    // The pane's problems are kept for the record, not shown, so they stay in English.
    ReadGenreFiles(dosbox, codec, &content.genreK, &content.genreE, problems, false);

    if (dosbox.hasFile(QStringLiteral("icon.jpg")))
        content.iconPath = dosbox.path(QStringLiteral("icon.jpg"));

    if (dosbox.hasFile(QStringLiteral("info.txt"))) {
        const qsizetype before = problems.size();
        TryStep(problems, [&] {
            SplitInfoTxt(ReadTextFile(dosbox.path(QStringLiteral("info.txt")), codec), &content.titleK, &content.titleE,
                         &content.description);
        });
        content.infoUnreadable = problems.size() > before;
    }

    if (dosbox.hasFile(QStringLiteral("autoexec.conf"))) {
        TryStep(problems, [&] {
            const QStringList lines = SplitLines(ReadTextFile(dosbox.path(QStringLiteral("autoexec.conf")), codec));
            for (const QString& line : lines) {
                if (!line.isEmpty())
                    content.startEntries << line;
            }
        });
    }

    content.programFiles = ListFiles(game, ProgramFilePatterns());

    if (dosbox.exists()) {
        content.dosboxPath = dosbox.folder();
        content.pictures = ListFiles(dosbox, PicturePatterns());
        content.media = ListFiles(dosbox, MediaPatterns());
        if (dosbox.hasFolder(QStringLiteral("Manual"))) {
            content.manualPath = dosbox.path(QStringLiteral("Manual"));
            content.manuals = ListFiles(FolderListing(content.manualPath), ManualPatterns());
        }
    }
    return content;
}
