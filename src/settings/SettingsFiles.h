#pragma once

#include "core/FileSystemError.h"
#include "settings/ConfigTable.h"
#include "settings/OptionSchema.h"
#include "platform/LegacyCodec.h"

class AppPaths;

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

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
    int missingCells = 0;  // the cells of its layout it lacks
    ConfigTable grid;      // current version: the values, the built-in defaults where it ends
                           // early; otherwise the built-in defaults
    ConfigTable olderGrid; // older versions: their cells ("0" where the old layout has none)
};

// Reads the text of a full-grid settings file of any known version. Lines after the
// layout are ignored; the header is compared exactly. In a file cut short, a last line
// without its line end may be cut itself, so it is not taken.
GridFile ParseGridFile(const QString& text, const OptionSchema& schema);

// The text of Default.conf: header and 4,961 values, each line ended by CR LF.
QString DefaultConfText(const ConfigTable& values);

// What loading Default.conf did, for the caller to report.
enum class DefaultConfOutcome {
    Read,           // read as it is
    CreatedMissing, // there was none: written from the built-in defaults
    RepairedShort,  // cut short: its values kept, the missing ones from the built-in defaults,
                    // rewritten after a copy of it as it was
    UnknownHeader,  // not a settings file: defaults used, file left alone
    OlderVersion,   // an older version cut short: defaults used, file left alone
    ConvertedOlder, // an older version converted in memory; the file keeps it until saved
};

struct DefaultConf {
    ConfigTable values;
    DefaultConfOutcome outcome = DefaultConfOutcome::Read;
    int filledCells = 0; // RepairedShort: the cells taken from the built-in defaults
    QString keptCopy;    // RepairedShort: the copy of the file as it was, when it was made
    // CreatedMissing, RepairedShort: why the file could not be written (a link on its name, no
    // write access), the values serving all the same; none when it was.
    std::optional<FileSystemError> notWritten;
};

// Default.conf in the program folder, under its existing spelling in any case (a folder
// copied from Windows may hold "DEFAULT.CONF"), or the canonical one.
QString DefaultConfFile(const AppPaths& paths);

// Loads Default.conf (creating or repairing it as the outcome says). A missing or short file
// that cannot be written gives its values all the same (the built-in defaults, or those it
// holds and the defaults after them) and says why in `notWritten`; a short one is never
// rewritten unless its copy was made. Throws FileSystemError when the file cannot be read (a
// folder in its place counts as such).
DefaultConf LoadDefaultConf(const QString& path, const OptionSchema& schema, const LegacyCodec& codec = LegacyCodec());

// Default.conf's values for showing the collection (the start-up's scan and grid): as
// LoadDefaultConf, but a folder standing in its place, which the start-up has told of, gives
// the built-in defaults so that the window still opens. A run keeps LoadDefaultConf and is
// refused.
ConfigTable DefaultConfValuesForShowing(const QString& path, const OptionSchema& schema,
                                        const LegacyCodec& codec = LegacyCodec());

enum class SettingsFileKind {
    Grid,       // Default.conf: every cell in order
    ChangeList, // a game's edit.conf: "tab|row|value" lines
};

// What a save found of the settings file it replaced.
struct KeptSettingsFile {
    QString copyPath;         // where the file as it was is kept; empty: it read cleanly
    QStringList droppedLines; // its lines the new file does not hold
};

// Before a settings file is replaced, the bytes of one that did not read cleanly are kept
// beside it: one of an older version as "<file>.<old header>" (the oldest layout holds
// options today's schema lacks), one of today's version with lines not read (a grid cut
// short, a change list with lines skipped or never reached, lines after a grid) as
// "<file>.<header>", one of no known version as "<file>.unknown". When that name is taken,
// the next free one of "<name>.2", "<name>.3" ("<file>.unknown2", ...) holds them; a name
// holding these very bytes is the copy already. A link on a name counts as taken, even one
// that leads nowhere; a link on the file itself is left to the save, which refuses it.
// Nothing is kept of a missing or empty file or one that reads cleanly. `schema` reads a
// change list's lines. Throws FileSystemError when the copy cannot be written.
KeptSettingsFile KeepUnreadSettingsFile(const QString& path, SettingsFileKind kind, const OptionSchema* schema,
                                        const LegacyCodec& codec = LegacyCodec());

// Writes Default.conf atomically in the current version (a file that did not read cleanly
// kept first, KeepUnreadSettingsFile).
KeptSettingsFile SaveDefaultConf(const QString& path, const ConfigTable& values, const LegacyCodec& codec = LegacyCodec());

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
    QStringList droppedLines;     // lines not taken, in file order: the skipped ones and those
                                  // from the first of fewer than three parts on (empty ones aside)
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
// Writes an edit.conf; a file there that did not read cleanly is kept first
// (KeepUnreadSettingsFile).
KeptSettingsFile SaveGameConfig(const QString& path, const ConfigTable& values, const ConfigTable& defaults,
                                const OptionSchema& schema, const LegacyCodec& codec = LegacyCodec());
