// Entry of both programs. The command text (the arguments after the program path) picks
// the mode: "list", a helper verb ("split||...") or the main window.
//
// Helper verbs start the program again for every join, cut, copy or move (an import's
// "merge2" among them), so the executable itself holds only what those modes need; the
// main window lives in the module KelvorundaWindow beside it, loaded only to show the
// window. Loading the widgets, picture and network libraries took several times as long
// as a helper's own work on a small file.

#include "core/HelperVerbs.h"
#include "core/ProgramEntry.h"
#include "downloads/DownloadVerbs.h"
#include "platform/AppPaths.h"
#include "platform/LegacyCodec.h"

#include <QCoreApplication>
#include <QLibrary>
#include <cstdio>

namespace {

int RunWindow(int& argc, char** argv)
{
    QLibrary module(AppPaths::executableFolder(argv[0]) + QStringLiteral("/KelvorundaWindow"));
    using WindowMain = int (*)(int&, char**);
    const auto windowMain = reinterpret_cast<WindowMain>(module.resolve("KelvorundaWindowMain"));
    if (!windowMain) {
        std::fprintf(stderr, "Cannot load the main window: %s\n", qPrintable(module.errorString()));
        return 1;
    }
    return windowMain(argc, argv);
}

} // namespace

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QString commandText = CommandTextFromArguments(arguments);
    const ProgramMode mode = ChooseProgramMode(commandText);
    if (mode == ProgramMode::Normal)
        return RunWindow(argc, argv);

    QCoreApplication app(argc, argv);
    const AppPaths paths = AppPaths::fromEnvironment();
    if (mode == ProgramMode::List)
        return RunListMode(paths, LegacyCodec::fromEnvironment());
    HelperVerbTable verbs;
    RegisterFileVerbs(verbs);
    RegisterDownloadVerbs(verbs);
    return RunHelperMode(paths, verbs, commandText);
}
