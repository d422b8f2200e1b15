#pragma once

#include "settings/ConfigTable.h"
#include "settings/OptionSchema.h"
#include "platform/LegacyCodec.h"

class AppPaths;

#include <QList>
#include <QString>
#include <QStringList>

// Default.conf holds the global settings as a full grid; a game's DosBox/edit.conf holds
// only the cells where the game differs from Default.conf.

inline const QString kSettingsHeader = QStringLiteral("ver.18.03.11");
inline const QString kSettingsHeader150201 = QStringLiteral("ver.15.02.01");
inline const QString kSettingsHeader101121 = QStringLiteral("ver.10.11.21");

enum class GridVersion { Current, V150201, V101121, Unknown };

// A full-grid settings file as read.
struct GridFile {
    GridVersion version = GridVersion::Unknown;
    bool complete = false; // every line of its layout was there
    ConfigTable grid;      // current version: the values; otherwise the built-in defaults
    ConfigTable olderGrid; // older versions: their cells ("0" where the old layout has none)
};

// Reads the text of a full-grid settings file of any known version. Lines after the
// layout are ignored; the header is compared exactly.
GridFile ParseGridFile(const QString& text, const OptionSchema& schema);

// The text of Default.conf: header and 4,961 values, each line ended by CR LF.
QString DefaultConfText(const ConfigTable& values);

// What loading Default.conf did, for the caller to report.
enum class DefaultConfOutcome {
    Read,           // read as it is
    CreatedMissing, // there was none: written from the built-in defaults
    RepairedShort,  // truncated: rewritten from the built-in defaults
    UnknownHeader,  // not a settings file: defaults used, file left alone
    OlderVersion,   // an older version cut short: defaults used, file left alone
    ConvertedOlder, // an older version converted in memory; the file keeps it until saved
};

struct DefaultConf {
    ConfigTable values;
    DefaultConfOutcome outcome = DefaultConfOutcome::Read;
};

// Default.conf in the program folder, under its existing spelling in any case (a folder
// copied from Windows may hold "DEFAULT.CONF"), or the canonical one.
QString DefaultConfFile(const AppPaths& paths);

// Loads Default.conf (creating or repairing it as the outcome says). Throws
// FileSystemError when it cannot be read, or a missing or short file not be written.
DefaultConf LoadDefaultConf(const QString& path, const OptionSchema& schema, const LegacyCodec& codec = LegacyCodec());

// Before a settings file of an older version is replaced, its bytes are kept once beside
// it as "<file>.<old header>" (the oldest layout holds options today's schema lacks); a
// file of no known version as "<file>.unknown" (or .unknown2, ... when that holds other
// bytes). Does nothing for a missing or empty file, one of today's version, or when the
// copy exists. Throws FileSystemError when the copy cannot be written.
void KeepOlderSettingsFile(const QString& path, const LegacyCodec& codec = LegacyCodec());

// Writes Default.conf atomically in the current version (an older one kept first).
void SaveDefaultConf(const QString& path, const ConfigTable& values, const LegacyCodec& codec = LegacyCodec());

// One option a game's settings change, as the settings page lists it.
struct ChangedOption {
    int tab = 0;
    int row = 0;
    QString tabName;
    QString title;
    QString shownValue;
};

// What reading a game's edit.conf did to an older one.
enum class GameConversion {
    NotNeeded, // missing, empty or of today's version
    Converted, // rewritten in today's form, the old bytes kept beside it
    Failed,    // of no known version or cut short: left as it is
};

struct GameConfig {
    ConfigTable values;           // the defaults with the game's changes laid over them
    QList<ChangedOption> changes; // the listed changes, in file order
    QStringList skippedLines;     // lines that named no option or held a bad value
    bool olderVersion = false;    // the file is not of today's version (and was not converted)
    GameConversion conversion = GameConversion::NotNeeded;
};

// Lays the changes of an edit.conf text over the defaults.
GameConfig ParseGameConfig(const QString& text, const ConfigTable& defaults, const OptionSchema& schema);
// Reads a game's edit.conf, converting an older one first (ConvertGameConfig); a missing
// file gives the defaults unchanged. Throws FileSystemError when something by that name is
// there but cannot be read, or a conversion cannot be written.
GameConfig LoadGameConfig(const QString& path, const ConfigTable& defaults, const OptionSchema& schema,
                          const LegacyCodec& codec = LegacyCodec());

// The text of an edit.conf: the header, then "tab|row|value" for every cell that differs
// from the defaults, tab-major, joined by CR LF with none after the last line.
QString GameConfigText(const ConfigTable& values, const ConfigTable& defaults);
// Writes an edit.conf; a file there of another version is kept first (KeepOlderSettingsFile).
void SaveGameConfig(const QString& path, const ConfigTable& values, const ConfigTable& defaults,
                    const LegacyCodec& codec = LegacyCodec());
