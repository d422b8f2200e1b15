#pragma once

#include "downloads/AddFromAddress.h"
#include "downloads/DownloadOptions.h"
#include "downloads/PackInstaller.h"

#include <QPoint>
#include <functional>

class DesktopShell;

class QWidget;

// The queue setup of this program folder: the program itself as helper, temp in the
// program folder, the cue and the helper kind of the download options.
DownloadQueueSetup MakeDownloadQueueSetup(const AppState& state, const DownloadOptions& options);

// The window parts of the add-by-address command over `window`: clipboard, the address
// prompt, message boxes, the queue window, the shell's open and the real network, whose
// waits `cancel` (when given) ends and whose errors are in the edition's language. The
// caller adds `setBusy` (busy panel with UI text 392, picAddGame disabled) and `addGame`.
AddByAddressPorts MakeAddByAddressPorts(QWidget* window, AppState& state, const DownloadOptions& options,
                                        const WaitCancel* cancel = nullptr);

// The window parts of the pack installer over `window` (question boxes, the queue window,
// the real network as above); the caller adds `setBusy` (busy panel with UI text 391).
PackInstallPorts MakePackInstallPorts(QWidget* window, AppState& state, const DownloadOptions& options,
                                      const WaitCancel* cancel = nullptr);

// The right-click menu of the add-game box: "url 입력하기" runs `addFromAddress`,
// "게임저장 폴더 열기" opens the games folder.
void ShowAddGameMenu(QWidget* box, const QPoint& globalPosition, const QString& gamesFolder, DesktopShell& shell,
                     const std::function<void()>& addFromAddress);
