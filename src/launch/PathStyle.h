#pragma once

// How the emulator that reads a generated file wants host paths written: Windows
// "C:\...", this system's own "/...", or Wine's "Z:\..." for a Windows build under Wine.
// Paths on the DOS side always keep backslashes.
enum class PathStyle { Windows, Native, Wine };
