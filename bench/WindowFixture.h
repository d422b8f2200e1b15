#pragma once

#include "library/AppState.h"
#include "support/ScriptedPrompter.h"
#include "ui/frmDosGames.h"

#include <QString>
#include <memory>

class QAbstractItemView;

// A program folder holding a generated collection of `count` games and a valid list cache
// (written by one window's start and close), made once per count for the whole run.
QString ProgramFolderWithCache(int count);

// The real main window over a program folder, offscreen, as the program starts it.
struct OpenWindow {
    AppState state;
    ScriptedPrompter prompter;
    std::unique_ptr<frmDosGames> window;

    explicit OpenWindow(const QString& programFolder);
    OpenWindow(const OpenWindow&) = delete; // the window keeps the address of `state`
    OpenWindow& operator=(const OpenWindow&) = delete;
    // Constructs the window and runs its start-up; false when the start-up failed.
    bool start();
    // The list view of the current view mode.
    QAbstractItemView* listView() const;
    // Runs what the event loop has pending, then forces the list's paint.
    void paintList() const;
    // The status bar's count of listed games.
    QString countText() const;
};
