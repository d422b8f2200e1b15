#pragma once

#include "core/UiTextTable.h"

#include <QString>

#include <span>

// Texts the program shows that language.dat does not hold: each in Korean and in English,
// chosen by the edition of the loaded language.dat. "%1", "%2" ... are filled in by the
// caller with QString::arg.
enum class BuiltIn {
    NotSaved,            // before the list of files not saved at shut-down
    ShowTitlesInEnglish, // question of the title language flag
    ShowTitlesInKorean,
    GamesFolderMissing,
    NoCdImageToSave,
    NoCdImageToMount,
    CdSettingsNotSaved,
    SettingsNotLoaded, // the game's settings could not be read: not started
    // File errors as the settings editors tell them (FileErrorText); a reason may follow.
    FileNotRead,      // %1: the file
    FileNotWritten,   // %1: the file
    FileNotDeleted,   // %1: the file
    FolderNotMade,    // %1: the folder
    ConvertFailedAt,  // a game's edit.conf a scan could not convert (damaged or of an unknown version)
    PackNotInstalled, // %1: the executer whose pack is missing
    NoDosbox,
    NoOwnBuild, // %1: the executer, %2: its DOSBox build folder
    // Errors of packing, unpacking and the archive tool; they reach the user as messages.
    NoArchiveTool,
    ArchiveToolNotRun, // %1: the tool's program file
    ArchiveToolKilled, // %1: the tool's program file
    ArchiveToolEnded,  // %1: one of the ArchiveTool... meanings below, %2: the exit code
    ArchiveToolWarning,
    ArchiveToolFatalError,
    ArchiveToolCommandLineError,
    ArchiveToolOutOfMemory,
    ArchiveToolStopped,
    ArchiveToolOtherError,
    NoGamesFolderSet,
    NotAGameFolderName,      // %1: the name
    GameFolderNotThere,      // %1: its path
    CannotDeleteFolder,      // %1: its path
    ChangedWhilePacking,     // %1: the file, %2: the archive
    LeftByInterruptedUnpack, // %1: the entry in the game folder
    LinkPackingWouldFollow,  // %1: the link in the game folder
    NoFileInGameFolder,      // %1: the entry in the game folder
    CannotRemoveOld,         // %1: the path of what was left
    PackingFailed,           // %1: why
    PackingWroteNoArchive,
    NewArchiveTestFailed, // %1: why
    NewArchiveNotListed,  // %1: why
    NewArchiveNotTheGame, // %1: what differs
    CannotRename,         // %1: the path, %2: the new name
    ArchiveNotRead,       // %1: the archive, %2: why
    ArchiveRefused,       // %1: the archive, %2: why (a whole sentence)
    CannotMakeFolder,     // %1: its path
    UnpackingFailed,      // %1: why
    KindConflictsKept,    // %1: the archive, %2: the conflicts
    UnpackNotPutBack,     // %1: why (a sentence), %2: the replaced files' folder, %3: the unpacked files' folder
    // What the archive's listing or extraction shows, filled into the messages above.
    NewArchiveHoldsLink, // %1: the entry
    MissingFromArchive,  // %1: the file
    OtherSizeInArchive,  // %1: the file
    NoFileOfTheGame,     // %1: the entry
    NoFolderOfTheGame,   // %1: the entry
    EmptyFolderMissing,  // %1: the folder
    EntryWithoutName,
    AbsolutePath,             // %1: the path
    PathWithDrive,            // %1: the path
    PathClimbsOut,            // %1: the path
    LinkTargetUnknown,        // %1: the link
    LinkLeadsOutside,         // %1: the link, %2: its target
    ArchiveHolds,             // %1: one of the entry descriptions above
    ArchiveHoldsReservedName, // %1: the entry
    LeftBehind,               // %1: a working file or folder; the text begins with a blank
    EarlierUnpackInterrupted, // %1: the folder of the replaced files
    CannotRemoveOldStaging,   // %1: the folder
    NotExtractedWhole,        // %1: the entry
    ExtractedLinkOutside,     // %1: the link
    HoldsAsFolder,            // %1: the archive, %2: the entry
    HoldsAsFile,              // %1: the archive, %2: the entry
    CannotMove,               // %1: from, %2: to
    CannotMakeFolderFor,      // %1: the file
    // Errors of the launch road, told before anything starts.
    NoGamesFolderToMount,
    NameNotForDosbox, // %1: one of the ...ForDosbox names below, %2: the name
    GamesFolderForDosbox,
    GameFolderForDosbox,
    DosboxFolderForDosbox,
    ProgramFolderForDosbox,
    CdFolderForDosbox,
    CdImageForDosbox,
    ExportFolderForDosbox,
    TemplateWithoutAutoexec,   // %1: the executer
    CdDrivesFull,              // %1: the images not mounted, %2: all images
    SettingNoChoice,           // %1: the setting's title, %2: its value
    SettingNotForDosbox,       // %1: the setting's title, %2: its value
    EntryNotAnImage,           // %1: the start entry
    EntryNotAGeometry,         // %1: the start entry
    EntryWithControlCharacter, // %1: the start entry
    EntryOpensSection,         // %1: the start entry
    WindowPositionNotNumbers,  // %1, %2: the two coordinates
    UnknownEmulator,           // %1: the executer
    TemplateMissing,           // %1: its path
    TemplateUnreadable,        // %1: its path, %2: why
    IpxAddressRefused,         // %1: the address, %2: one of the Ipx... reasons below
    IpxBlankOrQuote,
    IpxEmpty,
    IpxBadPort,
    IpxBadHost,
    CannotCreate,        // %1: the folder
    CannotWrite,         // %1: the file, %2: why
    NotStarted,          // %1: the program
    NotAGameFile,        // %1: the name
    SettingsFileOutside, // %1: the name
    NoSuchExecuter,      // %1: the executer
    RunGameBatCharacter, // %1: the program folder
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
