#pragma once

#include "library/GameRecord.h"
#include "platform/FolderListing.h"
#include "platform/LegacyCodec.h"

#include <QString>
#include <QStringList>

// The small text files a game keeps in its DosBox folder, read and written here only: the
// scan and the information pane both go through these. All "ANSI" text (the codec's
// reading rule), lines ended by CR LF. Failures are thrown as FileSystemError unless a
// function says otherwise; what a failure means is the caller's to say.

// info.txt: a titles line (Korean, the character 3, English), then the description.

// The titles of an info.txt title line, without line ends and the characters 1-3; the
// folder name when the line is missing or blank. This is how the library reads them.
void SplitTitleLine(const QString& line, const QString& folderName, QString titles[2]);
// The first line of DosBox/info.txt (any letter case); the folder's name when there is no
// such file.
QString ReadTitleLine(const QString& gameFolder, const LegacyCodec& codec);

// The titles and description of an info.txt text as the information pane edits them:
// line 1 holds the Korean and English title split by the character 3 (kept as they are but
// for a stray CR and the characters 1 and 2, which no title holds), or one title (trimmed
// of blanks, the English one then empty), or only blanks (both empty); the lines after it,
// joined by CR LF, are the description.
void SplitInfoTxt(const QString& text, QString* titleK, QString* titleE, QString* description);

// info.txt: titles line (the titles without line ends and the characters 1-3), then the
// description; each ended by CR LF.
QString InfoTxtText(const QString& koreanTitle, const QString& englishTitle, const QString& description);
void SaveInfoTxt(const QString& gameFolder, const QString& koreanTitle, const QString& englishTitle,
                 const QString& description, const LegacyCodec& codec = LegacyCodec());

// GenreK.dat / GenreE.dat: one value each; "기타" / "ETC" when a game has none.
inline const QString kDefaultGenreK = QStringLiteral("기타");
inline const QString kDefaultGenreE = QStringLiteral("ETC");
inline const QString kGenreKFile = QStringLiteral("GenreK.dat");
inline const QString kGenreEFile = QStringLiteral("GenreE.dat");

// The genre a genre file holds: its first line as it stands.
QString ReadGenreFile(const QString& path, const LegacyCodec& codec);
void WriteGenreFile(const QString& path, const QString& genre, const LegacyCodec& codec);

// Extra.dat, the older single genre file: a code line such as "@SHT".

// Korean and English genre of an older Extra.dat code line.
void GenresOfExtraCode(const QString& code, QString* genreK, QString* genreE);
// When the DosBox folder holds Extra.dat: its genres go into both genre files and into
// `genreK` / `genreE`, and Extra.dat is deleted. Nothing happens without one.
void ConvertExtraDat(const FolderListing& dosbox, const LegacyCodec& codec, QString* genreK, QString* genreE);

// The genres of a game's DosBox folder, as the scan and the information pane read them: a
// missing genre file is written with its default ("기타" / "ETC") and read as that, an
// empty one is told; then an older Extra.dat replaces both (ConvertExtraDat). Each step
// that fails is told in `problems` (in Korean when `korean`) and the others are still
// taken; never throws.
void ReadGenreFiles(const FolderListing& dosbox, const LegacyCodec& codec, QString* genreK, QString* genreE,
                    QStringList& problems, bool korean);

// ExtraInfo.txt: publisher, release, language and country, one line each. Fills the
// record's four fields when the DosBox folder holds the file (a missing line is empty and
// told in `problems`, in Korean when `korean`).
void ReadExtraInfo(const FolderListing& dosbox, GameRecord& record, const LegacyCodec& codec, QStringList& problems,
                   bool korean);
