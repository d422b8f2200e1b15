// The configurations the outside emulators read, against files written by hand from their
// rules: byte for byte in the legacy code page with CR LF lines. A golden file names the
// game folder, the program folder and the game folder with doubled backslashes by
// @GAME@, @PROGRAM@ and @GAME2@ (the test's folders differ on every run).
#include "EmulatorRunFixture.h"
#include "launch/ConsoleRuns.h"
#include "launch/Pc98Runs.h"
#include "launch/PcemRun.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace launchtest;

const QString kGolden = QStringLiteral(KELVORUNDA_FIXTURES_DIR "/emulator-configs/");

QByteArray Golden(const QString& relative)
{
    QFile file(kGolden + relative);
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "no golden file " << relative.toStdString();
    return file.readAll();
}

struct EmulatorConfigGolden : EmulatorRunFixture {
    // The golden file with the folders of this run put in, in the legacy code page.
    QByteArray expected(const QString& relative) const
    {
        QByteArray bytes = Golden(relative);
        const QString doubled = QString(G()).replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
        bytes.replace("@GAME2@", ansi(doubled));
        bytes.replace("@GAME@", ansi(G()));
        bytes.replace("@PROGRAM@", ansi(P()));
        return bytes;
    }
    static const PlannedFile* FileAt(const RunPlan& plan, const QString& path)
    {
        for (const PlannedFile& file : plan.files) {
            if (file.path == path)
                return &file;
        }
        return nullptr;
    }
};

TEST_F(EmulatorConfigGolden, EachEmulatorsConfigurationIsWrittenByteForByte)
{
    const struct {
        const char* name;
        const char* templ; // golden source -> its place under the program folder
        const char* placed;
        QStringList gameFiles;
        std::function<RunPlan(const EmulatorRunInput&)> run;
        const char* written; // under the program folder
        const char* golden;
    } cases[] = {
        {"snes9x",
         "snes9x/Default.cfg",
         "Emul/SNES9X/Default.cfg",
         {"GAME.ZIP"},
         PlanSnes9xRun,
         "Emul/SNES9X/snes9x.cfg",
         "snes9x/snes9x.cfg.expected"},
        {"fusion",
         "fusion/Default.ini",
         "Emul/Fusion/Default.ini",
         {"GAME.ISO", "GAME.CUE"},
         PlanFusionRun,
         "Emul/Fusion/Fusion.ini",
         "fusion/Fusion.ini.expected"},
        {"vbam",
         "vba/Default.ini",
         "Emul/VBA/Default.ini",
         {"GAME.GBA"},
         PlanVbamRun,
         "Emul/VBA/vbam.ini",
         "vba/vbam.ini.expected"},
        {"np21nt",
         "np21nt/default.ini",
         "Emul/np21nt/default.ini",
         {"Disk.FDI", "GAME.HDI", "FONT.BMP"},
         PlanNp21ntRun,
         "Emul/np21nt/np21nt.ini",
         "np21nt/np21nt.ini.expected"},
        {"pcem",
         "pcem/GAME.cfg",
         "",
         {"GAME.cfg", "B_DRIVE.IMG", "C_DRIVE.IMG", "D_DRIVE.IMG", "GAME.MYPC.nvr"},
         [](const EmulatorRunInput& in) { return PlanPcemRun(in, CdSettings{}); },
         "Emul/PCemV14/configs/Kelvorunda.cfg",
         "pcem/Kelvorunda.cfg.expected"},
    };
    // The emulators share one program and game folder: each looks only at its own files.
    for (const auto& c : cases) {
        if (QLatin1String(c.placed).isEmpty())
            gameFile(QStringLiteral("GAME.cfg"), Golden(QString::fromLatin1(c.templ)));
        else
            programFile(QString::fromLatin1(c.placed), Golden(QString::fromLatin1(c.templ)));
        for (const QString& name : c.gameFiles) {
            if (name != QLatin1String("GAME.cfg"))
                gameFile(name);
        }
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RunPlan plan = c.run(input());
        ASSERT_EQ(plan.status, RunPlan::Status::Start) << plan.message.toStdString();
        const PlannedFile* file = FileAt(plan, programPath(QString::fromLatin1(c.written)));
        ASSERT_NE(file, nullptr);
        const QByteArray golden = expected(QString::fromLatin1(c.golden));
        EXPECT_EQ(file->bytes, golden) << "written:\n"
                                       << text(file->bytes).toStdString() << "\nexpected:\n"
                                       << text(golden).toStdString();
    }
}

// The game keeps the same NP21nt configuration the emulator reads.
TEST_F(EmulatorConfigGolden, Np21ntGivesTheGameTheSameBytes)
{
    programFile(QStringLiteral("Emul/np21nt/default.ini"), Golden(QStringLiteral("np21nt/default.ini")));
    for (const char* name : {"Disk.FDI", "GAME.HDI", "FONT.BMP"})
        gameFile(QString::fromLatin1(name));
    const RunPlan plan = PlanNp21ntRun(input());
    ASSERT_EQ(plan.status, RunPlan::Status::Start) << plan.message.toStdString();
    const PlannedFile* own = FileAt(plan, gamePath(QStringLiteral("np21nt.ini")));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->bytes, expected(QStringLiteral("np21nt/np21nt.ini.expected")));
}

} // namespace
