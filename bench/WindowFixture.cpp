/*
 * Builds and drives an offscreen main window for the benchmarks. ProgramFolderWithCache makes one
 * temporary program folder per game count: it copies the option and language files, generates the
 * games, then starts and closes one window so that the list cache gets written. OpenWindow points
 * its state's paths at such a folder, and start builds the window with the program's own services.
 * listView, paintList and countText look up the window's widgets by object name, so they need a
 * successful start first.
 */
#include "WindowFixture.h"

#include "SyntheticCollection.h"
#include "app/ProgramServices.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <map>

QString ProgramFolderWithCache(int count)
{
    // The static map keeps each QTemporaryDir, and with it its folder, alive for the whole run, so
    // every benchmark asking for the same count reuses one folder.
    static std::map<int, std::unique_ptr<QTemporaryDir>> folders;
    std::unique_ptr<QTemporaryDir>& home = folders[count];
    if (!home) {
        home = std::make_unique<QTemporaryDir>();
        const QDir folder(home->path());
        QFile::copy(QStringLiteral(KELVORUNDA_DATA_DIR "/option.dat"), folder.filePath(QStringLiteral("option.dat")));
        QFile::copy(QStringLiteral(KELVORUNDA_DATA_DIR "/Korean/language.dat"),
                    folder.filePath(QStringLiteral("language.dat")));
        folder.mkpath(QStringLiteral("Games"));
        WriteSyntheticCollection(folder.filePath(QStringLiteral("Games")), count);
        // The first start scans; its close writes the cache every later start reads.
        OpenWindow first(home->path());
        // When the start fails there is no close and so no cache, but the folder path is still
        // returned.
        if (first.start())
            first.window->close();
    }
    return home->path();
}

OpenWindow::OpenWindow(const QString& programFolder)
{
    state.paths = AppPaths(programFolder);
    // The state keeps the address of this member prompter, which is why OpenWindow cannot be
    // copied.
    state.prompter = &prompter;
}

bool OpenWindow::start()
{
    window = std::make_unique<frmDosGames>(state, MakeWindowServices(state));
    // Form_Load gives an empty optional on success and the failure otherwise.
    return !window->Form_Load();
}

QAbstractItemView* OpenWindow::listView() const
{
    auto* report = window->findChild<QAbstractItemView*>(QStringLiteral("LVGamelist"));
    // The report view is used when it is visible, otherwise the flowing-icons view.
    return report->isVisible() ? report : window->findChild<QAbstractItemView*>(QStringLiteral("LVGamelist_flow"));
}

void OpenWindow::paintList() const
{
    // Events are processed before the forced repaint so that the work queued by the user's action
    // is part of the timed paint.
    QApplication::processEvents();
    listView()->viewport()->repaint();
}

QString OpenWindow::countText() const
{
    return window->findChild<QLabel*>(QStringLiteral("SBDirectory_3"))->text();
}
