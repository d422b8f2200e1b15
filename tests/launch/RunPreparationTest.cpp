// A run asks, installs and reads the window before it is planned; the plan of every runner
// then only reads: it neither asks, nor installs, nor writes.
#include "LaunchHome.h"
#include "launch/AutoexecTail.h"
#include "launch/DosboxRunner.h"
#include "launch/OtherEmulatorRunner.h"
#include "launch/RunPreparation.h"
#include "settings/SettingsFiles.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <gtest/gtest.h>

namespace {

using namespace launchtest;

// Records the packs asked for while preparing; once closed, any call fails the test.
struct ClosingInstaller : ExecuterInstaller {
    bool open = true;
    QList<PackNeed> asked;
    bool take(const PackNeed& need)
    {
        if (!open)
            ADD_FAILURE() << "a pack was asked for while planning: " << need.name.toStdString();
        asked << need;
        return true;
    }
    bool EnsureExecuterInstalled(const QString& executer, bool buildNeeded) override
    {
        return take(PackNeed{PackNeed::Kind::Executer, executer, buildNeeded});
    }
    bool EnsureEmulInstalled(const QString& program) override
    {
        return take(PackNeed{PackNeed::Kind::Emulator, program, false});
    }
    bool EnsureToolsInstalled(const QString& program) override
    {
        return take(PackNeed{PackNeed::Kind::Tools, program, false});
    }
};

// The scripted window while preparing; once closed, any question fails the test.
struct ClosingUi : LaunchUi {
    LaunchUi& inner;
    bool open = true;
    explicit ClosingUi(LaunchUi& ui) : inner(ui) {}
    void check(const char* what) const
    {
        if (!open)
            ADD_FAILURE() << "the window was asked while planning: " << what;
    }
    int choose(const QStringList& titles) override { return check("choose"), inner.choose(titles); }
    int chooseProgram(const QStringList& lines) override { return check("chooseProgram"), inner.chooseProgram(lines); }
    void armWindowPlacement(qint64 pid, const WindowToPlace& window) override
    {
        check("armWindowPlacement"), inner.armWindowPlacement(pid, window);
    }
    void startedWithoutPlacement() override { check("startedWithoutPlacement"), inner.startedWithoutPlacement(); }
    void showStartEntriesPage() override { check("showStartEntriesPage"), inner.showStartEntriesPage(); }
    bool unpackGame(const QString& folder) override { return check("unpackGame"), inner.unpackGame(folder); }
    DosboxWindowPosition windowPosition() override { return check("windowPosition"), inner.windowPosition(); }
};

// The scripted prompter while preparing; once closed, any question or message fails the
// test (the runners reach the state's prompter).
struct ClosingPrompter : Prompter {
    Prompter& inner;
    bool open = true;
    explicit ClosingPrompter(Prompter& prompter) : inner(prompter) {}
    void check(const char* what) const
    {
        if (!open)
            ADD_FAILURE() << "the user was asked while planning: " << what;
    }
    bool confirm(const QString& title, const QString& text) override { return check("confirm"), inner.confirm(title, text); }
    void inform(const QString& title, const QString& text) override { check("inform"), inner.inform(title, text); }
    Answer confirmAll(const QString& title, const QString& text) override
    {
        return check("confirmAll"), inner.confirmAll(title, text);
    }
    std::optional<QString> askText(const QString& title, const QString& prompt, const QString& suggested) override
    {
        return check("askText"), inner.askText(title, prompt, suggested);
    }
    QString chooseFolder(const QString& title, const QString& start) override
    {
        return check("chooseFolder"), inner.chooseFolder(title, start);
    }
};

struct RunPreparation : LaunchHome {
    // Every file under the home folder with its size and time.
    QMap<QString, QPair<qint64, QDateTime>> snapshot() const
    {
        QMap<QString, QPair<qint64, QDateTime>> files;
        QDirIterator it(home.root(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            files.insert(info.filePath(), qMakePair(info.size(), info.lastModified()));
        }
        return files;
    }
    void addGameOf(const QString& folder, const QString& executer, const ConfigTable* settings = nullptr)
    {
        ConfigTable table = settings ? *settings : FillDefaultConfig(state.gOptionSchema);
        table.setValue(0, 0, QString::number(ExecuterNames(state.gOptionSchema).indexOf(executer)));
        addGame(folder, GameConfigText(table, FillDefaultConfig(state.gOptionSchema)).toUtf8());
        rescan();
        makeCurrent(folder);
    }
};

TEST_F(RunPreparation, EveryRunnersPlanOnlyReadsWhatThePreparedRequestCarries)
{
    // A DOS game with glide on (its glide.ini is sized for the screen), a console game and
    // a Windows game whose chosen entry runs in a window through its tool.
    addNativeBuild(QStringLiteral("0.74_SVN"));
    home.write(QStringLiteral("Executer/0.74_SVN/glide.ini"), "old");
    home.write(QStringLiteral("Emul/SNES9X/Default.cfg"), " Dir:Roms         = x\r\n");
    home.write(QStringLiteral("Emul/SNES9X/SNES9X.EXE"), "MZ");
    home.write(QStringLiteral("Tools/dxwnd/dxwnd.exe"), "MZ");
    ConfigTable glide = FillDefaultConfig(state.gOptionSchema);
    SetChoice(glide, QStringLiteral("glide"), QStringLiteral("true"), state.gOptionSchema);
    const DosboxRunner dosbox(state);
    const OtherEmulatorRunner other(state);
    const struct {
        const char* folder;
        const char* executer;
        const EmulatorRunner& runner;
        const char* entries;
        PackNeed need;
        const ConfigTable* settings;
    } cases[] = {
        {"Doom", "0.74_SVN", dosbox, "GAME.EXE",
         PackNeed{PackNeed::Kind::Executer, QStringLiteral("0.74_SVN"), !haveDosbox()}, &glide},
        {"Mario", "SNES9X", other, "",
         PackNeed{PackNeed::Kind::Emulator, home.path(QStringLiteral("Emul/SNES9X/SNES9X.EXE")), false}, nullptr},
        {"Quest", "Windows", other, "GAME.EXE\r\nWIN::GAME.EXE",
         PackNeed{PackNeed::Kind::Tools, home.path(QStringLiteral("Tools/dxwnd")), false}, nullptr},
    };
    home.write(QStringLiteral("Games/Mario/MARIO.ZIP"), "PK");
    home.write(QStringLiteral("Games/Quest/ZARNEL/game.dxwnd"), "");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        addGameOf(QString::fromLatin1(c.folder), QString::fromLatin1(c.executer), c.settings);
        ClosingInstaller installer;
        ClosingUi closing(ui);
        ClosingPrompter closingPrompter(prompter);
        state.prompter = &closingPrompter;
        ui.chosen = 1;
        ui.position = DosboxWindowPosition{true, QStringLiteral("12"), QStringLiteral("34")};
        RunRequest request = currentGameRequest();
        request.executer = LookUpExecuter(QString::fromLatin1(c.executer));
        request.entriesText = QString::fromLatin1(c.entries);
        ASSERT_FALSE(PrepareRun(state, closing, installer, c.runner, request));
        EXPECT_EQ(installer.asked, QList<PackNeed>{c.need});
        EXPECT_EQ(request.windowPosition.x, QStringLiteral("12"));

        installer.open = false;
        closing.open = false;
        closingPrompter.open = false;
        const auto before = snapshot();
        const RunPlan plan = c.runner.plan(request);
        EXPECT_EQ(plan.status, RunPlan::Status::Start) << plan.message.toStdString();
        EXPECT_FALSE(plan.files.isEmpty() && plan.windowsStarts.isEmpty() && plan.program.isEmpty());
        EXPECT_EQ(snapshot(), before);
        // The same request plans the same run.
        const RunPlan again = c.runner.plan(request);
        EXPECT_EQ(again.arguments, plan.arguments);
        EXPECT_EQ(again.files.size(), plan.files.size());
        state.prompter = nullptr;
    }
    // The chooser was offered while preparing the Windows game, never while planning.
    EXPECT_EQ(ui.choices.size(), 2);
}

// A Windows game names its packs from what its request says: the tool pack of a "WIN::"
// first line whose marker the game holds, nothing for any other entry. Naming them plans
// nothing (the request need not carry what only the plan reads: its settings and files).
TEST_F(RunPreparation, AWindowsGameNamesItsToolPackFromItsRequestWithoutPlanning)
{
    struct CountingRunner : OtherEmulatorRunner {
        using OtherEmulatorRunner::OtherEmulatorRunner;
        mutable int plans = 0;
        RunPlan plan(const RunRequest& request) const override
        {
            ++plans;
            return OtherEmulatorRunner::plan(request);
        }
    };
    addGameOf(QStringLiteral("Quest"), QStringLiteral("Windows"));
    for (const char* marker : {"game.dxwnd", "hooked.hook", "newer.dxwnd_new", "both.hook", "both.dxwnd", "sub\\game.dxwnd"})
        home.write(QStringLiteral("Games/Quest/ZARNEL/") + QLatin1String(marker), "");
    home.makeFolder(QStringLiteral("TOOLS/D3DWindow")); // an existing pack keeps its spelling
    const struct {
        const char* entries;
        bool picked;
        QString pack; // empty: none
    } cases[] = {
        {"WIN::Game.exe", false, home.path(QStringLiteral("TOOLS/dxwnd"))},
        {"WIN::HOOKED.EXE", false, home.path(QStringLiteral("TOOLS/D3DWindow"))},
        {"WIN::newer.lnk", false, home.path(QStringLiteral("TOOLS/dxwnd_new"))},
        {"WIN::both.exe", false, home.path(QStringLiteral("TOOLS/dxwnd"))},
        {"WIN::Game.exe\r\nOTHER.EXE", false, home.path(QStringLiteral("TOOLS/dxwnd"))},
        {"OTHER.EXE\r\nWIN::Game.exe", false, {}},
        {"GAME.EXE", false, {}},
        {"WIN::unmarked.exe", false, {}},
        {"WIN::sub\\game.exe", false, {}},
        {"WIN::", false, {}},
        {"", false, {}},
        {"WIN::Game.exe", true, {}},
    };
    const CountingRunner runner(state);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.entries) + (c.picked ? " (picked)" : ""));
        RunRequest request = currentGameRequest();
        request.executer = LookUpExecuter(QStringLiteral("Windows"));
        request.entriesText = QString::fromLatin1(c.entries);
        request.pickedFile = c.picked;
        const QList<PackNeed> expected =
            c.pack.isEmpty() ? QList<PackNeed>{} : QList<PackNeed>{PackNeed{PackNeed::Kind::Tools, c.pack, false}};
        EXPECT_EQ(runner.packsFor(request), expected);
    }
    EXPECT_EQ(runner.plans, 0);
}

// The settings a run reads again (a chosen entry's own file, the whole games folder) lie
// over the Default.conf the launch read once and carries, never over a second read of it:
// here the file on disk cannot be read at all.
TEST_F(RunPreparation, SettingsReadAgainLieOverTheDefaultsTheRequestCarries)
{
    addNativeBuild(QStringLiteral("0.74"));
    addGameOf(QStringLiteral("Doom"), QStringLiteral("0.74_SVN"));
    home.write(QStringLiteral("Games/Doom/DosBox/setup.conf"), executerLine(QStringLiteral("0.74")));
    ConfigTable carried = FillDefaultConfig(state.gOptionSchema);
    SetChoice(carried, QStringLiteral("version"), QStringLiteral("0.73"), state.gOptionSchema);
    SetChoice(carried, QStringLiteral("memsize"), QStringLiteral("48"), state.gOptionSchema);
    ConfigTable chosen = carried;
    SetChoice(chosen, QStringLiteral("version"), QStringLiteral("0.74"), state.gOptionSchema);
    QFile::remove(home.path(QStringLiteral("Default.conf"))); // written by the scan's first read
    home.makeFolder(QStringLiteral("Default.conf"));
    const DosboxRunner dosbox(state);
    const struct {
        const char* name;
        const char* settingsFile;
        bool wholeGamesFolder;
        const ConfigTable& expected;
        const char* executer;
    } cases[] = {
        {"a chosen entry's file", "setup.conf", false, chosen, "0.74"},
        {"the whole games folder", "", true, carried, "0.73"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunRequest request = currentGameRequest();
        request.executer = LookUpExecuter(QStringLiteral("0.74"));
        request.entriesText = QStringLiteral("GAME.EXE");
        request.settingsFile = QString::fromLatin1(c.settingsFile);
        request.wholeGamesFolder = c.wholeGamesFolder;
        request.defaults = carried;
        const std::optional<RunPlan> refusal = PrepareRun(state, ui, installer, dosbox, request);
        ASSERT_FALSE(refusal) << refusal->message.toStdString();
        ASSERT_TRUE(request.settings);
        EXPECT_EQ(request.settings->table, c.expected);
        EXPECT_EQ(request.settings->executer, QLatin1String(c.executer));

        // Without the carried value it is read, and the unreadable file stops the run.
        request.defaults.reset();
        const std::optional<RunPlan> unread = PrepareRun(state, ui, installer, dosbox, request);
        ASSERT_TRUE(unread);
        EXPECT_EQ(unread->status, RunPlan::Status::Refused);
        EXPECT_TRUE(unread->message.contains(home.path(QStringLiteral("Default.conf")))) << unread->message.toStdString();
    }
}

// The glide.ini of a run at the desktop size is written for the screen the request carries.
TEST_F(RunPreparation, TheGlideIniFollowsTheScreenOfTheRequest)
{
    addNativeBuild(QStringLiteral("0.74_SVN"));
    home.write(QStringLiteral("Executer/0.74_SVN/glide.ini"), "old");
    ConfigTable glide = FillDefaultConfig(state.gOptionSchema);
    SetChoice(glide, QStringLiteral("glide"), QStringLiteral("true"), state.gOptionSchema);
    SetChoice(glide, QStringLiteral("fullscreen"), QStringLiteral("true"), state.gOptionSchema);
    SetChoice(glide, QStringLiteral("fullresolution"), QStringLiteral("desktop"), state.gOptionSchema);
    addGameOf(QStringLiteral("Doom"), QStringLiteral("0.74_SVN"), &glide);
    const DosboxRunner dosbox(state);
    RunRequest request = currentGameRequest();
    request.executer = LookUpExecuter(QStringLiteral("0.74_SVN"));
    request.entriesText = QStringLiteral("GAME.EXE");
    ASSERT_FALSE(PrepareRun(state, ui, installer, dosbox, request));
    QList<QByteArray> written;
    for (const QSize size : {QSize(640, 480), QSize(1920, 1200)}) {
        request.screenSize = size;
        const RunPlan plan = dosbox.plan(request);
        ASSERT_EQ(plan.files.size(), 2);
        EXPECT_EQ(plan.files[1].bytes, GlideIniBytes(state.gOptionSchema, request.settings->table, size, state.codec));
        written << plan.files[1].bytes;
    }
    EXPECT_NE(written[0], written[1]);
}

} // namespace
