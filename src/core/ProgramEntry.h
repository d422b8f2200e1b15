#pragma once

#include <QString>
#include <QStringList>

class AppPaths;
class HelperVerbTable;
class LegacyCodec;

// How the program was asked to run, from its command text.
enum class ProgramMode {
    List,   // "list" in any case: write GameList.txt and end
    Helper, // a text holding "||": run one helper verb and end
    Normal, // anything else: the main window
};

// The command text: the arguments after the program path, joined by blanks.
QString CommandTextFromArguments(const QStringList& argumentsAfterProgram);

ProgramMode ChooseProgramMode(const QString& commandText);

// List mode: the names of the folders in the games folder named by line 6 of
// Launcher.cfg, written to GameList.txt in the program folder. Returns an exit code.
int RunListMode(const AppPaths& paths, const LegacyCodec& codec);

// Helper mode: runs the verb of the command text from the table and returns the exit code;
// a failure is described on standard error.
int RunHelperMode(const AppPaths& paths, const HelperVerbTable& verbs, const QString& commandText);
