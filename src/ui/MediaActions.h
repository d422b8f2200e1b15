#pragma once

#include <QString>
#include <QStringList>
#include <functional>

struct AppState;
class InfoPane;
class QUrl;
class QWidget;

// What the information pane's files, pictures and icon buttons do, apart from the widgets:
// every file goes to the desktop by its absolute path, programs start from an argument list.
struct ShellPorts {
    // Hands an address to the desktop; false when nothing could open it.
    std::function<bool(const QUrl& address)> open;
    // Starts a program without waiting for it; false when it could not start.
    std::function<bool(const QString& program, const QStringList& arguments, const QString& folder)> startDetached;

    // The desktop's handlers and QProcess.
    static ShellPorts desktop();
    // The state's desktop shell (which tells what the desktop could not open) and QProcess.
    static ShellPorts of(AppState& state);
};

// Opens a listed file with the desktop's handler; a .url shortcut opens only its web address.
// Failures and refusals are reported.
void OpenMediaFile(AppState& state, const ShellPorts& shell, const QString& path);
// Starts the picture editor of Kelvorunda.ini's programs/pictureEditor on the file (on
// Windows by default the system's paint program); without one the file is opened.
void EditPicture(AppState& state, const ShellPorts& shell, const QString& path);
// Asks, then moves the file to the trash; true when it went. A failure is reported.
bool TrashMediaFile(AppState& state, const QString& path);

// Connects the pane's requests: the files' actions, the codec entry (Windows only) and the
// two icon windows for the current game.
void WireInfoPaneActions(InfoPane& pane, AppState& state, QWidget* window, ShellPorts shell = ShellPorts::desktop());
