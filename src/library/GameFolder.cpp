#include "library/GameFolder.h"

#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "core/NumberReading.h"
#include "library/TitleTags.h"
#include "platform/CaseInsensitiveLookup.h"
#include "platform/FolderListing.h"
#include "settings/SettingsFiles.h"

#include <QDir>
#include <QFile>

namespace {

const QString kDefaultGenreK = QStringLiteral("기타");
const QString kDefaultGenreE = QStringLiteral("ETC");

// Makes a folder inside a listed folder unless it is there in any spelling.
QString EnsureFolder(FolderListing& listing, const QString& name)
{
    if (!listing.hasFolder(name)) {
        if (!QDir(listing.folder()).mkdir(name))
            throw FileSystemError(QStringLiteral("Cannot create %1/%2").arg(listing.folder(), name));
        listing.add(name, true);
    }
    return listing.path(name);
}

// The game's own picture: refused ones are reported and the game gets the default picture.
Picture GamePicture(const FolderListing& dosbox, PixelBudget& budget, QStringList& problems)
{
    Picture picture;
    QString why;
    if (dosbox.hasFile(QStringLiteral("Icon.jpg"))) {
        picture = Picture::load(dosbox.path(QStringLiteral("Icon.jpg")), &why, budget);
        if (picture.isNull())
            problems << QStringLiteral("Icon.jpg cannot be read: %1").arg(why);
    } else if (const QStringList icons = dosbox.filesMatching(QStringLiteral("*.ico")); !icons.isEmpty()) {
        picture = Picture::loadIconOnWhite(dosbox.path(icons.first()), &why, budget);
        if (picture.isNull()) {
            problems << QStringLiteral("%1 cannot be read: %2").arg(icons.first(), why);
        } else {
            picture = picture.rescaled(32, 32, Picture::Filter::Bicubic);
            if (!picture.saveJpeg(dosbox.folder() + QStringLiteral("/Icon.jpg")))
                problems << QStringLiteral("Icon.jpg cannot be written");
        }
    }
    if (!picture.isNull())
        picture = picture.rescaled(32, 32, Picture::Filter::Bicubic);
    if (picture.isNull())
        return Picture::defaultGameIcon();
    return picture;
}

// Reads a one-value genre file, writing the default when there is none.
QString ReadGenre(const FolderListing& dosbox, const QString& name, const QString& fallback, const LegacyCodec& codec,
                  QStringList& problems)
{
    if (!dosbox.hasFile(name)) {
        WriteAnsiFile(fallback + QStringLiteral("\r\n"), dosbox.folder() + QLatin1Char('/') + name, codec);
        return fallback;
    }
    const QString genre = WithoutFieldBreaks(FirstLine(ReadTextFile(dosbox.path(name), codec)));
    if (genre.isEmpty())
        problems << QStringLiteral("%1 is empty").arg(name);
    return genre;
}

void ReadDetails(const FolderListing& dosbox, GameRecord& record, const LegacyCodec& codec, QStringList& problems)
{
    if (!dosbox.hasFile(QStringLiteral("ExtraInfo.txt")))
        return;
    const QStringList lines = SplitLines(ReadTextFile(dosbox.path(QStringLiteral("ExtraInfo.txt")), codec));
    QString* fields[] = {&record.Publisher, &record.Released, &record.Language, &record.Country};
    for (int i = 0; i < 4; ++i)
        *fields[i] = i < lines.size() ? WithoutFieldBreaks(lines[i]) : QString();
    if (lines.size() < 4)
        problems << QStringLiteral("ExtraInfo.txt has %1 of its 4 lines").arg(lines.size());
}

} // namespace

QString DefaultStartEntry(const QString& folderName, const QStringList& entryNames)
{
    QStringList lower;
    for (const QString& name : entryNames)
        lower << name.toLower();
    for (const char* extension : {".bat", ".exe", ".com"}) {
        for (const QString& stem : {QStringLiteral("play"), QStringLiteral("game"), QStringLiteral("start"),
                                    QStringLiteral("go"), folderName}) {
            const QString candidate = stem + QLatin1String(extension);
            if (lower.contains(candidate.toLower()))
                return candidate;
        }
    }
    return {};
}

void SplitTitleLine(const QString& line, const QString& folderName, QString titles[2])
{
    // Cleaned as read, so that a damaged line can never put a separator into the record.
    QStringList parts = line.split(kTitleSeparator);
    for (QString& part : parts)
        part = WithoutFieldBreaks(part);
    if (parts.join(QString()).trimmed().isEmpty())
        parts = QStringList{folderName, folderName};
    titles[0] = WithoutFieldBreaks(parts[0]);
    titles[1] = WithoutFieldBreaks(parts.size() >= 2 ? parts[1] : parts[0]);
}

QString ReadTitleLine(const QString& gameFolder, const LegacyCodec& codec)
{
    const QString info = ResolvePathCaseInsensitive(gameFolder, QStringLiteral("DosBox/info.txt"));
    if (!FileExists(info))
        return GetLastPathPart(gameFolder);
    return FirstLine(ReadTextFile(info, codec));
}

void GenresOfExtraCode(const QString& code, QString* genreK, QString* genreE)
{
    static const struct {
        const char* code;
        const char* korean;
        const char* english;
    } kCodes[] = {
        {"@ACT", "액션/아케이드", "Action/Arcade"}, {"@FGT", "대전/액션", "Fighting/Action"},
        {"@ADV", "어드벤처", "Adventure"},          {"@RPG", "롤플레잉", "RPG"},
        {"@SHT", "슈팅", "Shooter"},                {"@SPT", "스포츠/레이싱", "Sports/Racing"},
        {"@PUZ", "보드/퍼즐", "Board/Puzzle"},      {"@SLG", "시뮬레이션", "Simulation"},
    };
    for (const auto& entry : kCodes) {
        if (code == QLatin1String(entry.code)) {
            *genreK = QString::fromUtf8(entry.korean);
            *genreE = QString::fromUtf8(entry.english);
            return;
        }
    }
    *genreK = kDefaultGenreK;
    *genreE = kDefaultGenreE;
}

bool ExecuterIndexOf(const QString& value, int* index)
{
    const qint64 n = RoundHalfEven(NumericReading(value));
    *index = static_cast<int>(std::clamp<qint64>(n, -32768, 32767));
    return n >= 0 && n < kChoiceCount;
}

Picture PrepareGameFolder(const QString& folderName, GameFolderListing& listing, const GameFolderContext& context,
                          QStringList& problems)
{
    TryStep(problems, [&] {
        listing.dosbox = FolderListing(EnsureFolder(listing.game, QStringLiteral("DosBox")));
        EnsureFolder(listing.dosbox, QStringLiteral("CD"));
        EnsureFolder(listing.dosbox, QStringLiteral("Manual"));
        if (!listing.dosbox.hasFile(QStringLiteral("autoexec.conf"))) {
            const QStringList files = listing.game.filesMatching(QStringLiteral("*"));
            WriteAnsiFile(DefaultStartEntry(folderName, files) + QStringLiteral("\r\n"),
                          listing.dosbox.folder() + QStringLiteral("/autoexec.conf"), context.codec);
        }
    });
    const Picture picture = GamePicture(listing.dosbox, context.pictureBudget ? *context.pictureBudget : GamePictureBudget(),
                                        problems);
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
    TryStep(problems, [&] {
        if (dosbox.hasFile(QStringLiteral("info.txt")))
            titleLine = FirstLine(ReadTextFile(dosbox.path(QStringLiteral("info.txt")), context.codec));
    });
    SplitTitleLine(titleLine, folderName, record.Title);
    TryStep(problems, [&] { ReadDetails(dosbox, record, context.codec, problems); });

    ReadExecuterAndTags(record, listing.game, dosbox, context, problems);

    // Genres, with the older single code file converted once.
    if (!dosbox.exists()) {
        record.GenreK = kDefaultGenreK;
        record.GenreE = kDefaultGenreE;
        return record;
    }
    TryStep(problems, [&] {
        record.GenreK = ReadGenre(dosbox, QStringLiteral("GenreK.dat"), kDefaultGenreK, context.codec, problems);
        record.GenreE = ReadGenre(dosbox, QStringLiteral("GenreE.dat"), kDefaultGenreE, context.codec, problems);
        if (dosbox.hasFile(QStringLiteral("Extra.dat"))) {
            GenresOfExtraCode(FirstLine(ReadTextFile(dosbox.path(QStringLiteral("Extra.dat")), context.codec)),
                              &record.GenreK, &record.GenreE);
            WriteAnsiFile(record.GenreK + QStringLiteral("\r\n"), dosbox.path(QStringLiteral("GenreK.dat")), context.codec);
            WriteAnsiFile(record.GenreE + QStringLiteral("\r\n"), dosbox.path(QStringLiteral("GenreE.dat")), context.codec);
            ForceDeleteFile(dosbox.path(QStringLiteral("Extra.dat")));
        }
    });
    return record;
}

ScannedGame ScanGameFolder(const QString& folderName, const GameFolderContext& context)
{
    ScannedGame scanned;
    GameFolderListing listing{FolderListing(context.gamesFolder + QLatin1Char('/') + folderName), {}};
    if (!listing.game.exists()) {
        scanned.problems << QStringLiteral("The game folder cannot be read");
        scanned.entry.record.Folder = folderName;
        scanned.entry.record.Title[0] = scanned.entry.record.Title[1] = folderName;
        scanned.entry.setIcon(Picture::defaultGameIcon());
        return scanned;
    }
    scanned.entry.setIcon(PrepareGameFolder(folderName, listing, context, scanned.problems));
    scanned.entry.record = ReadGameRecord(folderName, listing, context, scanned.problems);
    return scanned;
}

void ReadExecuterAndTags(GameRecord& record, const FolderListing& game, const FolderListing& dosbox,
                         const GameFolderContext& context, QStringList& problems)
{
    // The executer of the game's own settings, else that of the defaults.
    const bool ownSettings = dosbox.hasFile(QStringLiteral("edit.conf"));
    QString executerValue = context.defaults.value(0, 0);
    if (ownSettings) {
        TryStep(problems, [&] {
            const GameConfig config = ParseGameConfig(ReadTextFile(dosbox.path(QStringLiteral("edit.conf")), context.codec),
                                                      context.defaults, *context.schema);
            if (config.olderVersion)
                problems << QStringLiteral("edit.conf is of an older version");
            for (const QString& line : config.skippedLines)
                problems << QStringLiteral("edit.conf: skipped \"%1\"").arg(line);
            executerValue = config.values.value(0, 0);
        });
    }
    const bool validExecuter = ExecuterIndexOf(executerValue, &record.ExecuterIndex);
    if (!validExecuter)
        problems << QStringLiteral("The executer \"%1\" is no known choice").arg(executerValue);

    TitleTagFacts facts;
    facts.hasCdSettings = dosbox.hasFile(QStringLiteral("CD.conf"));
    facts.hasOwnSettings = ownSettings;
    facts.executerName = validExecuter ? context.schema->choice(0, 0, record.ExecuterIndex) : QString();
    facts.packed = game.hasFile(QStringLiteral("Store.7z"));
    for (QString& title : record.Title)
        title = AppendTitleTags(title, facts, *context.texts);
}

QString InfoTxtText(const QString& koreanTitle, const QString& englishTitle, const QString& description)
{
    // A title pasted with a line break would end the title line early and lose the rest.
    QString text = WithoutFieldBreaks(koreanTitle) + kTitleSeparator + WithoutFieldBreaks(englishTitle)
                   + QStringLiteral("\r\n");
    if (!description.isEmpty()) {
        QString body = description;
        body.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        body.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        text += body + QStringLiteral("\r\n");
    }
    return text;
}

void SaveInfoTxt(const QString& gameFolder, const QString& koreanTitle, const QString& englishTitle,
                 const QString& description, const LegacyCodec& codec)
{
    WriteAnsiFile(InfoTxtText(koreanTitle, englishTitle, description),
                  ResolvePathCaseInsensitive(gameFolder, QStringLiteral("DosBox/info.txt")), codec);
}

void SaveAutoexecConf(const QString& gameFolder, const QStringList& entries, const LegacyCodec& codec)
{
    QString text;
    for (const QString& entry : entries) {
        if (!entry.isEmpty())
            text += entry + QStringLiteral("\r\n");
    }
    WriteAnsiFile(text, ResolvePathCaseInsensitive(gameFolder, QStringLiteral("DosBox/autoexec.conf")), codec);
}
