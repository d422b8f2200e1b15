/*
 * Assembles the main window's services in two stages. The parts that need only the AppState are
 * made at once. A bind function, run later with the window's surface, wires the parts that need
 * the window's controller, info pane, busy panel, game list and starter. Inside bind the order
 * matters: the launch UI comes first because the dispatcher takes its prompter, the download
 * wiring supplies the installer the dispatcher uses, and the start-entries editor runs files
 * through the dispatcher.
 */
#include "app/ProgramServices.h"

#include "archives/ArchiveTool.h"
#include "downloads/DownloadOptions.h"
#include "filters/FilterIndex.h"
#include "launch/DosboxConf.h"
#include "launch/LaunchDispatcher.h"
#include "launch/StartEntriesEditor.h"
#include "library/AppState.h"
#include "ui/ArchiveJobs.h"
#include "ui/DownloadWiring.h"
#include "ui/InfoPane.h"
#include "ui/MainController.h"
#include "ui/StartUpController.h"
#include "ui/WindowLaunchUi.h"

WindowServices MakeWindowServices(AppState& state)
{
    WindowServices services;
    services.controller = std::make_unique<MainController>(state);
    services.filterIndex = std::make_unique<FilterIndex>();
    // locate looks for 7zz, 7za or 7z beside the program folder and executable, then on the search
    // path, and reads the archive password setting.
    services.archiveTool = std::make_unique<ArchiveTool>(ArchiveTool::locate(state.paths, state.programFile));
    services.starter = std::make_unique<QtProgramStarter>();
    services.bind = [](const WindowSurface& surface) {
        BoundWindowServices bound;
        MainController& controller = surface.controller;
        const ArchiveTool& tool = surface.archiveTool;
        InfoPane& pane = surface.infoPane;
        auto launchUi = std::make_unique<WindowLaunchUi>(surface.window, surface.state, pane,
                                                         [&controller, &tool](const QString& folder) {
                                                             return UnpackBeforeLaunch(controller, tool, folder);
                                                         });
        // The reference is taken before the move; moving the unique_ptr leaves the WindowLaunchUi
        // at the same address.
        Prompter& launchPrompter = launchUi->prompter();
        bound.launchUi = std::move(launchUi);
        bound.downloads = new DownloadWiring(surface.window, {surface.state, controller, tool, surface.busyPanel,
                                                              surface.gameList, [&pane] { return pane.downloadOptions(); }});
        bound.installer = bound.downloads->makeInstaller();
        bound.launcher = std::make_unique<LaunchDispatcher>(surface.state, *bound.launchUi, launchPrompter, surface.starter,
                                                            *bound.installer);
        // A raw pointer is captured because bound is returned by value; the dispatcher object
        // itself does not move.
        LaunchDispatcher* launcher = bound.launcher.get();
        bound.startEntriesEditor =
            std::make_unique<StartEntriesEditor>(surface.state, surface.starter,
                                                 [launcher](const QString& file) { launcher->RunSelectedExe(file); });
        bound.startUp = std::make_unique<StartUpController>(surface.state, controller, surface.view);
        return bound;
    };
    return services;
}
