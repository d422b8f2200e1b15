#pragma once

// PC-98 (Anex86, NP21nt) and PC-88 (M88) runs: the game's disk images are found by their
// extensions and handed to the emulator through its registry values, its configuration
// file or its command line; the emulator or its launcher starts.
#include "launch/EmulatorRunInput.h"
#include "launch/RunPlan.h"

// `anex86Key`: the key under HKEY_CURRENT_USER where the installed Anex86 reads its start-up
// profile (Kelvorunda.ini [emulators] anex86Key); unset, nothing runs. The game's own
// ANEX.REG is read by us: its values under that key are written first, anything else is
// skipped and named.
RunPlan PlanAnex86Run(const EmulatorRunInput& input, const QString& anex86Key);
RunPlan PlanNp21ntRun(const EmulatorRunInput& input);
RunPlan PlanM88Run(const EmulatorRunInput& input);

// The NP21nt image slots from the game's files (in any order; they are taken in listing
// order): a file's kind by the last four characters of its name in lower case; the first
// two of each kind count.
struct Np21ntSlots {
    QString hd1, hd2, fd1, fd2;
    bool empty() const { return hd1.isEmpty() && hd2.isEmpty() && fd1.isEmpty() && fd2.isEmpty(); }
    QString imageList() const; // the non-empty slots HD1, HD2, FD1, FD2 joined by "||"
};
Np21ntSlots FillNp21ntSlots(const QStringList& gameFiles);

// The NP21nt configuration rewritten for the game: the first line as it is, each further
// line whose first nine characters are a key replaced by the key and its value.
QString RewriteNp21ntIni(const QStringList& lines, const QString& gameFolder, const Np21ntSlots& images,
                         const QString& fontFile);

// The M88 parameter text: the game folder, "||" and the tape, disk 1 and disk 2 that are there.
struct M88Slots {
    QString tape, disk1, disk2;
    bool empty() const { return tape.isEmpty() && disk1.isEmpty() && disk2.isEmpty(); }
};
M88Slots FillM88Slots(const QStringList& gameFiles);

// Delay between M88 and its launcher.
inline constexpr int kM88LauncherDelayMs = 500;
