/*
 * Gives the information pane's file, picture, codec and icon requests their actions. Opening
 * addresses and starting programs go through ShellPorts, two function objects that desktop() and
 * of() fill in, so the caller chooses how each is done. Each action checks its input, acts through
 * the ports, and reports failures with Tell. WireInfoPaneActions connects the pane's signals using
 * the window as context, so the connections end when the window is destroyed.
 */
#include "ui/MediaActions.h"

#include "core/ProgramIni.h"
#include "core/UiTextIds.h"
#include "library/AppState.h"
#include "library/MediaFiles.h"
#include "platform/Trash.h"
#include "platform/UrlOpener.h"
#include "ui/IconWindows.h"
#include "ui/InfoPane.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>
#include <QUrl>

namespace {

// With no prompter, a failure goes unreported.
void Tell(AppState& state, const QString& text)
{
    if (state.prompter)
        state.prompter->inform(state.gUiText.text(kTextProgramTitle), text);
}

} // namespace

ShellPorts ShellPorts::desktop()
{
    return ShellPorts{[](const QUrl& address) { return DesktopUrlOpener().open(address); },
                      [](const QString& program, const QStringList& arguments, const QString& folder) {
                          return QProcess::startDetached(program, arguments, folder);
                      }};
}

ShellPorts ShellPorts::of(AppState& state)
{
    ShellPorts ports = desktop();
    // The state is captured by reference, so it must outlive these ports. A null shell counts as a
    // failure to open.
    ports.open = [&state](const QUrl& address) { return state.shell && state.shell->openUrl(address); };
    return ports;
}

void OpenMediaFile(AppState& state, const ShellPorts& shell, const QString& path)
{
    if (path.isEmpty())
        return;
    // A refused path comes back with an empty address and the refused text, which is quoted in the
    // message.
    const MediaAddress target = AddressToOpen(path);
    if (target.address.isEmpty()) {
        Tell(state, state.gUiText.text(kTextOnlyWebAddresses, target.refusedAddress));
        return;
    }
    if (!shell.open(target.address))
        Tell(state, state.gUiText.text(kTextFileNotOpened, QDir::toNativeSeparators(path)));
}

void EditPicture(AppState& state, const ShellPorts& shell, const QString& path)
{
    if (path.isEmpty())
        return;
    // Trimming means a setting of only spaces counts as unset.
    QString editor = ReadProgramSetting(state.paths, QStringLiteral("programs/pictureEditor")).trimmed();
#ifdef Q_OS_WIN
    if (editor.isEmpty())
        editor = QStringLiteral("mspaint.exe");
#endif
    // On platforms other than Windows, an unset editor falls back to opening the file.
    if (editor.isEmpty()) {
        OpenMediaFile(state, shell, path);
        return;
    }
    const QFileInfo file(path);
    // The absolute path is the only argument, and the working folder is the file's own folder. A
    // failure names the editor, not the file.
    if (!shell.startDetached(editor, {file.absoluteFilePath()}, file.absolutePath()))
        Tell(state, state.gUiText.text(kTextFileNotOpened, editor));
}

bool TrashMediaFile(AppState& state, const QString& path)
{
    // Without a prompter there is no confirmation, so nothing is deleted.
    if (path.isEmpty() || !state.prompter)
        return false;
    const QString shown = QDir::toNativeSeparators(path);
    if (!state.prompter->confirm(state.gUiText.text(kTextDeleteFile), state.gUiText.text(kTextTrashFileQuestion, shown)))
        return false;
    if (!MoveToTrash(path)) {
        Tell(state, state.gUiText.text(kTextFileNotTrashed, shown));
        return false;
    }
    return true;
}

void WireInfoPaneActions(InfoPane& pane, AppState& state, QWidget* window, ShellPorts shell)
{
    // Each lambda copies the ports but holds the state and the pane by reference; both must
    // outlive the window's connections.
    QObject::connect(&pane, &InfoPane::openFileRequested, window,
                     [&state, shell](const QString& path) { OpenMediaFile(state, shell, path); });
    QObject::connect(&pane, &InfoPane::editPictureRequested, window,
                     [&state, shell](const QString& path) { EditPicture(state, shell, path); });
    QObject::connect(&pane, &InfoPane::deleteFileRequested, window,
                     [&state, &pane](InfoPane::MediaList list, const QString& path) {
                         // The row is read before trashing because the file then leaves the list;
                         // the refresh receives the old row.
                         const int row = pane.mediaList(list)->currentRow();
                         if (TrashMediaFile(state, path))
                             pane.refreshMediaList(list, row);
                     });
    QObject::connect(&pane, &InfoPane::codecInstallRequested, window, [&state, shell] {
        // The capture codec's own setup, beside the program; started, not waited for.
        const QString folder = state.paths.programFolder() + QStringLiteral("/Dos/zmbv");
        shell.startDetached(QStringLiteral("rundll32.exe"),
                            {QStringLiteral("syssetup,SetupInfObjectInstallAction"), QStringLiteral("DefaultInstall"),
                             QStringLiteral("128"), QDir::toNativeSeparators(folder + QStringLiteral("/zmbv.inf"))},
                            folder);
    });
    // The pane's icon button shows the icon just saved.
    const auto showIcon = [&state, &pane](const QString& folder) {
        // By the time the icon is saved the pane may be showing another game, so the icon is only
        // shown when the folders match.
        if (const GameEntry* entry = state.gGameRecords.find(folder); entry && pane.shownFolder() == folder)
            pane.showIcon(entry->icon());
    };
    QObject::connect(&pane, &InfoPane::iconCropRequested, window, [&state, window, showIcon](const QString& picture) {
        // The folder is taken from the current game when the request arrives; with no current
        // game, nothing opens.
        const QString folder = state.gCurrentFolder;
        if (!folder.isEmpty() && ShowIconCropWindow(state, folder, picture, window))
            showIcon(folder);
    });
    QObject::connect(&pane, &InfoPane::iconFromExeRequested, window, [&state, window, showIcon] {
        const QString folder = state.gCurrentFolder;
        if (!folder.isEmpty() && ShowIconFromExeWindow(state, folder, window))
            showIcon(folder);
    });
}
