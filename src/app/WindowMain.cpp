// The main window's half of both programs, in a module of its own (see main.cpp): only a
// start without a helper verb loads it, with the widgets, pictures and networking it needs.

#include "app/ProgramServices.h"
#include "library/AppState.h"
#include "library/GameListPreload.h"
#include "platform/IconTheme.h"
#include "core/UiTextIds.h"
#include "widgets/MessageBoxes.h"
#include "ui/DesktopOpenTeller.h"
#include "ui/DownloadWiring.h"
#include "widgets/MessageBoxPrompter.h"
#include "ui/frmDosGames.h"
#include "ui/frmOutput.h"
#include "widgets/FileDialogHistory.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

extern "C" Q_DECL_EXPORT int KelvorundaWindowMain(int& argc, char** argv)
{
    // The list cache is read while the application object and the window are made.
    GameListPreload preload(AppPaths::beforeApplication(argv[0]).programFolder(), LegacyCodec::fromEnvironment());
    QApplication app(argc, argv);
    UseDesktopIconTheme();
    AppState state;
    state.paths = AppPaths::fromEnvironment();
    KeepFileDialogHistoryIn(state.paths.programFolder());
    state.codec = LegacyCodec::fromEnvironment();
    state.gameListPreload = &preload;
    state.programFile = QCoreApplication::applicationFilePath();
    state.shell = TellingDesktopShell(state);

    frmDosGames window(state, MakeWindowServices(state));
    MessageBoxPrompter prompter(&window, state.gUiText);
    state.prompter = &prompter;
    // A failed start-up shows its ErrorCode (11 texts, 12 settings, 18 games, 20 Default.conf).
    if (const std::optional<StartUpFailure> failure = window.Form_Load()) {
        std::fprintf(stderr, "Start-up step %d failed: %s\n", failure->errorCode, qPrintable(failure->detail));
        ShowMessageBox(nullptr, state.gUiText, QMessageBox::Critical, QStringLiteral("Error"),
                       StartUpErrorText(failure->errorCode));
        return 1;
    }
    if (!window.libraryNotice().text.isEmpty())
        prompter.inform(state.gUiText.text(kTextProgramTitle), window.libraryNotice().text);
    if (!window.libraryNotice().problems.isEmpty())
        ShowReport(&window, state.gUiText.text(kTextProgramTitle),
                   window.libraryNotice().problems.join(QStringLiteral("\r\n")), state.gUiText.text(kTextOk));
    // The start-up's last step, once the window is up: the version check and the daily tip.
    window.downloads().CheckUpdateAndDailyTip();
    return app.exec();
}
