/*
 * Reads a game folder from disk into an InfoPaneContent for the info pane: genres, icon path,
 * titles and description, start entries, and the lists of program, picture, media and manual
 * files. ReadInfoPane first checks the folder name and that the folder exists, makes the DosBox
 * subfolder again if it is missing, then reads each part from it. It uses ReadGenre for the genre
 * files, SplitInfoTxt for info.txt, and ListFiles with the pattern lists for the file lists. Steps
 * that can fail run through TryStep against content.problems, so each problem is kept as text in
 * the returned content.
 */
#include "ui/InfoPaneContent.h"

#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "library/GameFolder.h"
#include "library/GameRecord.h"
#include "platform/FolderListing.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kDefaultGenreK = QStringLiteral("기타");
const QString kDefaultGenreE = QStringLiteral("ETC");

// Blanks only at both ends, as the title box trims them; tabs belong to the title.
QString TrimBlanks(const QString& text)
{
    // Only spaces are stripped, from both ends. For example, " \tAbc  " makes start skip one space
    // and stop at the tab, and end step back over two spaces, giving "\tAbc".
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text[start] == QLatin1Char(' '))
        ++start;
    while (end > start && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.mid(start, end - start);
}


// The match ignores case, so "ICON.JPG" is removed by the entry "icon.jpg".
void RemoveNames(QStringList& names, const QStringList& unwanted)
{
    names.removeIf([&](const QString& name) { return unwanted.contains(name, Qt::CaseInsensitive); });
}

// A genre file's value; a missing file is written with the default.
QString ReadGenre(const FolderListing& dosbox, const QString& name, const QString& fallback, const LegacyCodec& codec,
                  QStringList& problems)
{
    // A missing file is created holding the fallback and a CRLF. The fallback is returned even if
    // that write fails, because the failure only lands in problems.
    if (!dosbox.hasFile(name)) {
        TryStep(problems, [&] { WriteAnsiFile(fallback + QStringLiteral("\r\n"), dosbox.path(name), codec); });
        return fallback;
    }
    QString genre;
    // An existing file gives its first line. An empty first line is reported as a problem but
    // still returned empty rather than replaced by the fallback.
    TryStep(problems, [&] {
        genre = FirstLine(ReadTextFile(dosbox.path(name), codec));
        if (genre.isEmpty())
            problems << QStringLiteral("%1 is empty").arg(dosbox.path(name));
    });
    return genre;
}

} // namespace

// Applied to the game folder itself, not DosBox, to fill the program list.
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

// Lists plain files only, sorted by name without regard to case. A folder that does not exist
// gives an empty list.
QStringList ListFiles(const QString& folder, const QStringList& patterns)
{
    return QDir(folder).entryList(patterns, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

void SplitInfoTxt(const QString& text, QString* titleK, QString* titleE, QString* description)
{
    titleK->clear();
    titleE->clear();
    description->clear();
    const QStringList lines = SplitLines(text);
    if (lines.isEmpty())
        return;
    const QString& titleLine = lines.first();
    // A line of nothing but spaces counts as no title, but a tab makes it a title.
    if (!QString(titleLine).remove(QLatin1Char(' ')).isEmpty()) {
        // The title boxes never show a character that saving would have to drop.
        const QStringList pieces = titleLine.split(kTitleSeparator);
        // With the separator present, only the first two pieces are used and they are not trimmed.
        // For example, "A<sep>B<sep>C" gives titleK "A" and titleE "B". Without it, the whole
        // trimmed line becomes the Korean title.
        if (pieces.size() >= 2) {
            *titleK = WithoutFieldBreaks(pieces[0]);
            *titleE = WithoutFieldBreaks(pieces[1]);
        } else {
            *titleK = TrimBlanks(WithoutFieldBreaks(pieces[0]));
        }
    }
    *description = lines.mid(1).join(QStringLiteral("\r\n"));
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
    // A failed mkdir is only recorded. The DosBox listing may then not exist, which the check
    // before the file lists guards against.
    if (!game.hasFolder(QStringLiteral("DosBox"))) {
        dosboxPath = gamePath + QStringLiteral("/DosBox");
        if (!QDir(gamePath).mkdir(QStringLiteral("DosBox")))
            problems << QStringLiteral("Cannot create %1").arg(dosboxPath);
    }
    const FolderListing dosbox(dosboxPath);

    // Genres, with an older Extra.dat turned into the two genre files once.
    content.genreK = ReadGenre(dosbox, QStringLiteral("GenreK.dat"), kDefaultGenreK, codec, problems);
    content.genreE = ReadGenre(dosbox, QStringLiteral("GenreE.dat"), kDefaultGenreE, codec, problems);
    // This runs after both genre files are read or written, so Extra.dat's genres replace them,
    // including freshly written defaults. The file is deleted afterwards, so the conversion
    // happens once.
    if (dosbox.hasFile(QStringLiteral("Extra.dat"))) {
        TryStep(problems, [&] {
            const QString extra = dosbox.path(QStringLiteral("Extra.dat"));
            GenresOfExtraCode(FirstLine(ReadTextFile(extra, codec)), &content.genreK, &content.genreE);
            WriteAnsiFile(content.genreK + QStringLiteral("\r\n"), dosbox.path(QStringLiteral("GenreK.dat")), codec);
            WriteAnsiFile(content.genreE + QStringLiteral("\r\n"), dosbox.path(QStringLiteral("GenreE.dat")), codec);
            ForceDeleteFile(extra);
        });
    }

    if (dosbox.hasFile(QStringLiteral("icon.jpg")))
        content.iconPath = dosbox.path(QStringLiteral("icon.jpg"));

    if (dosbox.hasFile(QStringLiteral("info.txt"))) {
        const qsizetype before = problems.size();
        TryStep(problems, [&] {
            SplitInfoTxt(ReadTextFile(dosbox.path(QStringLiteral("info.txt")), codec), &content.titleK, &content.titleE,
                         &content.description);
        });
        // The title and description count as unreadable exactly when the info.txt step added to
        // problems.
        content.infoUnreadable = problems.size() > before;
    }

    if (dosbox.hasFile(QStringLiteral("autoexec.conf"))) {
        TryStep(problems, [&] {
            const QStringList lines = SplitLines(ReadTextFile(dosbox.path(QStringLiteral("autoexec.conf")), codec));
            for (const QString& line : lines) {
                // Empty lines are dropped; the rest keep their file order.
                if (!line.isEmpty())
                    content.startEntries << line;
            }
        });
    }

    content.programFiles = ListFiles(gamePath, ProgramFilePatterns());

    // Skipped when DosBox could not be made, leaving the three lists empty.
    if (dosbox.exists()) {
        content.pictures = ListFiles(dosboxPath, PicturePatterns());
        // The game's own icon is no screenshot.
        RemoveNames(content.pictures, {QStringLiteral("icon.jpg"), QStringLiteral("smallicon.jpg")});
        content.media = ListFiles(dosboxPath, MediaPatterns());
        if (dosbox.hasFolder(QStringLiteral("Manual"))) {
            // The pattern "*" with plain files takes every file directly in Manual, with no
            // subfolders.
            content.manuals = ListFiles(dosbox.path(QStringLiteral("Manual")), {QStringLiteral("*")});
            // Files that Windows leaves behind in folders are no documents.
            RemoveNames(content.manuals, {QStringLiteral("Thumbs.db"), QStringLiteral("desktop.ini")});
        }
    }
    return content;
}
