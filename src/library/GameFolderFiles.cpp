/*
 * Reads and writes the small text files of a game's DosBox folder (info.txt, GenreK.dat,
 * GenreE.dat, Extra.dat, ExtraInfo.txt) through the legacy codec. Titles and fields pass through
 * WithoutFieldBreaks, so line ends and separator characters never reach the record or a titles
 * line. The genre reading runs in a fixed order: each missing genre file is written with its
 * default, then an Extra.dat overrides both values and is deleted, each step in its own
 * TryStepTold. Functions without a problem list let their file errors propagate.
 */
#include "library/GameFolderFiles.h"

#include "core/BuiltInTexts.h"
#include "core/FileErrorText.h"
#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "platform/CaseInsensitiveLookup.h"

namespace {

// Blanks only at both ends, as the title box trims them; tabs belong to the title.
QString TrimBlanks(const QString& text)
{
    // Only the space character is trimmed: "  Doom\t " becomes "Doom\t".
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text[start] == QLatin1Char(' '))
        ++start;
    while (end > start && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.mid(start, end - start);
}

// A genre file's value; a missing file is written with the default.
QString ReadGenreOrDefault(const FolderListing& dosbox, const QString& name, const QString& fallback,
                           const LegacyCodec& codec, QStringList& problems, bool korean)
{
    if (!dosbox.hasFile(name)) {
        // The default is returned even when writing the file fails; the failure is only reported.
        TryStepTold(problems, korean, [&] { WriteGenreFile(dosbox.path(name), fallback, codec); });
        return fallback;
    }
    QString genre;
    TryStepTold(problems, korean, [&] {
        // If the read throws, the genre stays empty and only the failure is reported. An empty
        // value is reported only after a successful read.
        genre = ReadGenreFile(dosbox.path(name), codec);
        if (genre.isEmpty())
            problems << BuiltInText(BuiltIn::GameFileEmpty, korean).arg(name);
    });
    return genre;
}

} // namespace

void SplitTitleLine(const QString& line, const QString& folderName, QString titles[2])
{
    // Cleaned as read, so that a damaged line can never put a separator into the record.
    QStringList parts = line.split(kTitleSeparator);
    for (QString& part : parts)
        part = WithoutFieldBreaks(part);
    // An empty or blank line still splits into one blank part, so both titles fall back to the
    // folder name.
    if (parts.join(QString()).trimmed().isEmpty())
        parts = QStringList{folderName, folderName};
    titles[0] = WithoutFieldBreaks(parts[0]);
    titles[1] = WithoutFieldBreaks(parts.size() >= 2 ? parts[1] : parts[0]);
}

QString ReadTitleLine(const QString& gameFolder, const LegacyCodec& codec)
{
    const QString info = ResolvePathCaseInsensitive(gameFolder, QStringLiteral("DosBox/info.txt"));
    // Read failures of an existing file are thrown to the caller.
    if (!FileExists(info))
        return GetLastPathPart(gameFolder);
    return FirstLine(ReadTextFile(info, codec));
}

void SplitInfoTxt(const QString& text, QString* titleK, QString* titleE, QString* description)
{
    // Cleared first, so an empty text leaves all three empty.
    titleK->clear();
    titleE->clear();
    description->clear();
    const QStringList lines = SplitLines(text);
    if (lines.isEmpty())
        return;
    const QString& titleLine = lines.first();
    // A line of only spaces leaves both titles empty; a tab counts as content.
    if (!QString(titleLine).remove(QLatin1Char(' ')).isEmpty()) {
        // The title boxes never show a character that saving would have to drop.
        const QStringList pieces = titleLine.split(kTitleSeparator);
        // With a separator, both titles keep their blanks. A single title is trimmed and the
        // English one stays empty.
        if (pieces.size() >= 2) {
            *titleK = WithoutFieldBreaks(pieces[0]);
            *titleE = WithoutFieldBreaks(pieces[1]);
        } else {
            *titleK = TrimBlanks(WithoutFieldBreaks(pieces[0]));
        }
    }
    *description = lines.mid(1).join(QStringLiteral("\r\n"));
}

QString InfoTxtText(const QString& koreanTitle, const QString& englishTitle, const QString& description)
{
    // A title pasted with a line break would end the title line early and lose the rest.
    QString text =
        WithoutFieldBreaks(koreanTitle) + kTitleSeparator + WithoutFieldBreaks(englishTitle) + QStringLiteral("\r\n");
    // An empty description writes only the titles line.
    if (!description.isEmpty()) {
        QString body = description;
        // CR LF is folded to LF first, so the next step does not double it: "a\r\nb\nc" becomes
        // "a\r\nb\r\nc". A lone CR is left as it is.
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

QString ReadGenreFile(const QString& path, const LegacyCodec& codec)
{
    // No trimming, so a value with trailing blanks keeps them.
    return FirstLine(ReadTextFile(path, codec));
}

void WriteGenreFile(const QString& path, const QString& genre, const LegacyCodec& codec)
{
    WriteAnsiFile(genre + QStringLiteral("\r\n"), path, codec);
}

void GenresOfExtraCode(const QString& code, QString* genreK, QString* genreE)
{
    static const struct {
        const char* code;
        const char* korean;
        const char* english;
    } kCodes[] = {
        {"@ACT", "액션/아케이드", "Action/Arcade"},
        {"@FGT", "대전/액션", "Fighting/Action"},
        {"@ADV", "어드벤처", "Adventure"},
        {"@RPG", "롤플레잉", "RPG"},
        {"@SHT", "슈팅", "Shooter"},
        {"@SPT", "스포츠/레이싱", "Sports/Racing"},
        {"@PUZ", "보드/퍼즐", "Board/Puzzle"},
        {"@SLG", "시뮬레이션", "Simulation"},
    };
    for (const auto& entry : kCodes) {
        // The whole line must match exactly, so "@sht" or "@SHT " gets the defaults.
        if (code == QLatin1String(entry.code)) {
            *genreK = QString::fromUtf8(entry.korean);
            *genreE = QString::fromUtf8(entry.english);
            return;
        }
    }
    *genreK = kDefaultGenreK;
    *genreE = kDefaultGenreE;
}

void ConvertExtraDat(const FolderListing& dosbox, const LegacyCodec& codec, QString* genreK, QString* genreE)
{
    if (!dosbox.hasFile(QStringLiteral("Extra.dat")))
        return;
    const QString extra = dosbox.path(QStringLiteral("Extra.dat"));
    // If the read throws, the genres passed in are left untouched.
    GenresOfExtraCode(FirstLine(ReadTextFile(extra, codec)), genreK, genreE);
    // Extra.dat is deleted only after both genre files are written, so a failed write leaves it
    // for the next read to convert again.
    WriteGenreFile(dosbox.path(kGenreKFile), *genreK, codec);
    WriteGenreFile(dosbox.path(kGenreEFile), *genreE, codec);
    ForceDeleteFile(extra);
}

void ReadGenreFiles(const FolderListing& dosbox, const LegacyCodec& codec, QString* genreK, QString* genreE,
                    QStringList& problems, bool korean)
{
    *genreK = ReadGenreOrDefault(dosbox, kGenreKFile, kDefaultGenreK, codec, problems, korean);
    *genreE = ReadGenreOrDefault(dosbox, kGenreEFile, kDefaultGenreE, codec, problems, korean);
    // Runs last, so an Extra.dat overrides the genre files just read or written.
    TryStepTold(problems, korean, [&] { ConvertExtraDat(dosbox, codec, genreK, genreE); });
}

void ReadExtraInfo(const FolderListing& dosbox, GameRecord& record, const LegacyCodec& codec, QStringList& problems,
                   bool korean)
{
    if (!dosbox.hasFile(QStringLiteral("ExtraInfo.txt")))
        return;
    const QStringList lines = SplitLines(ReadTextFile(dosbox.path(QStringLiteral("ExtraInfo.txt")), codec));
    QString* fields[] = {&record.Publisher, &record.Released, &record.Language, &record.Country};
    // Missing lines give empty fields, and lines past the fourth are ignored.
    for (int i = 0; i < 4; ++i)
        *fields[i] = i < lines.size() ? WithoutFieldBreaks(lines[i]) : QString();
    // For example, two lines leave Language and Country empty and report the count 2.
    if (lines.size() < 4)
        problems << BuiltInText(BuiltIn::ExtraInfoShort, korean).arg(lines.size());
}
