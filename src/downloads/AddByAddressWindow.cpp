/*
 * Builds the callback bundles that tie the add-by-address command and the pack installer to the
 * window, the message boxes, the download queue window, the shell and the network, and shows the
 * add-game box's context menu. MakePackInstallPorts starts from the ports of MakeAddByAddressPorts
 * and adds a question box with its own title. The lambdas capture `window`, the shell and the UI
 * text table of `state` by reference or pointer, so these must outlive the returned ports;
 * `cancel` is kept as given and may be null.
 */
#include "downloads/AddByAddressWindow.h"

#include "core/UiTextIds.h"
#include "downloads/frmDownloadQueue.h"
#include "library/AppState.h"
#include "platform/DesktopShell.h"
#include "widgets/InputBox.h"
#include "widgets/MessageBoxes.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QUrl>

DownloadQueueSetup MakeDownloadQueueSetup(const AppState& state, const DownloadOptions& options)
{
    DownloadQueueSetup setup;
    setup.programFile = state.programFile;
    setup.programFolder = state.paths.programFolder();
    setup.tempFolder = state.paths.downloadFolder();
    // An options.type of 1 picks the async helper; every other value picks the inet one.
    setup.mode = options.type == 1 ? DownloadMode::Async : DownloadMode::Inet;
    // The setup's cue is one past the options' cue, so an options.cue of 0 gives 1.
    setup.cue = options.cue + 1;
    // The settings are read once and copied into the lambda, so later changes do not reach this
    // setup; the queue passes its own cancel on each size query.
    const NetworkSettings settings = ReadNetworkSettings(state.paths);
    setup.remoteSize = [settings](const QString& url, const WaitCancel* cancel) {
        return GetRemoteFileSize(QUrl(url), settings, cancel);
    };
    return setup;
}

AddByAddressPorts MakeAddByAddressPorts(QWidget* window, AppState& state, const DownloadOptions& options,
                                        const WaitCancel* cancel)
{
    AddByAddressPorts ports;
    const UiTextTable& texts = state.gUiText;
    const QString title = texts.text(kTextProgramTitle);
    ports.clipboardText = [] { return QGuiApplication::clipboard()->text(); };
    // The prompt is a blank line, the prompt text, an empty line and the hint; a cancelled box
    // gives an empty string, which AddFromPageAddress treats as no answer.
    ports.askAddress = [window, &texts](const QString& suggestion) {
        const QString prompt =
            QStringLiteral("\r\n%1\r\n\r\n%2").arg(texts.text(kTextAddressPrompt), texts.text(kTextAddressHint));
        return AskInputBox(window, texts.text(kTextAddressTitle), prompt, suggestion).value_or(QString());
    };
    ports.inform = [window, &texts, title](const QString& text) {
        ShowMessageBox(window, texts, QMessageBox::Information, title, text);
    };
    // No is the default button, so pressing Enter declines.
    ports.confirmNoDefault = [window, &texts, title](const QString& text) {
        return ShowMessageBox(window, texts, QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No)
               == QMessageBox::Yes;
    };
    const DownloadQueueSetup setup = MakeDownloadQueueSetup(state, options);
    ports.runQueue = [window, &texts, setup](const DownloadList& items) {
        return RunDownloadQueue(window, texts, setup, items);
    };
    ports.openFolder = [shell = state.shell](const QString& folder) { shell->openLocalPath(folder); };
    const NetworkSettings settings = ReadNetworkSettings(state.paths);
    // The page fetch and the size query share one copy of the settings and the caller's `cancel`.
    ports.fetch = [settings, cancel](const QUrl& url) { return FetchPageText(url, settings, 8 * 1024 * 1024, cancel); };
    ports.remoteSize = [settings, cancel](const QString& url) { return GetRemoteFileSize(QUrl(url), settings, cancel); };
    // A null `cancel` never counts as cancelled.
    ports.cancelled = [cancel] { return cancel && cancel->isCancelled(); };
    return ports;
}

PackInstallPorts MakePackInstallPorts(QWidget* window, AppState& state, const DownloadOptions& options,
                                      const WaitCancel* cancel)
{
    // Only the shared ports are copied; clipboardText, askAddress and openFolder are left out.
    const AddByAddressPorts shared = MakeAddByAddressPorts(window, state, options, cancel);
    PackInstallPorts ports;
    ports.runQueue = shared.runQueue;
    ports.confirmNoDefault = shared.confirmNoDefault;
    ports.inform = shared.inform;
    ports.fetch = shared.fetch;
    ports.remoteSize = shared.remoteSize;
    ports.cancelled = shared.cancelled;
    // Unlike confirmNoDefault, this takes its title per call and names no default button.
    ports.confirm = [window, &texts = state.gUiText](const QString& title, const QString& text) {
        return ShowMessageBox(window, texts, QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No)
               == QMessageBox::Yes;
    };
    return ports;
}

void ShowAddGameMenu(QWidget* box, const QPoint& globalPosition, const QString& gamesFolder, DesktopShell& shell,
                     const std::function<void()>& addFromAddress)
{
    QMenu menu(box);
    menu.setObjectName(QStringLiteral("mnuDownloadRoot"));
    QAction* address = menu.addAction(QStringLiteral("url 입력하기"));
    QAction* folder = menu.addAction(QStringLiteral("게임저장 폴더 열기"));
    // exec blocks until an action is chosen or the menu is dismissed; a dismissal returns null,
    // which matches neither branch, and an empty `addFromAddress` is skipped.
    QAction* chosen = menu.exec(globalPosition);
    if (chosen == address && addFromAddress)
        addFromAddress();
    else if (chosen == folder)
        shell.openLocalPath(gamesFolder);
}
