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
    // Page fetches and size checks of the downloads; %1 is the address asked for.
    AddressNotSecure,
    WaitTimedOut, // %2: the seconds waited
    WaitCancelled,
    RedirectRefused, // %2: where it led
    ServerAnswered,  // %2: the HTTP status
    PageTooLarge,    // %2: the limit in bytes
    PageEmpty,
    PageCutShort, // %2: the bytes that came, %3: the length announced
    ConnectionRefused,
    HostNotFound,
    ConnectionClosed,
    SecureConnectionFailed,
    NetworkFailed, // %2: the network layer's error number
    // Download pages refused, and the add-by-address steps.
    LinkNotAllowed,    // %1: the link
    FileNameNotSingle, // %1: the name
    FileNameTwice,     // %1: the name
    AttachmentMissing, // %1: the file ending looked for
    LinkWithoutQuote,
    LinkIncomplete, // %1: the file ending
    LinkWithoutAddress,
    LinkWithoutText, // %1: the file ending
    GamePageNotAsExpected,
    GameVolumesNotJoined, // %1: the game
    // The rows of the download queue window.
    DownloadReady,
    DownloadPreparing,
    DownloadRunning,
    DownloadCancelled,
    DownloadCompleted,
    DownloadStopping,
    DownloadFailed, // %1: the HTTP status, 0 without one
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
    CannotMakeFolder,     // %1: its path; also the file errors' MakeFolder (FileErrorText)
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
    // The game folders' changes and the library scan's report.
    PathIsAFile,          // %1: the path
    NameTooLong,          // %1: the most bytes a name may have
    NoPermissionIn,       // %1: the folder
    LinkedGameFolder,     // %1: the path
    NotMovedToTrash,      // the trash did not take a folder, for no reason we know
    PictureNotRead,       // %1: the file, %2: why
    IconNotWritten,       // %1: the file
    GameFolderUnreadable, // the game folder's own line
    NotAGameFolder,       // %1: the folder's name
    GamesFolderGone,      // %1: its path
    GameFileEmpty,        // %1: the file
    ExtraInfoShort,       // %1: the number of lines
    EditConfLineSkipped,  // %1: the line
    ExecuterNotKnown,     // %1: the value
    NoPicture,
    NotAFolder, // %1: the path
    NoMemoryForIcon,
    // Why a picture was refused; %1 of most is the format (PNG, JPEG, GIF, BMP, ICO).
    PictureHeaderDamaged,  // %1: the format
    PictureDeclaresSize,   // %1: the format, %2 x %3: the size
    PictureCodedOtherwise, // %1: the format
    PictureEndsEarly,      // %1: the format
    PictureHoldsNoImage,   // %1: the format
    PictureUnknownKind,
    PictureTooManyPixels, // %1 x %2: its size, %3: the most pixels
    PictureNoMemory,
    PictureNotDecoded,
    PicturePixelsMismatch,
    PictureNotOpened,
    PictureFileTooLarge, // %1: its bytes
    PictureNoIconNumber, // %1: the icon's number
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
    LaunchUnderWay,      // a launch asked for while another has not started yet
    NotAGameFile,        // %1: the name
    SettingsFileOutside, // %1: the name
    NoSuchExecuter,      // %1: the executer
    // Why an export, an import or a drop did not happen, and what a split export allows.
    CannotMakeStaging,    // %1: the folder it was to be made in
    VolumesNotJoinedCode, // %1: the helper's exit code
    NoDosBoxFolderIn,     // %1: the archive
    InfoTxtNotSettled,    // %1: the game's info.txt
    HelperNotMoved,       // the helper process ended without moving a file
    NotCopied,            // %1: what was to be copied
    NoExportFolderSet,
    CannotMoveAside, // %1: what was to be moved aside
    EarlierKeptAs,   // %1: where the earlier folder stood, %2: where it is kept
    ToolWroteNoArchive,
    VolumeSizeWrong,    // %1: the volume's number, %2: its size, %3: the piece size
    VolumesTotalWrong,  // %1: the bytes of all volumes, %2: the bytes they should hold
    NotCutIntoVolumes,  // %1: the archive, %2: the helper's exit code
    PieceSizeTooSmall,  // %1: the smallest piece in megabytes
    ExportFailedTitle,  // caption of the message of an export that failed
    RegistryKeyUnfit,   // %1: the key, its control characters made visible
    RegistryNotWritten, // the reason follows on its own line when there is one
    // Packs a run needs.
    PackPageNotSet,         // %1: the pack
    PackWithoutVersionFile, // %1: the archive, %2: the pack folder
    PackChecksumWhole,
    PackChecksumCount,     // %1: the values, %2: the files
    PackChecksumFile,      // %1: the file
    PackPageOffersOther,   // %1: the file the page offers, %2: the pack's archive
    PackEntryOutside,      // %1: the archive, %2: the entry, %3: the pack folder
    PackWithoutFolder,     // %1: the archive, %2: the pack folder
    PackNotMovedIntoPlace, // %1: the pack folder
    // A pack's files and checks.
    PackUncheckedQuestion,   // %1: the pack
    PackUpdateKeepsOwnFiles, // %1: the pack folder
    PackOldFilesKept,        // %1: the folder that keeps them, %2: the pack folder
    // What the start settled of a pack install that was cut short; %1: the pack.
    PackInstallUndone,       // %2: the pack folder
    PackInstallCarriedOver,  // %2: the pack folder
    PackInstallFilesRemoved, // %2: the working files removed
    PackInstallEarlierKept,  // %2: the pack folder, %3: where the earlier pack is kept
    WindowsCannotOpenPath,   // %1: the path, its control characters made visible; %2: why (below)
    // Why Windows cannot hold a name (WindowsNameFault); %1: the name, its control characters made visible.
    WindowsNameUnfitCharacter,
    WindowsNameEndsInDotOrBlank,
    WindowsNameIsDevice,
    // A typed game folder name the folder rule refuses (CleanFolderName leaves nothing).
    FolderNameRefused,
    // Opening with the desktop's handler; %1: the file, folder or address.
    DesktopOpenerMissing,
    DesktopNoHandler,
    DesktopHandlerFailed,
    GamesFolderIsARoot, // %1: the games folder Launcher.cfg names, %2: the default used instead
    EntriesLeftOut,     // %1: the dropped folder, kept; %2: what a copy left out, relative to it
    EntryNotRead,       // %1: the dropped folder, kept; %2: the entry that could not be read, relative to it
    CopyDiffers,        // %1: the dropped folder, kept; %2: the entry its copy differs in, relative to it
    // Settings files that are links or did not read cleanly.
    NotWrittenThroughLink, // %1: the link
    SettingsFileKeptAs,    // %1: the file, %2: the copy of it as it was
    SettingsLinesDropped,  // the lines follow, one a line
    DefaultConfFilledIn,   // %1: the values missing, %2: the copy of the file as it was
    DefaultConfNotMended,  // %1: the values missing; why follows
    DefaultConfNotCreated, // why follows
    DefaultConfIsFolder,   // %1: the folder standing where Default.conf belongs
    // What a pack install kept of the user's beside the pack, or left out of the pack.
    PackEntriesKeptBeside,     // %1: the pack, %2: the entries, one a line (PackEntryKeptAs)
    PackEntryKeptAs,           // %1: where the user's entry stood, %2: where it is kept
    PackEntriesLeftOut,        // %1: the pack, %2: the entries, one a line (PackEntryBehind...)
    PackEntryBehindLink,       // %1: the user's link
    PackEntryBehindNonFile,    // %1: the user's entry where the pack brings a file
    PackEntryBehindNonFolder,  // %1: the user's entry where the pack brings a folder
    PackVersionFileNotWritten, // %1: the pack, %2: its version file
    // Drops a copy or move refuses or does not finish as asked.
    NotARegularFile,      // %1: the entry that is a FIFO, a socket or a device
    SourceOnReadOnlyDisk, // %1: the dropped folder, kept; %2: the folder on a read-only disk
    SourceNotDeletable,   // %1: the dropped folder, kept; %2: the folder in which this program may not delete
    // Files the close saves (Launcher.cfg, Recent.sav, DLOPTION.cfg) that it cannot save,
    // told at the start.
    NotToBeWrittenThroughLink, // %1: the link, leading to a file that is read
    LinkToNoFileDefaults,      // %1: the link, leading to no file
    SavedFileIsFolder,         // %1: the folder standing where the file belongs
    // Sources a drop copied in and kept whole, as they cannot be deleted (RemovalBlock).
    SourceMarkedUndeletable,     // %1: the dropped folder, kept; %2: the entry marked immutable or append-only
    SourceHoldsMountedDisk,      // %1: the dropped folder, kept; %2: where another disk is mounted in it
    FileSourceOnReadOnlyDisk,    // %1: the dropped file, kept; %2: its folder, on a read-only disk
    FileSourceNotDeletable,      // %1: the dropped file, kept; %2: the folder in which this program may not delete
    FileSourceMarkedUndeletable, // %1: the dropped file, kept; %2: it or its folder, marked immutable or append-only
    FileKeptWithItsSet,          // %1: a file of a CD image, kept; %2: the file of the same image that cannot be deleted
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
