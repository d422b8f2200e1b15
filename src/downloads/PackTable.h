#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The packs the launcher runs but does not ship: DOSBox builds, Windows disk images, the
// DOS tools, other emulators and tools. Each is one archive (or numbered volumes) on a
// page of the site, unpacked beside the program.
struct PackRow {
    const char* name;
    int versionLine;         // its line (from 0) in Versions.txt
    const char* versionFile; // under the program folder; its presence means "installed"
    int button;              // index of its button cmdDownloadTools(n)
    int caption;             // UI text of that button (a kText id of core/UiTextIds.h)
    int page;                // the tab page (0-3) that holds the button
};

inline constexpr int kPackCount = 35;
const std::array<PackRow, kPackCount>& PackTable();
const PackRow* FindPack(const QString& name);
const PackRow* PackOfButton(int button);

// The archive of a pack and the folder it is unpacked into ("." is the program folder), by
// the naming rule: "0." names, "DOSBox-x" and "W31EN" are "<name>.7z" into Executer;
// "W95"/"W98" names and "W31KR" are "<name>.7z.001" into Executer; "Emul", "DosTools" and
// "Tools" are Emul.7z.001, Dos.7z.001 and Tools.7z into ".". Nothing for any other name.
struct PackArchive {
    QString archive;
    QString destination;
};
std::optional<PackArchive> GetPackArchive(const QString& name);
// The pack's own folder, relative to the program folder ("Executer/0.74", "Dos").
QString PackFolder(const QString& name);

// What shows a pack put into its folder by hand, without its Ver.txt: paths under the pack
// folder, any one of which is enough (a DOSBox build's program, a Windows image's disk or
// system). Empty for the packs whose program depends on the run (Emul, Tools).
QStringList PackPrograms(const QString& name);

// The packs a DOSBox run of `executer` needs, in the order they are checked: the DOS tools,
// the build it runs on (if any), then its own pack when it is one of the table.
QStringList PacksForExecuter(const QString& executer);

// One line of Versions.txt: the pack's version (its first six characters) and, after them,
// "sha256=<hex>" for the archive or one for each volume, separated by spaces or commas.
struct PackVersion {
    QString version;
    QStringList sha256; // lower case; empty when the line names none
};
PackVersion ParsePackVersionLine(const QString& line);

// Missing (no installed-version file), current (its whole text, blanks and line breaks around
// it aside, is the version) or outdated.
enum class PackState { Missing, Current, Outdated };
PackState PackStateOf(const QString& installedText, bool installed, const QString& version);

// The buttons of a tab page from the top, and a button's background colour (0xRRGGBB).
QList<int> PackButtonsOnPage(int page);
unsigned PackButtonColour(int button);
