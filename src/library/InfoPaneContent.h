#pragma once

#include "library/GameFolderFiles.h"
#include "platform/FolderListing.h"
#include "platform/LegacyCodec.h"

#include <QString>
#include <QStringList>

// What the information pane shows of one game, read from its folder in one go, so the
// pane can be cleared and filled whole: it never shows one game's text beside another's.
struct InfoPaneContent {
    QString genreK, genreE;              // from DosBox/GenreK.dat and GenreE.dat
    QString titleK, titleE, description; // from DosBox/info.txt
    QStringList startEntries;            // the non-empty lines of DosBox/autoexec.conf
    QString iconPath;                    // DosBox/icon.jpg; empty = the default icon
    QStringList programFiles;            // *.bat;*.exe;*.com;*.img;*.ima of the game folder
    QString dosboxPath;                  // the game's DosBox folder, where pictures and media are
    QStringList pictures;                // screenshots in DosBox (not the game's icon)
    QStringList media;                   // videos and sounds in DosBox
    QStringList manuals;                 // the documents of DosBox/Manual
    QString manualPath;                  // DosBox/Manual; empty when there is none
    bool folderMissing = false;          // no such game folder: nothing above was read
    bool infoUnreadable = false;         // info.txt is there but could not be read: never save over it
    QStringList problems;                // what could not be read or written
};

// The wildcard patterns of the program list and of the three media lists.
QStringList ProgramFilePatterns();
QStringList PicturePatterns();
QStringList MediaPatterns();
QStringList ManualPatterns();

// Names of the listed files matching any of the patterns (ignoring case), hidden files
// left out, sorted like a file list: by name ignoring case. The folder is listed once by
// the caller and asked as often as it likes.
QStringList ListFiles(const FolderListing& folder, const QStringList& patterns);

// Reads what the pane shows of the game in `gamesFolder`/`folder`; the lists hold file
// names without a path. Showing a game also keeps its genre files in order: a missing
// GenreK.dat / GenreE.dat is written with "기타" / "ETC", and an older Extra.dat is
// turned into both and deleted. Names are found whatever their case (DosBox, dosbox).
// Fills what it can and tells the rest in `problems`; never throws.
InfoPaneContent ReadInfoPane(const QString& gamesFolder, const QString& folder, const LegacyCodec& codec = LegacyCodec());
