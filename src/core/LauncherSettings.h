#pragma once

#include "platform/AppPaths.h"
#include "platform/LegacyCodec.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Launcher.cfg in the program folder: what the main window remembers between runs.
// One value per line, CR LF after every line (LF alone ends a line too), "ANSI" text. A CR
// alone is no part of any value: the reader drops it and the writer never writes one.
//   1 view mode 0-3          2 left edge, "0" = maximised    3 top edge
//   4 "width,height" ("0" = designed size)    5 "0"    6 games folder    7 export folder
//   8 "0"    9/10 emulator window X/Y (text)    11 move check box    12 move delay index
//   13 widths of the eight list columns joined by the character 1    14 "0" Korean titles
// Window placement and column widths are in twips (15 per pixel at 96 dpi); the emulator
// window position is in screen pixels. Lines 13 and 14 may be missing. A normal window at the
// left screen edge is written with a left edge of 1 twip (still its first pixel), never "0".

// The separator of the column widths (and of the fields of Recent.sav).
inline constexpr QChar kSettingsFieldSeparator = QChar(1);

struct LauncherSettings {
    int viewMode = 3;       // the view button 0-3
    bool maximised = false; // when set, left/top/size are not stored
    int left = 100;         // twips
    int top = 100;
    std::optional<QSize> size; // twips; none = the window's designed size
    QString gamesFolder;       // full paths, '/' form
    QString exportFolder;
    // A folder line that named its folder relative to the program folder, and the full path
    // it was read as: written back as it stood while the folder stays the same, so a program
    // folder that moves (another drive letter, another mount point) keeps its games.
    struct RelativeFolderLine {
        QString text;
        QString readAs;
        bool operator==(const RelativeFolderLine&) const = default;
    };
    RelativeFolderLine gamesFolderLine;
    RelativeFolderLine exportFolderLine;
    QString dosboxX = QStringLiteral("100"); // kept as typed: the text boxes hold text
    QString dosboxY = QStringLiteral("100");
    int dosboxMove = 0;      // check box state: 0 off, 1 on (2, the grey state, is kept)
    int dosboxMoveDelay = 4; // index of the delay list, 0-8 (-1 none selected)
    QList<int> columnWidths{4500, 1200, 1620, 1200, 735, 570, 930, 915};
    bool koreanTitles = true;

    bool operator==(const LauncherSettings&) const = default;
};

inline constexpr int kLauncherColumnCount = 8;

// The defaults: games and export folders "Games" and "Export" in the program folder.
LauncherSettings DefaultLauncherSettings(const QString& programFolder);

// The settings as SaveSettings stores them: 14 lines, each ended by CR LF. A minimised
// window is stored by its normal placement, which the caller puts into left/top/size.
// Without a size, line 4 is "0" so that the window keeps its designed size.
QString LauncherSettingsText(const LauncherSettings& settings);
// The 13 lines of a fresh file (no line 14, so the titles are Korean).
QString DefaultLauncherSettingsText(const QString& programFolder);

struct LoadedSettings {
    LauncherSettings settings;
    // A configured folder that is not there (say, on a drive not connected now). The path
    // stays in the settings so that it is stored unchanged; nothing is created for it.
    bool gamesFolderMissing = false;
    bool exportFolderMissing = false;
    // The games folder the file named when it is a drive root or a link to one: refused, the
    // default games folder is used instead and stored at the next save.
    QString refusedGamesFolder;
    // One line per value that could not be used and took its default instead.
    QStringList problems;
};

using FolderProbe = std::function<bool(const QString& path)>;

// Reads the text of Launcher.cfg. A value that cannot be used, or a missing line, gives the
// default of that value only. A blank games/export folder, or one that is just "games" /
// "export" in any case, means the default folder; a relative one lies in the program folder.
LoadedSettings ParseLauncherSettings(const QString& text, const QString& programFolder, const FolderProbe& folderExists);

// The lines of a settings text as a line reader sees them: LF or CR LF ends a line, the
// end of the last line is not another line, and a CR alone is dropped.
QStringList SplitSettingsLines(const QString& text);

// Launcher.cfg in the program folder, under its existing spelling or the canonical one.
QString LauncherSettingsFile(const AppPaths& paths);

// Writes the default Launcher.cfg (13 lines) and creates the default games and export
// folders when missing. Returns the defaults. Throws FileSystemError.
LauncherSettings WriteDefaultSettings(const AppPaths& paths, const LegacyCodec& codec);

// Reads Launcher.cfg, writing the default file first when there is none (a link on the name
// that leads to no file gives the defaults, written nowhere: nothing is written through a
// link, and SaveSettings refuses it as well; so does a folder in the file's place, which
// stays as it is). A games folder
// that is a drive root (or a link to one) is refused for the default. Creates the export
// and games folders when they are the defaults and missing, and "preset" and "mapper" in
// the program folder (in any existing spelling). Throws FileSystemError when the file cannot be read or a folder not be created.
LoadedSettings LoadSettings(const AppPaths& paths, const LegacyCodec& codec);

// Replaces Launcher.cfg atomically. A CR alone in a value is dropped, as the reader drops
// it. Throws FileSystemError, leaving the old file, when it cannot be written or a value
// holds a line feed (it would shift every later line).
void SaveSettings(const AppPaths& paths, const LegacyCodec& codec, const LauncherSettings& settings);
