#pragma once

#include <QString>

// Qt's file dialogs keep their history (folders visited, view mode, sidebar) in Qt's own
// settings file, QtProject.conf, of the user's configuration folder. The program keeps its
// files in its own folder: this points that file into `folder` for the rest of the run.
// On Windows Qt keeps it in the registry instead, where this changes nothing.
void KeepFileDialogHistoryIn(const QString& folder);
