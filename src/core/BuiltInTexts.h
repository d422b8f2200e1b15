#pragma once

#include "core/UiTextTable.h"

#include <QString>

#include <span>

// Texts the program shows that language.dat does not hold: each in Korean and in English,
// chosen by the edition of the loaded language.dat. "%1" and "%2" are filled in by the caller
// with QString::arg.
enum class BuiltIn {
    NotSaved,            // before the list of files not saved at shut-down
    ShowTitlesInEnglish, // question of the title language flag
    ShowTitlesInKorean,
    GamesFolderMissing,
    NoCdImageToSave,
    NoCdImageToMount,
    CdSettingsNotSaved,
    SettingsNotLoaded,  // the game's settings could not be read: not started
    CannotStartHereYet, // %1: the executer
    PackNotInstalled,   // %1: the executer whose pack is missing
    NoDosbox,
    NoOwnBuild, // %1: the executer, %2: its DOSBox build folder
    Count
};

struct BuiltInTextPair {
    BuiltIn id;
    const char* korean; // UTF-8
    const char* english;
};

// The whole table, in the order of BuiltIn.
std::span<const BuiltInTextPair> BuiltInTextTable();

QString BuiltInText(BuiltIn id, bool korean);
// The text in the edition of `texts` (Korean when it is the Korean language.dat).
QString BuiltInText(BuiltIn id, const UiTextTable& texts);
