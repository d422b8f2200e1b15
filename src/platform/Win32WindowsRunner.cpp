// Windows programs on Windows itself: started as they are, with no Wine in between.
//
// Syntax check of this Windows-only file on Linux, with the mingw-w64 compiler over the
// installed Qt headers:
//   x86_64-w64-mingw32-g++ -std=c++20 -fsyntax-only -fPIC -Isrc $(pkg-config --cflags Qt6Core)
//     src/platform/Win32WindowsRunner.cpp   (one line)
#include "platform/WineRunner.h"

#ifdef Q_OS_WIN

#include "platform/BatchArguments.h"

#include <QFileInfo>
#include <optional>

namespace {

// The shell's open finds a program named without its extension too.
QString ShellTarget(const QString& file)
{
    if (QFileInfo(file).isFile())
        return file;
    for (const char* extension : {".exe", ".com", ".bat"}) {
        const QString candidate = file + QLatin1String(extension);
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return {};
}

// The pieces of a shell-open parameter text: it holds no blanks or quotes of its own, so
// the pieces joined again by single blanks give the text exactly.
QStringList ParameterPieces(const QString& parameters)
{
    return parameters.isEmpty() ? QStringList() : parameters.split(QLatin1Char(' '));
}

class DirectWindowsRunner : public WindowsProgramRunner {
public:
    WindowsStartProblem problem(const WindowsStart& start) override
    {
        const bool shellOpen = start.form == WindowsStart::Form::ShellOpen;
        if (shellOpen ? ShellTarget(start.file).isEmpty() : !QFileInfo(start.file).isFile())
            return WindowsStartProblem::ProgramMissing;
        if (shellOpen && !IsExactParameterText(start.parameters))
            return WindowsStartProblem::BadParameters;
        const std::optional<QStringList> arguments =
            shellOpen ? ArgumentsForProgram(ShellTarget(start.file), ParameterPieces(start.parameters))
                      : ArgumentsForProgram(start.file, start.arguments);
        if (!arguments)
            return WindowsStartProblem::BadParameters;
        return WindowsStartProblem::None;
    }

    HostCommand command(const WindowsStart& start) override
    {
        HostCommand command;
        command.workingFolder = start.workingFolder;
        // problem() has refused a start whose arguments cannot be handed over.
        if (start.form == WindowsStart::Form::Direct) {
            command.program = start.file;
            command.arguments = ArgumentsForProgram(command.program, start.arguments).value_or(QStringList());
            return command;
        }
        command.program = ShellTarget(start.file);
        command.arguments = ArgumentsForProgram(command.program, ParameterPieces(start.parameters)).value_or(QStringList());
        return command;
    }

    QList<QPair<QString, QString>> environment() const override { return {}; }
    QString wineProgram() const override { return {}; }
};

} // namespace

std::unique_ptr<WindowsProgramRunner> MakeWindowsProgramRunner(const QByteArray&)
{
    return std::make_unique<DirectWindowsRunner>();
}

#endif
