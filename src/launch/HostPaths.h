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
