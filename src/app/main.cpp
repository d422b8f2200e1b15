// Entry of both programs. The command text (the arguments after the program path) picks
// the mode: "list", a helper verb ("split||...") or the main window.

#include "core/AppState.h"
#include "core/ProgramEntry.h"
#include "ui/MessageBoxPrompter.h"
#include "ui/frmDosGames.h"

#include <QApplication>
#include <QCoreApplication>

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
        return RunHelperMode(paths, commandText);
    }

    QApplication app(argc, argv);
    AppState state;
    state.paths = AppPaths::fromEnvironment();
    state.codec = LegacyCodec::fromEnvironment();
    state.programFile = QCoreApplication::applicationFilePath();

    frmDosGames window(state);
    MessageBoxPrompter prompter(&window);
    state.prompter = &prompter;
    window.show();
    return app.exec();
}
