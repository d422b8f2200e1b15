#pragma once

#include <QString>
#include <functional>
#include <memory>

struct AppState;
class ArchiveTool;
class BusyPanel;
class DownloadWiring;
class ExecuterInstaller;
class FilterIndex;
class InfoPane;
class LaunchDispatcher;
class LaunchUi;
class MainController;
class ProgramStarter;
class QWidget;
class StartEntriesEditor;
class StartUpController;
class StartUpView;

// What the main window lends to the services that answer through its widgets.
struct WindowSurface {
    QWidget* window;
    AppState& state;
    MainController& controller;
    const ArchiveTool& archiveTool;
    ProgramStarter& starter;
    StartUpView& view;
    InfoPane& infoPane;
    BusyPanel& busyPanel;
    QWidget* gameList; // busy panels centre over it
};

// The services bound to the window's widgets, made once those stand.
struct BoundWindowServices {
    BoundWindowServices();
    BoundWindowServices(BoundWindowServices&&) noexcept;
    BoundWindowServices& operator=(BoundWindowServices&&) noexcept;
    ~BoundWindowServices();

    std::unique_ptr<StartUpController> startUp;
    std::unique_ptr<LaunchUi> launchUi;
    DownloadWiring* downloads = nullptr; // a child of the window
    std::unique_ptr<ExecuterInstaller> installer;
    std::unique_ptr<LaunchDispatcher> launcher;
    std::unique_ptr<StartEntriesEditor> startEntriesEditor; // the start page takes it
};

// The program's services the main window works with. The window makes none of them: the
// program (app/) makes them and hands them over, and tests make them the same way.
struct WindowServices {
    WindowServices();
    WindowServices(WindowServices&&) noexcept;
    WindowServices& operator=(WindowServices&&) noexcept;
    ~WindowServices();

    std::unique_ptr<MainController> controller;
    std::unique_ptr<FilterIndex> filterIndex;
    std::unique_ptr<ArchiveTool> archiveTool;
    std::unique_ptr<ProgramStarter> starter;
    std::function<BoundWindowServices(const WindowSurface&)> bind;
};
