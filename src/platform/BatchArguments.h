#pragma once

// A batch file started on Windows is run by cmd.exe, which reads its command line as a
// command of its own: & | < > ^ ( ) outside double quotes and %name% anywhere would do
// something else than hand the text to the batch file. These prepare a batch file's start
// so that the file receives exactly the text it is given.
//
// The command line is the one QProcess makes on Windows: the program and each argument
// joined by blanks, an argument that is empty or holds a blank or tab wrapped in double
// quotes, others passed as they are.
#include <QString>
#include <QStringList>
#include <optional>

// Whether Windows starts `file` through cmd.exe (".bat" or ".cmd", in any case).
bool IsBatchFile(const QString& file);

// The arguments to hand to QProcess for a batch file, each reaching the file as it is
// given: outside quotes a caret goes before each of & | < > ^ ( ) %, which cmd.exe then
// takes as plain text (a caret before % leaves no variable name that is set); inside
// quotes the text stands as it is. Nothing when an argument cannot get there whole: a
// double quote, a control character, or a % in an argument that is quoted.
std::optional<QStringList> BatchFileArguments(const QStringList& arguments);

// Whether a batch file's path can stand as the program of that command line: no % (cmd.exe
// expands it even in quotes), and none of & ^ ( ) unless a blank in the path has it quoted.
bool IsBatchFilePathSafe(const QString& path);

// The arguments to hand to QProcess for `program` (a path in Qt's form): as they are for a
// program, through BatchFileArguments for a batch file. Nothing when a batch file's path or
// arguments cannot be handed over.
std::optional<QStringList> ArgumentsForProgram(const QString& program, const QStringList& arguments);
