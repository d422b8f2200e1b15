#pragma once

#include <QString>
#include <QStringList>

struct AppState;

// Writes List.txt of the listed games (their folders, in list order) into the program
// folder and returns its path; empty when it could not be written, which the user is told.
QString WriteListTxt(AppState& state, const QStringList& listedFolders);
