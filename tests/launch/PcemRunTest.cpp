// The PCem run: its configuration byte for byte, the NVRAM copy and the start.
#include "EmulatorRunFixture.h"
#include "launch/PcemRun.h"

#include <gtest/gtest.h>

namespace {

using namespace launchtest;

// Fixture for planning a PCem run: it writes a machine configuration into the game folder, plans
// it, and looks up the planned files under Emul/PCemV14.
struct PcemRun : EmulatorRunFixture {
    // A machine configuration of `count` lines "line<n>".
    QStringList machine(int count = 32) const
    {
        // Lines run from "line1" to "line<count>", so each line's text shows its position. The
        // default of 32 covers every index the tests replace.
        QStringList lines;
        for (int i = 1; i <= count; ++i)
            lines << QStringLiteral("line%1").arg(i);
        return lines;
    }
    void addMachine(const QStringList& lines, const char* name = "GAME.cfg") const
    {
        // The lines are joined with kCrLf and encoded through ansi, which is the same encoding the
        // expected output uses later.
        gameFile(QString::fromLatin1(name), ansi(lines.join(kCrLf)));
    }
    RunPlan run(const CdSettings& cd = {}) const { return PlanPcemRun(input(), cd); }
    const PlannedFile* file(const RunPlan& plan, const QString& relative) const
    {
        for (const PlannedFile& f : plan.files) {
            // Only an exact match with programPath of the relative path counts. When nothing
            // matches the result is nullptr, so callers assert before dereferencing.
            if (f.path == programPath(QStringLiteral("Emul/PCemV14/") + relative))
                return &f;
        }
        return nullptr;
    }
};

TEST_F(PcemRun, WritesOurConfigurationWithTheDrivesAndCopiesTheNvram)
{
    // Both confirm lines should come out as 1. The lines "a" and "b" around them must come through
    // byte for byte.
    programFile(QStringLiteral("Emul/PCemV14/pcem.cfg"),
                "a\r\nconfirm_on_stop_emulation = 0\r\nconfirm_on_stop_emulation = 0\r\nb");
    QStringList lines = machine();
    // Because of the empty first line, index 14 here replaces "line14". In the next test, which
    // has no empty line, index 14 replaces "line15".
    lines.prepend(QString()); // a leading empty line goes
    addMachine(lines);
    gameFile(QStringLiteral("GAME.MYPC.nvr"), "NVRAM");
    gameFile(QStringLiteral("C_DRIVE.IMG"));
    gameFile(QStringLiteral("d_drive.img"));
    gameFile(QStringLiteral("B_DRIVE.IMG")); // without A it does not count
    const RunPlan plan = run();
    ASSERT_EQ(plan.status, RunPlan::Status::Start) << plan.message.toStdString();

    ASSERT_NE(file(plan, QStringLiteral("pcem.cfg")), nullptr);
    EXPECT_EQ(file(plan, QStringLiteral("pcem.cfg"))->bytes,
              QByteArray("a\r\nconfirm_on_stop_emulation = 1\r\nconfirm_on_stop_emulation = 1\r\nb"));
    // Lines count from the file's first, the empty one too, which the join then drops.
    QStringList expected = lines;
    expected[14] = QStringLiteral("disc_a = ");
    expected[15] = QStringLiteral("disc_b = ");
    expected[20] = QStringLiteral("cdrom_path = ");
    expected[25] = QStringLiteral("hdc_fn = ") + G() + QStringLiteral("\\C_DRIVE.IMG");
    // The lowercase "d_drive.img" is still taken for hdd_fn and keeps its own spelling.
    expected[29] = QStringLiteral("hdd_fn = ") + G() + QStringLiteral("\\d_drive.img");
    // The written configuration drops the leading empty line, so the expected list must drop it
    // too.
    expected.removeFirst();
    // The configuration and NVRAM copies take the name "Kelvorunda". The part "MYPC" of
    // GAME.MYPC.nvr is kept in the copy's name.
    const PlannedFile* config = file(plan, QStringLiteral("configs/Kelvorunda.cfg"));
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->bytes, ansi(expected.join(kCrLf)));
    ASSERT_NE(file(plan, QStringLiteral("nvr/Kelvorunda.MYPC.nvr")), nullptr);
    EXPECT_EQ(file(plan, QStringLiteral("nvr/Kelvorunda.MYPC.nvr"))->bytes, QByteArray("NVRAM"));

    ASSERT_EQ(plan.windowsStarts.size(), 1);
    const WindowsStart& start = plan.windowsStarts[0].start;
    EXPECT_EQ(start.form, WindowsStart::Form::Direct);
    EXPECT_EQ(start.file, programPath(QStringLiteral("Emul/PCemV14/PCem.exe")));
    // The argument is a backslash path built from P(), not the programPath form used for the
    // planned files.
    EXPECT_EQ(start.arguments,
              (QStringList{QStringLiteral("--config"), P() + QStringLiteral("\\Emul\\PCemV14\\configs\\Kelvorunda.cfg")}));
    EXPECT_EQ(start.workingFolder, programPath(QStringLiteral("Emul/PCemV14")));
}

TEST_F(PcemRun, FloppiesCdAndNvramNamesFollowTheGame)
{
    addMachine(machine());
    gameFile(QStringLiteral("X.nvr"));
    gameFile(QStringLiteral("A_DRIVE.IMG"));
    gameFile(QStringLiteral("B_DRIVE.IMG"));
    CdSettings images;
    images.useImages = true;
    images.mode = 1;
    images.images = {QStringLiteral("disc1.iso"), QStringLiteral("disc2.iso")};
    CdSettings folderAsCd = images;
    folderAsCd.mode = 0;
    CdSettings off = images;
    // Only "images" (useImages with mode 1) writes the first image, under G()\DosBox\CD. Mode 0 or
    // images off leave cdrom_path empty.
    off.useImages = false;
    struct Case {
        const char* name;
        CdSettings cd;
        QString cdLine;
    };
    const Case cases[] = {
        {"images", images, QStringLiteral("cdrom_path = ") + G() + QStringLiteral("\\DosBox\\CD\\disc1.iso")},
        {"game folder as CD", folderAsCd, QStringLiteral("cdrom_path = ")},
        {"CD off", off, QStringLiteral("cdrom_path = ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunPlan plan = run(c.cd);
        ASSERT_EQ(plan.status, RunPlan::Status::Start);
        // Splitting on kCrLf makes the indexes match the configuration's lines.
        const QStringList lines = text(file(plan, QStringLiteral("configs/Kelvorunda.cfg"))->bytes).split(kCrLf);
        EXPECT_EQ(lines[14], QStringLiteral("disc_a = ") + G() + QStringLiteral("\\A_DRIVE.IMG"));
        EXPECT_EQ(lines[15], QStringLiteral("disc_b = ") + G() + QStringLiteral("\\B_DRIVE.IMG"));
        EXPECT_EQ(lines[20], c.cdLine);
        EXPECT_NE(file(plan, QStringLiteral("nvr/Kelvorunda.nvr.nvr")), nullptr);
    }
}

TEST_F(PcemRun, WhatCannotBeRunIsToldOrLeftAsItWas)
{
    programFile(QStringLiteral("Emul/PCemV14/pcem.cfg"), "confirm_on_stop_emulation = 0");
    // No machine configuration: pcem.cfg is still fixed, nothing is said.
    RunPlan plan = run();
    EXPECT_EQ(plan.status, RunPlan::Status::NothingToRun);
    EXPECT_TRUE(plan.message.isEmpty());
    ASSERT_EQ(plan.files.size(), 1);
    // Too short a configuration, then no NVRAM file: told, nothing written.
    addMachine(machine(29));
    gameFile(QStringLiteral("GAME.MYPC.nvr"));
    plan = run();
    EXPECT_EQ(plan.status, RunPlan::Status::Refused);
    EXPECT_EQ(plan.message, input().texts.text(479, QStringLiteral("GAME.cfg")));
    // Thirty lines pass the length check. Without the NVRAM file the plan is refused with text 480
    // and plans no files.
    addMachine(machine(30));
    QFile::remove(gamePath(QStringLiteral("GAME.MYPC.nvr")));
    plan = run();
    EXPECT_EQ(plan.status, RunPlan::Status::Refused);
    EXPECT_EQ(plan.message, input().texts.text(480));
    EXPECT_TRUE(plan.files.isEmpty());
}

TEST(PcemNames, TheMachineIsBetweenTheFirstAndSecondDot)
{
    EXPECT_EQ(NvramMachine(QStringLiteral("GAME.MYPC.nvr")), QStringLiteral("MYPC"));
    EXPECT_EQ(NvramMachine(QStringLiteral("X.nvr")), QStringLiteral("nvr"));
    // A line already set to 1 comes back unchanged.
    EXPECT_EQ(ConfirmOnStop(QStringLiteral("confirm_on_stop_emulation = 1")),
              QStringLiteral("confirm_on_stop_emulation = 1"));
}

} // namespace
