#pragma once

#include "downloads/DownloadOptions.h"
#include "ui/StartUpController.h"

#include <QStringList>

// Records, in order, what the start-up and the rescan ask of the window: "minimum size",
// "download options", "language", "settings", "shown" / "shown maximised", "progress <text>",
// "progress hidden", "view mode <n>", "listed", "show <forced>", "problems <n>", "window remembered", and the
// window services as RecordingMainWindow names them.
struct RecordingStartUpView : StartUpView {
    QStringList calls;
    int listed = 0; // what listedGames() answers

    void enableMainPanels(bool enabled) override
    {
        calls << (enabled ? QStringLiteral("panels on") : QStringLiteral("panels off"));
    }
    void showBusyOverlay(const QString& text) override { calls << QStringLiteral("overlay ") + text; }
    void hideBusyOverlay() override { calls << QStringLiteral("overlay hidden"); }
    void lockListRedraw(bool locked) override { calls << (locked ? QStringLiteral("lock") : QStringLiteral("unlock")); }
    void keepMinimumSize() override { calls << QStringLiteral("minimum size"); }
    void setDownloadOptions(const DownloadOptions&) override { calls << QStringLiteral("download options"); }
    void applyLanguage() override { calls << QStringLiteral("language"); }
    void applyProgramSettings() override { calls << QStringLiteral("settings"); }
    void showWindow(bool maximised) override
    {
        calls << (maximised ? QStringLiteral("shown maximised") : QStringLiteral("shown"));
    }
    void showProgress(int, int, int uiText) override
    {
        const QString call = QStringLiteral("progress %1").arg(uiText);
        if (calls.isEmpty() || calls.last() != call) // one line per load, not per step
            calls << call;
    }
    void hideProgress() override { calls << QStringLiteral("progress hidden"); }
    void showViewMode(int mode) override { calls << QStringLiteral("view mode %1").arg(mode); }
    void listGames() override { calls << QStringLiteral("listed"); }
    int listedGames() const override { return listed; }
    void showCurrentGame(bool forced) override { calls << QStringLiteral("show %1").arg(forced); }
    void reportProblems(const QStringList& problems) override
    {
        calls << QStringLiteral("problems %1").arg(problems.size());
    }
    void reportConvertErrors(const QStringList& convertFailures) override
    {
        if (!convertFailures.isEmpty())
            calls << QStringLiteral("convert errors %1").arg(convertFailures.join(QLatin1Char(',')));
    }
    void rememberWindowSettings() override { calls << QStringLiteral("window remembered"); }
    DownloadOptions downloadOptions() const override { return {}; }
};
