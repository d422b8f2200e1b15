// Windows programs on Windows itself: started as they are, with no Wine in between.
#include "platform/WineRunner.h"

#ifdef Q_OS_WIN

#include <QFileInfo>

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

class DirectWindowsRunner : public WindowsProgramRunner {
public:
    WindowsStartProblem problem(const WindowsStart& start) override
    {
        const bool shellOpen = start.form == WindowsStart::Form::ShellOpen;
        if (shellOpen ? ShellTarget(start.file).isEmpty() : !QFileInfo(start.file).isFile())
            return WindowsStartProblem::ProgramMissing;
        if (shellOpen && !IsExactParameterText(start.parameters))
            return WindowsStartProblem::BadParameters;
        return WindowsStartProblem::None;
    }

    HostCommand command(const WindowsStart& start) override
    {
        HostCommand command;
        command.workingFolder = start.workingFolder;
        if (start.form == WindowsStart::Form::Direct) {
            command.program = start.file;
            command.arguments = start.arguments;
            return command;
        }
        // Pieces without blanks or quotes are joined again by single blanks: the parameter
        // text arrives exactly.
        command.program = ShellTarget(start.file);
        if (!start.parameters.isEmpty())
            command.arguments = start.parameters.split(QLatin1Char(' '));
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
