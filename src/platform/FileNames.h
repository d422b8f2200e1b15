#pragma once

#include <QString>
#include <QStringList>

// The names of the normal files directly in `folder` (no folders, hidden files or broken
// links; a link to a file counts), in the order the file system returns them. On POSIX
// systems the kind of each entry comes with the listing itself, so a game folder of
// thousands of files is listed without asking the file system about each one.
QStringList ListFileNames(const QString& folder);
