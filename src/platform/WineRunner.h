#pragma once

// Windows programs (emulators, their launchers, window tools, Windows games) started from
// this program: directly on Windows, through Wine elsewhere. A start is described as Windows
// makes it (a program with arguments, or the shell's open of a file with a parameter text)
// and turned into the host's command here.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>

struct WindowsStart {
    enum class Form {
        // The program with its arguments, each one element (a quoted path of the old
        // command line is one argument); the started process is the program itself.
        Direct,
        // The shell's open of a file with a parameter text handed over exactly (launchers,
        // tools, Windows games); finds files without an extension too.
        ShellOpen,
    };
    Form form = Form::Direct;
    QString file;          // host path, Qt form
    QStringList arguments; // Direct
    QString parameters;    // ShellOpen: the parameter text
    QString workingFolder; // host path, Qt form
};

// What the host starts.
struct HostCommand {
    QString program;
    QStringList arguments;
    QString workingFolder;
    QList<QPair<QString, QString>> environment; // added to the program's own environment
};

// A host path as Wine programs see it: "Z:" and the absolute path with backslashes.
QString WinePath(const QString& path);

// The locale Wine runs in, so that its ANSI code page is the collection's: CP949 gives
// ko_KR.UTF-8 (made by tools/install-deps), any other page C.UTF-8. Under "C" Wine mangles
// Korean names.
QString WineLocale(const QByteArray& codePage);

// The environment of every Wine start: WINEDEBUG=-all unless the user set WINEDEBUG, and
// LC_ALL by the code page.
QList<QPair<QString, QString>> WineEnvironment(const QByteArray& codePage, bool wineDebugSet);

// Whether a shell-open parameter text can be handed over exactly. Wine's "start" rebuilds
// the command line from pieces split at blanks, so a '"', two blanks in a row, a blank at
// either end or a control character would change on the way.
bool IsExactParameterText(const QString& parameters);

// The Wine command of a start: "wine <exe> <arguments>" for the direct form, else
// "wine start /d <Z:dir> <Z:file> <parameter text split at blanks>".
HostCommand WineCommand(const WindowsStart& start, const QString& wine, const QByteArray& codePage, bool wineDebugSet);

// The machine a program file is built for, from its PE header.
enum class PeMachine { NotPe, I386, Amd64, Other };
PeMachine ReadPeMachine(const QString& file);

// Why a start cannot run here.
enum class WindowsStartProblem {
    None,
    ProgramMissing, // the file is not there
    NoWine,         // no Wine that answers (packages wine, wine64)
    No32BitWine,    // a 32-bit program and Wine's 32-bit part is missing (wine32:i386)
    BadParameters,  // a parameter text that cannot be handed over exactly
};

// Turns starts into host commands, after checking they can run here.
class WindowsProgramRunner {
public:
    virtual ~WindowsProgramRunner() = default;
    virtual WindowsStartProblem problem(const WindowsStart& start) = 0;
    virtual HostCommand command(const WindowsStart& start) = 0;
    // The environment a waited Wine program (reg import) runs with.
    virtual QList<QPair<QString, QString>> environment() const = 0;
    // The program to start for Wine's own commands ("wine").
    virtual QString wineProgram() const = 0;
};

// The runner of this system: Wine's here, the programs themselves on Windows.
std::unique_ptr<WindowsProgramRunner> MakeWindowsProgramRunner(const QByteArray& codePage);

// What the checks know of the installed Wine.
struct WineSetup {
    QString wine;          // the wine program; empty when there is none
    bool runs = false;     // "wine --version" answered
    bool has32Bit = false; // Wine's 32-bit part (package wine32:i386)
};

// Looks Wine up once: on PATH, whether it answers, whether its 32-bit part is installed.
WineSetup FindWineSetup();

class WineRunner : public WindowsProgramRunner {
public:
    explicit WineRunner(QByteArray codePage);
    // With a known setup (tests).
    WineRunner(QByteArray codePage, WineSetup setup);

    WindowsStartProblem problem(const WindowsStart& start) override;
    HostCommand command(const WindowsStart& start) override;
    QList<QPair<QString, QString>> environment() const override;
    QString wineProgram() const override;

private:
    const WineSetup& setup();

    QByteArray m_codePage;
    bool m_known = false;
    WineSetup m_setup;
};
