// Which DOSBox starts a build: the pack's own build, the system's DOSBox, or the Windows
// build under Wine — and the executers the system's DOSBox cannot run.
#include "launch/DosboxProgram.h"
#include "settings/ExecuterTable.h"
#include "support/TestFolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Drives ChooseDosboxProgram with a build folder filled per case and a lookup lambda standing in
// for the search path, so each result depends only on what the case puts there. NeedsOwnBuild
// turns an executer name into the flag that bars the system's DOSBox. The returned DosboxProgram
// carries the program, whether it is a Windows program, its path style and a problem code. A
// second test applies the rule to every listed DOSBox executer, and a third checks the problem
// texts.
enum class Has { Nothing, Native, Exe, Both };

// What one case wants back: the kind of program to check paths against, and the problem code,
// which is None whenever a program was found.
struct Expected {
    const char* program; // "native", "system", "wine" or "" for none
    DosboxProgramProblem problem;
};

TEST(DosboxProgramChoice, ThePacksBuildForExecutersThatNeedItTheSystemsDosboxForTheRest)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Windows starts the build's dosbox.exe itself";
#endif
    using P = DosboxProgramProblem;
    // The native build wins over everything, the system's DOSBox comes next only for executers
    // that do not need their own build, and the build's .exe under Wine comes last. For example
    // "0.74_SVN" with only dosbox.exe, a system dosbox and Wine picks the system's DOSBox, while
    // "W98EN_new" with the same .exe but no Wine gets NoOwnBuild.
    const struct {
        const char* executer;
        Has build;         // what the pack's build folder holds
        bool systemDosbox; // the system has a dosbox
        bool wine;         // Wine is installed
        Expected expected;
    } cases[] = {
        // Plain DOSBox builds: a native build first, then the system's, then Wine.
        {"0.74", Has::Nothing, true, true, {"system", P::None}},
        {"0.74", Has::Native, true, true, {"native", P::None}},
        {"0.74_SVN_new", Has::Exe, false, true, {"wine", P::None}},
        {"0.74_SVN", Has::Exe, true, true, {"system", P::None}},
        {"0.74", Has::Nothing, false, true, {"", P::NoDosbox}},
        {"0.74", Has::Exe, false, false, {"", P::NoDosbox}},
        {"W31KR", Has::Nothing, true, false, {"system", P::None}},
        // Windows 95/98 images and the "-x" executers: never the system's DOSBox.
        {"W95KR_new", Has::Nothing, true, true, {"", P::NoOwnBuild}},
        {"W95KR_new", Has::Native, true, true, {"native", P::None}},
        {"W98JP_old", Has::Exe, true, true, {"wine", P::None}},
        {"W98EN_new", Has::Exe, true, false, {"", P::NoOwnBuild}},
        {"W95JP-x", Has::Both, true, true, {"native", P::None}},
        {"W98KR-x", Has::Exe, true, false, {"", P::NoOwnBuild}},
        {"DOSBox-x", Has::Nothing, true, true, {"", P::NoOwnBuild}},
        {"DOSBox-x", Has::Exe, true, true, {"wine", P::None}},
    };
    // A fresh folder per row, so a build file made for one row is never seen by the next.
    for (const auto& c : cases) {
        TestFolder folder;
        const QString build = folder.makeFolder(QStringLiteral("Executer/build"));
        const QString native = build + QStringLiteral("/dosbox");
        const QString exe = build + QStringLiteral("/dosbox.exe");
        // The native build is a shell script given the owner's execute bit, so it is a runnable
        // file on disk; Both writes it beside dosbox.exe.
        if (c.build == Has::Native || c.build == Has::Both) {
            folder.write(QStringLiteral("Executer/build/dosbox"), "#!/bin/sh\n");
            QFile::setPermissions(native, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // The .exe holds only the two MZ bytes, which the rows expecting Wine show is enough for
        // it to be chosen.
        if (c.build == Has::Exe || c.build == Has::Both)
            folder.write(QStringLiteral("Executer/build/dosbox.exe"), "MZ");
        // Answers only for "dosbox" and "wine", and only when the row says they are installed; an
        // empty string means not found.
        const auto find = [&c](const QString& name) {
            if (name == QLatin1String("dosbox") && c.systemDosbox)
                return QStringLiteral("/usr/bin/dosbox");
            if (name == QLatin1String("wine") && c.wine)
                return QStringLiteral("/usr/bin/wine");
            return QString();
        };
        const DosboxProgram chosen =
            ChooseDosboxProgram(build, QStringLiteral("dosbox.exe"), NeedsOwnBuild(c.executer), find);

        // The trace names the row; the Has value prints as its number, 0 for Nothing up to 3 for
        // Both.
        const QString label = QStringLiteral("%1, build %2, system dosbox %3, wine %4")
                                  .arg(QLatin1String(c.executer))
                                  .arg(static_cast<int>(c.build))
                                  .arg(c.systemDosbox)
                                  .arg(c.wine);
        SCOPED_TRACE(label.toStdString());
        EXPECT_EQ(chosen.problem, c.expected.problem);
        const QString expected = QLatin1String(c.expected.program);
        // Only the native and Wine branches check windowsProgram; a refused row only needs an
        // empty program.
        if (expected == QLatin1String("native")) {
            EXPECT_EQ(chosen.program, native);
            EXPECT_FALSE(chosen.windowsProgram);
            EXPECT_EQ(chosen.pathStyle, PathStyle::Native);
        } else if (expected == QLatin1String("system")) {
            EXPECT_EQ(chosen.program, QStringLiteral("/usr/bin/dosbox"));
            EXPECT_EQ(chosen.pathStyle, PathStyle::Native);
        } else if (expected == QLatin1String("wine")) {
            // The build's .exe, which the Windows program runner starts under Wine.
            EXPECT_EQ(chosen.program, exe);
            EXPECT_TRUE(chosen.windowsProgram);
            EXPECT_EQ(chosen.pathStyle, PathStyle::Wine);
        } else {
            EXPECT_TRUE(chosen.program.isEmpty()) << chosen.program.toStdString();
        }
    }
}

// Every executer of the table that runs on DOSBox, with only the system's DOSBox there:
// the Windows 95/98 images and everything on the DOSBox-x build are refused, the rest run.
TEST(DosboxProgramChoice, EveryDosboxExecuterOfTheTableWithOnlyTheSystemsDosbox)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Windows starts the build's dosbox.exe itself";
#endif
    TestFolder folder;
    const QString build = folder.makeFolder(QStringLiteral("Executer/build"));
    const auto systemOnly = [](const QString& name) {
        return name == QLatin1String("dosbox") ? QStringLiteral("/usr/bin/dosbox") : QString();
    };
    // With an empty build folder and no Wine, the system's DOSBox is the only candidate, so each
    // executer either gets it or is refused; executers that run no DOSBox are skipped.
    for (const ExecuterInfo& info : ListedExecuters()) {
        if (!info.runsOnDosbox())
            continue;
        // The rule the table spells out row by row: Windows 95/98 images and anything built on
        // DOSBox-x need their own build.
        const bool refused = info.isWindows9xImage() || info.build == QLatin1String("DOSBox-x");
        const DosboxProgram chosen =
            ChooseDosboxProgram(build, QStringLiteral("dosbox.exe"), NeedsOwnBuild(info.name), systemOnly);
        EXPECT_EQ(chosen.problem, refused ? DosboxProgramProblem::NoOwnBuild : DosboxProgramProblem::None)
            << info.name.toStdString();
        EXPECT_EQ(chosen.program, refused ? QString() : QStringLiteral("/usr/bin/dosbox")) << info.name.toStdString();
    }
}

TEST(DosboxProgramChoice, TheMessageNamesTheExecuterAndWhereItsBuildBelongs)
{
    // In both editions the NoOwnBuild text must name the executer and the folder its build belongs
    // in; NoDosbox gets some text and None gets none.
    const QString folder = QStringLiteral("/opt/K/Executer/DOSBox-x");
    for (const bool korean : {false, true}) {
        const QString text =
            DosboxProgramProblemText(DosboxProgramProblem::NoOwnBuild, QStringLiteral("W95KR-x"), folder, korean);
        EXPECT_TRUE(text.contains(QStringLiteral("W95KR-x"))) << text.toStdString();
        EXPECT_TRUE(text.contains(folder)) << text.toStdString();
        EXPECT_FALSE(DosboxProgramProblemText(DosboxProgramProblem::NoDosbox, "0.74", folder, korean).isEmpty());
    }
    EXPECT_TRUE(DosboxProgramProblemText(DosboxProgramProblem::None, "0.74", folder, false).isEmpty());
}

} // namespace
