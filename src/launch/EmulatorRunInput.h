#pragma once

// What the runs of the outside emulators (PC-98/PC-88, consoles, PCem, Windows games)
// share: the game and program folders, the game folder's files in listing order, how paths
// are spelt for the emulator, and the texts. The planners read files but write nothing;
// what they would write comes back in the plan.
#include "core/UiTextTable.h"
#include "launch/PathStyle.h"
#include "launch/RunPlan.h"
#include "platform/LegacyCodec.h"

#include <QString>
#include <QStringList>

struct EmulatorRunInput {
    QString gameFolder;    // Qt form
    QString programFolder; // Qt form
    // The normal files directly in the game folder (no folders, hidden or system files), in
    // any order: what a run picks of them it takes in listing order (MatchingFiles, the
    // slots), so a large folder is not sorted whole.
    QStringList gameFiles;
    PathStyle style = PathStyle::Wine; // how the emulator reads host paths
    UiTextTable texts;
    LegacyCodec codec;

    // <program folder>/<relative>, each element as spelt on disk when it is there.
    QString programPath(const QString& relative) const;
    // <game folder>/<relative>, each element as spelt on disk when it is there.
    QString gamePath(const QString& relative) const;
    // A host path spelt for the emulator ("Z:\..." under Wine, "C:\..." on Windows).
    QString forEmulator(const QString& path) const;
};

// The normal files directly in `folder`, in the order Windows lists an NTFS folder: by name
// compared in upper case (not the order this system's file system returns them in).
QStringList ListGameFiles(const QString& folder);
// Names (ListFileNames) put in the order Windows lists an NTFS folder.
QStringList InListingOrder(const QStringList& names);

// The names matching a wildcard pattern ("*.FDI"), letter case ignored, in listing order.
QStringList MatchingFiles(const QStringList& names, const QString& pattern);

// The first name matching the first of the patterns that matches anything; empty when none.
QString FirstByPatterns(const QStringList& names, const QStringList& patterns);

// A text of outside origin (a game folder, a file name) that may stand in a configuration
// line, a registry value or a parameter text: no control character.
bool HasNoControlCharacter(const QString& text);

// The bytes of a configuration an emulator reads: the legacy code page (plain UTF-8 when it
// cannot hold the text).
QByteArray EmulatorFileBytes(const QString& text, const LegacyCodec& codec);

// Lines joined by CR LF, each ended by one.
QString CrLfLines(const QStringList& lines);

// A key of an emulator configuration and the value it is given.
struct KeyedValue {
    QString key;
    QString value;
};

// The line replaced by the first key of `keys` it contains anywhere (case-sensitive),
// followed by its value; unchanged when it contains none. `rewritten` tells which.
QString RewriteKeyedLine(const QString& line, const QList<KeyedValue>& keys, bool* rewritten = nullptr);

// The configuration text to rewrite: the file when it exists, else the template; nothing
// when neither can be read.
std::optional<QString> ReadConfigOrTemplate(const QString& config, const QString& templ, const LegacyCodec& codec);

// A Windows program started with its arguments, each one (a path with blanks too) one element.
PlannedStart DirectStart(const QString& program, const QStringList& arguments, const QString& workingFolder);
// The shell's open of a file with a parameter text.
PlannedStart ShellOpen(const QString& file, const QString& parameters, const QString& workingFolder, int afterMs = 0);
