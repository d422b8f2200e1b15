// Entry of both programs. The command text (the arguments after the program path) picks
// the mode: "list", a helper verb ("split||...") or the main window.

#include "library/AppState.h"
#include "core/HelperVerbs.h"
#include "core/ProgramEntry.h"
#include "core/UiTextIds.h"
#include "downloads/DownloadVerbs.h"
#include "ui/DownloadWiring.h"
#include "ui/MessageBoxPrompter.h"
#include "ui/frmDosGames.h"
#include "ui/frmOutput.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <cstdio>

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QString commandText = CommandTextFromArguments(arguments);
    const ProgramMode mode = ChooseProgramMode(commandText);

    if (mode != ProgramMode::Normal) {
        QCoreApplication app(argc, argv);
        const AppPaths paths = AppPaths::fromEnvironment();
        if (mode == ProgramMode::List)
            return RunListMode(paths, LegacyCodec::fromEnvironment());
        HelperVerbTable verbs;
        RegisterFileVerbs(verbs);
        RegisterDownloadVerbs(verbs);
        return RunHelperMode(paths, verbs, commandText);
    }

    QApplication app(argc, argv);
    AppState state;
    state.paths = AppPaths::fromEnvironment();
    state.codec = LegacyCodec::fromEnvironment();
    state.programFile = QCoreApplication::applicationFilePath();

    frmDosGames window(state);
    MessageBoxPrompter prompter(&window, state.gUiText);
    state.prompter = &prompter;
    // A failed start-up shows its ErrorCode (11 texts, 12 settings, 18 games, 20 Default.conf).
    if (const std::optional<StartUpFailure> failure = window.Form_Load()) {
        std::fprintf(stderr, "Start-up step %d failed: %s\n", failure->errorCode, qPrintable(failure->detail));
        QMessageBox::critical(nullptr, QStringLiteral("Error"), StartUpErrorText(failure->errorCode));
        return 1;
    }
    if (!window.libraryNotice().text.isEmpty())
        prompter.inform(state.gUiText.text(kTextProgramTitle), window.libraryNotice().text);
    if (!window.libraryNotice().problems.isEmpty())
        ShowReport(&window, state.gUiText.text(kTextProgramTitle),
                   window.libraryNotice().problems.join(QStringLiteral("\r\n")), state.gUiText.text(kTextOk));
    // Step 13 of the start-up, once the window is up: the version check and the daily tip.
    window.downloads().CheckUpdateAndDailyTip();
    return app.exec();
}
