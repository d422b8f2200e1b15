/*
 * Reads one game folder into a library entry. ScanGameFolder checks that the folder exists and
 * calls PrepareGameFolder, which creates the DosBox, CD and Manual folders, writes a default
 * autoexec.conf and picks the icon. It then converts an older edit.conf and calls ReadGameRecord
 * for the titles, details, executer, tags and genres. The game and DosBox folders are each listed
 * once in a GameFolderListing; PrepareGameFolder fills `listing.dosbox`, so it must run before
 * ReadGameRecord. Most file steps run inside TryStepTold, which gets the problem list and the
 * report language, so one damaged file does not stop the others.
 */
#include "library/GameFolder.h"

#include "core/BuiltInTexts.h"
#include "core/FileErrorText.h"
#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "core/GameFolderPath.h"
#include "core/NumberReading.h"
#include "core/UiTextLoader.h"
#include "library/GameFolderFiles.h"
#include "library/IconToPicture.h"
#include "library/TitleTags.h"
#include "platform/CaseInsensitiveLookup.h"
#include "platform/FolderListing.h"
#include "settings/OptionRefs.h"
#include "settings/LegacyConversion.h"
#include "settings/SettingsFiles.h"

#include <QDir>
#include <QFile>

namespace {

// The scan reports in the edition's language.
bool KoreanReport(const GameFolderContext& context)
{
    // A null text table reports in English.
    return context.texts && IsKoreanMode(*context.texts);
}

QString Said(const GameFolderContext& context, BuiltIn text)
{
    return BuiltInText(text, KoreanReport(context));
}

// Makes a folder inside a listed folder unless it is there in any spelling. A failure is
// the file error MakeFolder: the scan's report tells it in the edition's language.
QString EnsureFolder(FolderListing& listing, const QString& name)
{
    // hasFolder accepts the name in any letter case, so an existing "dosbox" is reused rather than
    // doubled.
    if (!listing.hasFolder(name)) {
        if (!QDir(listing.folder()).mkdir(name))
            throw FileSystemError(FileAction::MakeFolder,
                                  QDir::toNativeSeparators(listing.folder() + QLatin1Char('/') + name));
        // Recorded in the listing so that path() below and later checks find the new folder
        // without listing the folder again.
        listing.add(name, true);
    }
    return listing.path(name);
}

// The game's own picture: refused ones are reported and the game gets the default picture.
Picture GamePicture(const FolderListing& dosbox, PixelBudget& budget, QStringList& problems,
                    const GameFolderContext& context)
{
    Picture picture;
    PictureRefusal why;
    const bool korean = KoreanReport(context);
    // An existing Icon.jpg wins over any .ico file, and only the first .ico match is tried.
    if (dosbox.hasFile(QStringLiteral("Icon.jpg"))) {
        picture = Picture::load(dosbox.path(QStringLiteral("Icon.jpg")), why, budget);
        // A refused Icon.jpg is reported and the picture stays null, so the default icon is
        // returned below.
        if (picture.isNull())
            problems << Said(context, BuiltIn::PictureNotRead).arg(QStringLiteral("Icon.jpg"), why.told(korean));
        else
            picture = picture.rescaled(32, 32, Picture::Filter::Bicubic);
    } else if (const QStringList icons = dosbox.filesMatching(QStringLiteral("*.ico")); !icons.isEmpty()) {
        // The image nearest 32 x 32, wherever the file lists it.
        picture = IconToPicture(dosbox.path(icons.first()), 0, true, why, budget);
        if (picture.isNull()) {
            problems << Said(context, BuiltIn::PictureNotRead).arg(icons.first(), why.told(korean));
        } else {
            picture = picture.rescaled(32, 32, Picture::Filter::Bicubic);
            // The converted icon is saved as Icon.jpg so later scans take the first branch; if the
            // save fails it is only reported and the picture is still used.
            if (!picture.saveJpeg(dosbox.folder() + QStringLiteral("/Icon.jpg")))
                problems << Said(context, BuiltIn::IconNotWritten).arg(QStringLiteral("Icon.jpg"));
        }
    }
    // Reached with a null picture when the folder has no icon file or the one found could not be
    // read.
    if (picture.isNull())
        return Picture::defaultGameIcon();
    return picture;
}

} // namespace

QString DefaultStartEntry(const QString& folderName, const QStringList& entryNames)
{
    // Compared in lower case, so "GO.EXE" in the folder matches the candidate "go.exe".
    QStringList lower;
    for (const QString& name : entryNames)
        lower << name.toLower();
    // Extensions form the outer loop, so any .bat beats any .exe. For example, with {"start.exe",
    // "Game.BAT"} the result is "game.bat", spelled as tested.
    for (const char* extension : {".bat", ".exe", ".com"}) {
        for (const QString& stem :
             {QStringLiteral("play"), QStringLiteral("game"), QStringLiteral("start"), QStringLiteral("go"), folderName}) {
            // The folder name keeps its own spelling in the returned candidate.
            const QString candidate = stem + QLatin1String(extension);
            if (lower.contains(candidate.toLower()))
                return candidate;
        }
    }
    return {};
}

bool ExecuterIndexOf(const QString& value, int* index)
{
    // Rounds half to even: "2.5" gives 2 and "3.5" gives 4.
    const qint64 n = RoundHalfEven(NumericReading(value));
    *index = static_cast<int>(std::clamp<qint64>(n, -32768, 32767));
    // The clamped index is stored even when false is returned, so callers always get a value
    // within int range.
    return n >= 0 && n < kChoiceCount;
}

Picture PrepareGameFolder(const QString& folderName, GameFolderListing& listing, const GameFolderContext& context,
                          QStringList& problems)
{
    // All folder steps share one TryStepTold. If creating DosBox fails, the CD and Manual folders
    // and autoexec.conf are skipped and `listing.dosbox` stays unfilled.
    TryStepTold(problems, KoreanReport(context), [&] {
        listing.dosbox = FolderListing(EnsureFolder(listing.game, QStringLiteral("DosBox")));
        EnsureFolder(listing.dosbox, QStringLiteral("CD"));
        EnsureFolder(listing.dosbox, QStringLiteral("Manual"));
        // An existing autoexec.conf is never overwritten. Without a start entry, the new file
        // holds only CR LF.
        if (!listing.dosbox.hasFile(QStringLiteral("autoexec.conf"))) {
            const QStringList files = listing.game.filesMatching(QStringLiteral("*"));
            WriteAnsiFile(DefaultStartEntry(folderName, files) + QStringLiteral("\r\n"),
                          listing.dosbox.folder() + QStringLiteral("/autoexec.conf"), context.codec);
        }
    });
    // A context without its own budget uses GamePictureBudget().
    const Picture picture =
        GamePicture(listing.dosbox, context.pictureBudget ? *context.pictureBudget : GamePictureBudget(), problems, context);
    // smallicon.jpg is removed on every scan, and a failed removal is ignored.
    if (listing.dosbox.hasFile(QStringLiteral("smallicon.jpg")))
        QFile::remove(listing.dosbox.path(QStringLiteral("smallicon.jpg")));
    return picture;
}

GameRecord ReadGameRecord(const QString& folderName, const GameFolderListing& listing, const GameFolderContext& context,
                          QStringList& problems)
{
    GameRecord record;
    record.Folder = folderName;
    const FolderListing& dosbox = listing.dosbox;

    // Titles and details.
    QString titleLine = folderName;
    TryStepTold(problems, KoreanReport(context), [&] {
        if (dosbox.hasFile(QStringLiteral("info.txt")))
            titleLine = FirstLine(ReadTextFile(dosbox.path(QStringLiteral("info.txt")), context.codec));
    });
    SplitTitleLine(titleLine, folderName, record.Title);
    TryStepTold(problems, KoreanReport(context),
                [&] { ReadExtraInfo(dosbox, record, context.codec, problems, KoreanReport(context)); });

    ReadExecuterAndTags(record, listing.game, dosbox, context, problems);

    // Genres, with the older single code file converted once.
    if (!dosbox.exists()) {
        record.GenreK = kDefaultGenreK;
        record.GenreE = kDefaultGenreE;
        return record;
    }
    ReadGenreFiles(dosbox, context.codec, &record.GenreK, &record.GenreE, problems, KoreanReport(context));
    // Cleaned as read, like the titles: a damaged file never puts a separator into the record.
    record.GenreK = WithoutFieldBreaks(record.GenreK);
    record.GenreE = WithoutFieldBreaks(record.GenreE);
    return record;
}

ScannedGame ScanGameFolder(const QString& folderName, const GameFolderContext& context)
{
    ScannedGame scanned;
    // The DosBox listing stays empty until PrepareGameFolder fills it.
    GameFolderListing listing{FolderListing(GameFolderPath(context.gamesFolder, folderName)), {}};
    // An unreadable folder still yields an entry, with the folder name as both titles and the
    // default icon, and nothing in it is touched.
    if (!listing.game.exists()) {
        scanned.problems << Said(context, BuiltIn::GameFolderUnreadable);
        scanned.entry.record.Folder = folderName;
        scanned.entry.record.Title[0] = scanned.entry.record.Title[1] = folderName;
        scanned.entry.setIcon(Picture::defaultGameIcon());
        return scanned;
    }
    scanned.entry.setIcon(PrepareGameFolder(folderName, listing, context, scanned.problems));
    // An older edit.conf is rewritten once, before anything reads it; one that cannot be
    // converted is listed for the user after the scan.
    if (listing.dosbox.hasFile(QStringLiteral("edit.conf"))) {
        // The conversion runs before ReadGameRecord because ReadExecuterAndTags parses edit.conf.
        // If the step throws, convertFailed stays false.
        TryStepTold(scanned.problems, KoreanReport(context), [&] {
            scanned.convertFailed = ConvertGameConfig(listing.dosbox.path(QStringLiteral("edit.conf")), context.defaults,
                                                      *context.schema, context.codec)
                                    == GameConversion::Failed;
        });
    }
    // Replaces the whole record; the icon was set separately above.
    scanned.entry.record = ReadGameRecord(folderName, listing, context, scanned.problems);
    return scanned;
}

void ReadExecuterAndTags(GameRecord& record, const FolderListing& game, const FolderListing& dosbox,
                         const GameFolderContext& context, QStringList& problems)
{
    // The executer of the game's own settings, else that of the defaults.
    const bool ownSettings = dosbox.hasFile(QStringLiteral("edit.conf"));
    // Starts from the defaults' value, so a failed parse of edit.conf leaves the defaults'
    // executer.
    QString executerValue = OptionValue(context.defaults, kExecuter);
    if (ownSettings) {
        TryStepTold(problems, KoreanReport(context), [&] {
            const GameConfig config = ParseGameConfig(ReadTextFile(dosbox.path(QStringLiteral("edit.conf")), context.codec),
                                                      context.defaults, *context.schema);
            // A file still of another version is one the conversion failed on: the scan
            // lists it with those (ScannedGame::convertFailed), not as a problem here.
            for (const QString& line : config.droppedLines)
                problems << Said(context, BuiltIn::EditConfLineSkipped).arg(line);
            executerValue = OptionValue(config.values, kExecuter);
        });
    }
    // An unknown value is reported, but the clamped index is still kept in the record.
    const bool validExecuter = ExecuterIndexOf(executerValue, &record.ExecuterIndex);
    if (!validExecuter)
        problems << Said(context, BuiltIn::ExecuterNotKnown).arg(executerValue);

    TitleTagFacts& facts = record.Tags;
    facts.hasCdSettings = dosbox.hasFile(QStringLiteral("CD.conf"));
    facts.hasOwnSettings = ownSettings;
    // Only a game's own valid executer gives a tag; the defaults' executer gives 0.
    facts.executerTag = ownSettings && validExecuter
                            ? ExecuterTagText(context.schema->choice(kExecuter.tab, kExecuter.row, record.ExecuterIndex))
                            : 0;
    // Store.7z is looked for in the game folder itself, not in DosBox.
    facts.packed = game.hasFile(QStringLiteral("Store.7z"));
    record.TitlesTagged = false;
}

// Empty entries are skipped, so a list of only empty entries writes an empty file. The path is
// resolved in any letter case, so an existing file keeps its spelling.
void SaveAutoexecConf(const QString& gameFolder, const QStringList& entries, const LegacyCodec& codec)
{
    QString text;
    for (const QString& entry : entries) {
        if (!entry.isEmpty())
            text += entry + QStringLiteral("\r\n");
    }
    WriteAnsiFile(text, ResolvePathCaseInsensitive(gameFolder, QStringLiteral("DosBox/autoexec.conf")), codec);
}
