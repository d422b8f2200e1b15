/*
 * Maps a game's CD setup between its DosBox/CD.conf file and a CdSettings value, and builds what
 * the CD list and its warnings show. LoadCdConf reads the file's presence as the on switch and its
 * two lines as the mount-all switch and the mode. It fills the image names from ListCdImages only
 * in image mode. CdConfText and SaveCdConf go the other way, deleting the file when the CD is off.
 * CdSwitchedOn and WithCdSource reread the image folder on each change, and LacksCdImages is the
 * shared test that lets a save skip writing and a start warn through NoCdImageText.
 */
#include "settings/CdSettings.h"

#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "core/BuiltInTexts.h"
#include "core/UiTextIds.h"
#include "core/UiTextLoader.h"
#include "core/NumberReading.h"
#include "platform/CaseInsensitiveLookup.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

// A line of CD.conf as a switch value: its number rounded, anything else 0.
int SwitchValue(const QString& line)
{
    // Rounds half to even before testing, so "0.5" reads as 0 and "1.5" as 2, giving 0 and 1; any
    // nonzero result, negative included, becomes 1.
    return RoundHalfEven(NumericReading(line)) != 0 ? 1 : 0;
}

} // namespace

QString CdImageFolder(const QString& gameFolderPath)
{
    return ResolvePathCaseInsensitive(gameFolderPath, QStringLiteral("DosBox/CD"));
}

QString CdConfPath(const QString& gameFolderPath)
{
    return ResolvePathCaseInsensitive(gameFolderPath, QStringLiteral("DosBox/CD.conf"));
}

QStringList ListCdImages(const QString& gameFolderPath)
{
    const QString folder = CdImageFolder(gameFolderPath);
    // An empty game path returns the empty list before any folder test can count.
    if (gameFolderPath.isEmpty() || !FolderExists(folder))
        return {};
    // QDir matches name filters ignoring case unless told otherwise.
    const QDir dir(folder);
    QStringList names = dir.entryList({QStringLiteral("*.iso")}, QDir::Files, QDir::Name);
    // The two lists are joined here and the sort below reorders the whole, so .iso and .cue names
    // end up mixed by name, e.g. "a.cue" before "b.iso".
    names += dir.entryList({QStringLiteral("*.cue")}, QDir::Files, QDir::Name);
    // The list keeps its entries in alphabetical order, and that order is the mount order.
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        // Names equal when case is ignored fall back to a case-sensitive comparison, so "Disc.iso"
        // sorts before "disc.iso" by code unit and the order is fixed.
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    return names;
}

CdSettings LoadCdConf(const QString& gameFolderPath, const LegacyCodec& codec)
{
    CdSettings settings;
    if (gameFolderPath.isEmpty())
        return settings;
    const QString conf = CdConfPath(gameFolderPath);
    if (!FileExists(conf))
        return settings;

    // Set before the read, so an unreadable file still leaves the CD on, with mount-all and mode
    // both read as 0.
    settings.useImages = true;
    QStringList lines;
    try {
        lines = ReadTextFile(conf, codec).split(QLatin1Char('\n'));
    } catch (const FileSystemError&) {
        // The file is there, so the game has a CD; its details read as zeros.
    }
    // A missing line reads as an empty string, which SwitchValue turns into 0; trimming drops the
    // CR left by CR LF ends after splitting on LF.
    auto line = [&lines](int index) { return index < lines.size() ? lines[index].trimmed() : QString(); };
    settings.mountAllAtOnce = SwitchValue(line(0)) != 0;
    settings.mode = SwitchValue(line(1));
    // Mode 0 keeps images empty, as the struct requires outside mode 1.
    if (settings.mode != 0)
        settings.images = ListCdImages(gameFolderPath);
    return settings;
}

QString CdConfText(const CdSettings& settings)
{
    // Both values are written as 0 or 1, so a mode of 2 is saved as 1; e.g. mount-all on and mode
    // 1 give "1\r\n1\r\n".
    return QStringLiteral("%1\r\n%2\r\n").arg(settings.mountAllAtOnce ? 1 : 0).arg(settings.mode != 0 ? 1 : 0);
}

CdConfSave SaveCdConf(const QString& gameFolderPath, const CdSettings& settings, const LegacyCodec& codec)
{
    if (gameFolderPath.isEmpty())
        throw FileSystemError(QStringLiteral("No game folder to save the CD settings in"));
    const QString conf = CdConfPath(gameFolderPath);
    // With the CD off, the file's absence is what says "no CD", so an existing file is deleted.
    if (!settings.useImages) {
        if (!FileExists(conf))
            return CdConfSave::Unchanged;
        ForceDeleteFile(conf);
        return CdConfSave::Deleted;
    }
    // Image mode with no image to mount has nothing worth keeping; the file stays as it was.
    if (LacksCdImages(settings))
        return CdConfSave::Unchanged;

    // The DosBox folder is made first because a game may not have one yet; mkpath also succeeds
    // when it already exists.
    const QString dosbox = QFileInfo(conf).absolutePath();
    if (!QDir().mkpath(dosbox))
        throw FileSystemError(FileAction::MakeFolder, dosbox);
    WriteAnsiFile(CdConfText(settings), conf, codec);
    return CdConfSave::Written;
}

CdSettings CdSwitchedOn(const QString& gameFolderPath)
{
    CdSettings settings;
    settings.useImages = true;
    settings.images = ListCdImages(gameFolderPath);
    // With no images the mode falls back to 0, so the fresh settings never trip LacksCdImages.
    settings.mode = settings.images.isEmpty() ? 0 : 1;
    return settings;
}

CdSettings WithCdSource(CdSettings settings, int source, const QString& gameFolderPath)
{
    // Any nonzero source, negative included, selects the images; the list is reread from disk and
    // may come back empty, which LacksCdImages then reports.
    settings.mode = source != 0 ? 1 : 0;
    settings.images = settings.mode != 0 ? ListCdImages(gameFolderPath) : QStringList();
    return settings;
}

bool LacksCdImages(const CdSettings& settings)
{
    return settings.useImages && settings.mode != 0 && settings.images.isEmpty();
}

QString NoCdImageText(const UiTextTable& texts, CdImageNeed need)
{
    const QString what =
        BuiltInText(need == CdImageNeed::Save ? BuiltIn::NoCdImageToSave : BuiltIn::NoCdImageToMount, texts);
    // The message and the hint are separated by a blank line, two CR LF pairs.
    return what + QStringLiteral("\r\n\r\n") + texts.text(kTextPutImagesInCdFolder);
}

QString CdFolderLine(const UiTextTable& texts, const QString& folderName)
{
    return texts.text(kTextCdFolderLine, folderName);
}

QStringList CdListEntries(const CdSettings& settings, const QString& gameFolderPath, const UiTextTable& texts)
{
    if (!settings.useImages)
        return {};
    if (settings.mode == 0)
        return {CdFolderLine(texts, QFileInfo(QDir::cleanPath(gameFolderPath)).fileName())};
    return settings.images;
}
