#pragma once

#include "launch/PathStyle.h"

#include <QString>

// Paths are held in Qt's '/' form and converted only here, for the emulator that reads
// them; DOS-side paths (C:\DosBox, W:\WINDOWS) are never converted.

// A host path in Qt form ("/home/me/Games", "C:/Games"), spelt for the style. Under
// Wine a path without a drive letter is on drive Z:.
QString HostPath(const QString& path, PathStyle style);

// A path relative to DOSBox's working folder or to a game folder, written with either
// separator ("..\..\Dos\Util"), spelt for the style.
QString HostRelativePath(const QString& relative, PathStyle style);

// base + separator + relative, both spelt for the style.
QString HostJoin(const QString& base, const QString& relative, PathStyle style);

// Whether a Windows program can open the path by the name it is handed: no name of it holds
// \ : * ? " < > | or a control character, which no Windows name can (a drive "C:" in front is
// the drive's). Under Wine such a name is reached only by a made-up short name. `hostPath` is
// in Qt form, where a backslash is part of a name.
bool WindowsCanOpen(const QString& hostPath);

// The same for a path already spelt for a Windows program (an argument), where a backslash
// separates names.
bool WindowsCanOpenSpelt(const QString& windowsPath);
