#pragma once

#include "core/UiTextTable.h"
#include "platform/LegacyCodec.h"

#include <QString>
#include <QStringList>

// What a game's DOSBox run mounts as CD: nothing, the game folder itself, or the images in
// the game's DosBox/CD folder. Kept per game in DosBox/CD.conf (two lines: mount-all
// switch, source mode); a game without that file has no CD.
struct CdSettings {
    bool useImages = false;      // chkCD: the game mounts a CD at all
    bool mountAllAtOnce = false; // chkMountCD: one drive per image instead of one for all
    int mode = 0;                // gCdMode: 0 the game folder as CD drive, 1 the images
    QStringList images;          // mode 1: the image names, in list order; empty in mode 0

    bool operator==(const CdSettings&) const = default;
};

// <game>/DosBox/CD and <game>/DosBox/CD.conf as spelled on disk (canonical when missing).
QString CdImageFolder(const QString& gameFolderPath);
QString CdConfPath(const QString& gameFolderPath);

// The names of the "*.iso" and then the "*.cue" files of <game>/DosBox/CD (letter case
// ignored), in the list's alphabetical order (ignoring case, as the list box sorts them).
// Empty when there is no such folder.
QStringList ListCdImages(const QString& gameFolderPath);

// The game's own CD state. A missing CD.conf means no CD, whatever was shown before; a
// file that exists turns the CD on even when its lines are short or not numbers (those
// read as 0). Never throws: an unreadable file counts as an empty one.
CdSettings LoadCdConf(const QString& gameFolderPath, const LegacyCodec& codec = LegacyCodec());

// The text of CD.conf: the mount-all switch and the mode, "0" or "1", each ended by CR LF.
QString CdConfText(const CdSettings& settings);

enum class CdConfSave {
    Written,   // CD.conf holds the settings
    Deleted,   // the CD is off and its CD.conf was removed
    Unchanged, // nothing to do: off without a file, or image mode without images
};

// Writes (atomically) or deletes the game's CD.conf. Image mode without any image writes
// nothing, so an existing file keeps its state. Throws FileSystemError when the file
// cannot be written or deleted.
CdConfSave SaveCdConf(const QString& gameFolderPath, const CdSettings& settings, const LegacyCodec& codec = LegacyCodec());

// The switch turned on: the game's images with mount-all off; image mode when there are
// images, else the game folder.
CdSettings CdSwitchedOn(const QString& gameFolderPath);

// The CD source chosen from the menu: 0 the game folder, any other the game's images
// (possibly none). The switches stay as they are.
CdSettings WithCdSource(CdSettings settings, int source, const QString& gameFolderPath);

// Image mode with no image to mount: the CD is on, its source is the images, and the
// game's DosBox/CD folder holds none.
bool LacksCdImages(const CdSettings& settings);

// What was about to happen when the images turned out missing.
enum class CdImageNeed { Save, Start };
// Tells the user there is no CD image (and where to put them, UI text 85): a save keeps
// the file as it was, a start goes on without a CD.
QString NoCdImageText(const UiTextTable& texts, CdImageNeed need);

// The line that stands in the CD list when the game folder is the CD drive (UI text 172).
QString CdFolderLine(const UiTextTable& texts, const QString& folderName);

// What the CD list shows: nothing while the CD is off, the game-folder line in mode 0,
// else the image names.
QStringList CdListEntries(const CdSettings& settings, const QString& gameFolderPath, const UiTextTable& texts);
