#pragma once

struct LauncherSettings;
class QMainWindow;
class QTreeView;

// Launcher.cfg keeps places and sizes in twips, 15 to a pixel.
inline constexpr int kTwipsPerPixel = 15;

// The window's place and size, and the list's column widths, from the settings: a
// maximised window keeps the place the window system gives it.
void RestoreWindowSettings(QMainWindow* window, QTreeView* list, const LauncherSettings& settings);
// The same into the settings, as the window is at shut-down.
void RememberWindowSettings(const QMainWindow* window, const QTreeView* list, LauncherSettings& settings);
