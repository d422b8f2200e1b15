/*
 * Maps executer names to the planners of the emulators handled here. Each row of kRows pairs a
 * name, the emulator's program path and a function that turns an EmulatorPlanning into a RunPlan,
 * and EmulatorRowOf finds a row by its name.
 */
#include "launch/EmulatorPlanners.h"

#include "core/ProgramIni.h"
#include "launch/ConsoleRuns.h"
#include "launch/DosboxConf.h"
#include "launch/Pc98Runs.h"
#include "launch/PcemRun.h"
#include "launch/WindowsGameRun.h"
#include "library/AppState.h"
#include "settings/CdSettings.h"

namespace {

RunPlan PlanWindows(const EmulatorPlanning& p)
{
    // A Windows run takes the window resolution from the game's own settings and the file the user
    // picked.
    return PlanWindowsGameRun(p.input, p.request.entriesText, GetWindowResolution(p.state.gOptionSchema, p.settings),
                              p.request.pickedFile);
}

RunPlan PlanAnex86(const EmulatorPlanning& p)
{
    // ANEX86 also takes a key read from the program's settings under "emulators/anex86Key".
    return PlanAnex86Run(p.input, ReadProgramSetting(p.state.paths, QStringLiteral("emulators/anex86Key")));
}

RunPlan PlanNp21(const EmulatorPlanning& p)
{
    return PlanNp21ntRun(p.input);
}

RunPlan PlanM88(const EmulatorPlanning& p)
{
    return PlanM88Run(p.input);
}

RunPlan PlanSnes9x(const EmulatorPlanning& p)
{
    return PlanSnes9xRun(p.input);
}

RunPlan PlanFusion(const EmulatorPlanning& p)
{
    return PlanFusionRun(p.input);
}

RunPlan PlanVbam(const EmulatorPlanning& p)
{
    return PlanVbamRun(p.input);
}

RunPlan PlanPcem(const EmulatorPlanning& p)
{
    // The game's CD.conf is read at plan time, so PCem sees the CD state as it is on disk then.
    return PlanPcemRun(p.input, LoadCdConf(p.input.gameFolder, p.state.codec));
}

constexpr EmulatorRow kRows[] = {
    {"Windows", "", PlanWindows},
    {"ANEX86", "Emul/Anex86/Anex86_Launcher.exe", PlanAnex86},
    {"NP21", "Emul/np21nt/NP21Launcher.exe", PlanNp21},
    {"M88", "Emul/M88/M88.exe", PlanM88},
    {"SNES9X", "Emul/SNES9X/SNES9X.EXE", PlanSnes9x},
    {"FUSION", "Emul/Fusion/Fusion.exe", PlanFusion},
    {"VBA", "Emul/VBA/VisualBoyAdvance-M-WX.exe", PlanVbam},
    {"PCem", "Emul/PCemV14/PCem.exe", PlanPcem},
};

} // namespace

const EmulatorRow* EmulatorRowOf(const QString& executer)
{
    // A linear, case-sensitive search: "pcem" finds no row.
    for (const EmulatorRow& row : kRows) {
        if (executer == QLatin1String(row.executer))
            return &row;
    }
    // Unknown names give nullptr, which callers must test; a found row lives in the static table
    // for the program's whole life.
    return nullptr;
}
