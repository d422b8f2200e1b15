#pragma once

#include "launch/PathStyle.h"
#include "platform/FileNames.h"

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

// A name of a path that Windows cannot hold, and why; no fault when every name fits.
struct WindowsNameAtFault {
    QString name;
    WindowsNameFault fault = WindowsNameFault::None;
};

// The first name of a host path (Qt form, where a backslash is part of a name) that Windows
// cannot hold (WindowsNameFaultOf); a drive "C:" in front is the drive's. Under Wine such a
// name is reached only by a made-up short name, or not at all.
WindowsNameAtFault WindowsNameFaultIn(const QString& hostPath);

// The same for a path already spelt for a Windows program (an argument), where a backslash
// separates names.
WindowsNameAtFault WindowsNameFaultInSpelt(const QString& windowsPath);

// Whether a Windows program can open the path by the name it is handed: every name of it
// fits Windows (WindowsNameFaultIn).
bool WindowsCanOpen(const QString& hostPath);

// The same for a path spelt for a Windows program (WindowsNameFaultInSpelt).
bool WindowsCanOpenSpelt(const QString& windowsPath);
