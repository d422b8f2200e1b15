#pragma once

#include <QString>

// The icon theme the window's standard icons come from. A desktop that names no icon
// theme of its own leaves Qt with the bare base theme "hicolor", which holds none of the
// standard icons: Qt then searches some 650 of its folders for each icon the style hands
// out (50 ms at start-up on a machine without a desktop) and shows the style's own icons
// after all. The program takes those directly in that case.

// True for the theme Qt falls back to when the desktop names none.
bool IsBareBaseIconTheme(const QString& themeName);

// Stops searching the desktop's folders when Qt's theme is the bare base theme; for after
// the application object is made. A desktop's own theme stays as it is.
void UseDesktopIconTheme();
