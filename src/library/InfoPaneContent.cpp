#include "library/InfoPaneContent.h"

#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "library/GameFolder.h"
#include "library/GameFolderFiles.h"
#include "library/GameRecord.h"
#include "platform/FolderListing.h"

#include <QDir>
#include <QFileInfo>

namespace {

void RemoveNames(QStringList& names, const QStringList& unwanted)
{
    names.removeIf([&](const QString& name) { return unwanted.contains(name, Qt::CaseInsensitive); });
}

// A genre file's value; a missing file is written with the default.
QString ReadGenre(const FolderListing& dosbox, const QString& name, const QString& fallback, const LegacyCodec& codec,
                  QStringList& problems)
{
    if (!dosbox.hasFile(name)) {
        TryStep(problems, [&] { WriteGenreFile(dosbox.path(name), fallback, codec); });
        return fallback;
    }
    QString genre;
    TryStep(problems, [&] {
        genre = ReadGenreFile(dosbox.path(name), codec);
        if (genre.isEmpty())
            problems << QStringLiteral("%1 is empty").arg(dosbox.path(name));
    });
    return genre;
}

} // namespace

QStringList ProgramFilePatterns()
{
    return {QStringLiteral("*.bat"), QStringLiteral("*.exe"), QStringLiteral("*.com"), QStringLiteral("*.img"),
            QStringLiteral("*.ima")};
}

QStringList PicturePatterns()
{
    return {QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.gif"),
            QStringLiteral("*.bmp"), QStringLiteral("*.pcx"), QStringLiteral("*.tga"),  QStringLiteral("*.tif"),
            QStringLiteral("*.tiff")};
}

QStringList MediaPatterns()
{
    return {QStringLiteral("*.avi"), QStringLiteral("*.mp4"), QStringLiteral("*.mkv"),  QStringLiteral("*.wmv"),
            QStringLiteral("*.mpg"), QStringLiteral("*.mpeg"), QStringLiteral("*.mov"), QStringLiteral("*.webm"),
            QStringLiteral("*.flv"), QStringLiteral("*.wav"), QStringLiteral("*.mp3"),  QStringLiteral("*.ogg"),
            QStringLiteral("*.flac"), QStringLiteral("*.wma"), QStringLiteral("*.m4a"), QStringLiteral("*.mid"),
            QStringLiteral("*.midi")};
}

QStringList ListFiles(const QString& folder, const QStringList& patterns)
{
    return QDir(folder).entryList(patterns, QDir::Files, QDir::Name | QDir::IgnoreCase);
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
    const QString gamePath = gamesFolder + QLatin1Char('/') + folder;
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
    content.genreK = ReadGenre(dosbox, kGenreKFile, kDefaultGenreK, codec, problems);
    content.genreE = ReadGenre(dosbox, kGenreEFile, kDefaultGenreE, codec, problems);
    TryStep(problems, [&] { ConvertExtraDat(dosbox, codec, &content.genreK, &content.genreE); });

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

    content.programFiles = ListFiles(gamePath, ProgramFilePatterns());

    if (dosbox.exists()) {
        content.pictures = ListFiles(dosboxPath, PicturePatterns());
        // The game's own icon is no screenshot.
        RemoveNames(content.pictures, {QStringLiteral("icon.jpg"), QStringLiteral("smallicon.jpg")});
        content.media = ListFiles(dosboxPath, MediaPatterns());
        if (dosbox.hasFolder(QStringLiteral("Manual"))) {
            content.manuals = ListFiles(dosbox.path(QStringLiteral("Manual")), {QStringLiteral("*")});
            // Files that Windows leaves behind in folders are no documents.
            RemoveNames(content.manuals, {QStringLiteral("Thumbs.db"), QStringLiteral("desktop.ini")});
        }
    }
    return content;
}
