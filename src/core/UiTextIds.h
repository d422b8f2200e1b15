#pragma once

// The numbers of the language.dat texts the program shows, by what they say. Entry n of the
// UI text table is line n of language.dat; both editions keep the same numbers, so a name
// here means the same text in Korean and in English. Texts "<1>"/"<2>" are filled in by
// UiTextTable::text(number, first, second).
//
// The window's own captions and tool tips (ui/WindowTexts.cpp), the menus (ui/GameMenu.cpp)
// and the filter tree roots (filters/) keep their numbers in their own tables, one row per
// control, where the control names them.

inline constexpr int kTextProgramTitle = 1;     // message box titles, application name
inline constexpr int kTextGamesShown = 3;       // "Games shown: " before the count
inline constexpr int kTextWorking = 4;          // general busy text
inline constexpr int kTextPercent = 24;         // after the progress number
inline constexpr int kTextPackedFilter = 41;    // filter node: packed games
inline constexpr int kTextUnpackedFilter = 42;  // filter node: unpacked games
inline constexpr int kTextRunTabHintEdit = 64;  // run tab hint, first line
inline constexpr int kTextRunTabHintSave = 65;  // run tab hint, second line
inline constexpr int kTextFileListHintRun = 66; // file list hint, first line
inline constexpr int kTextFileListHintAdd = 67; // file list hint, second line
inline constexpr int kTextUseCdImages = 79;
inline constexpr int kTextMountAllImages = 80;
inline constexpr int kTextCdImageList = 81;
inline constexpr int kTextMountSource = 82;
inline constexpr int kTextGameFolderAsCd = 83;
inline constexpr int kTextAllImagesOfCdFolder = 84;
inline constexpr int kTextPutImagesInCdFolder = 85;
inline constexpr int kTextGameFolderPanel = 106; // status panel before the game's path
inline constexpr int kTextNothingEnteredNotRun = 114;
inline constexpr int kTextNoGamesInFolder = 134;
inline constexpr int kTextCheckGamesFolder = 135;
inline constexpr int kTextStartGame = 149;      // title of the DOS prompt question
inline constexpr int kTextCurrentGame = 153;    // "<1>": the current game's title
inline constexpr int kTextGameListCount = 154;  // count line of the written game list
inline constexpr int kTextUnpacking = 160;      // unpack busy text
inline constexpr int kTextCdTag = 163;          // title tag: the game uses a CD
inline constexpr int kTextOwnSettingsTag = 164; // title tag: the game has its own settings
inline constexpr int kTextNetworkNoEntries = 168;
inline constexpr int kTextNetworkAddProgram = 169;
inline constexpr int kTextNetworkOpenPrompt = 170;
inline constexpr int kTextIpxNetworkPlay = 171;
inline constexpr int kTextCdFolderLine = 172; // "<1>": the folder used as CD drive
inline constexpr int kTextNoStartEntry = 177;
inline constexpr int kTextAddStartEntry = 178;
inline constexpr int kTextOpenPromptNow = 179;
inline constexpr int kTextOk = 201;
inline constexpr int kTextMovingFolder = 218;
inline constexpr int kTextMovingFile = 219;
inline constexpr int kTextCopyingFile = 220;
inline constexpr int kTextRunCancelled = 223;
inline constexpr int kTextRunFileQuestion = 224;
inline constexpr int kTextRunFile = 225;
inline constexpr int kTextChooseWhatToRun = 246;
inline constexpr int kTextRunChoice = 247;    // "<1>": the chosen entry
inline constexpr int kTextPackedMarker = 257; // after a packed game's title
inline constexpr int kTextUnpackFirst = 258;
inline constexpr int kTextPackedGame = 259;
inline constexpr int kTextEnterIpxServer = 270;
inline constexpr int kTextIpxClient = 271;
inline constexpr int kTextAlreadyPacked = 287;
inline constexpr int kTextPackTitle = 288;
inline constexpr int kTextUnpacked = 289;
inline constexpr int kTextUnpackedTitle = 290;
inline constexpr int kTextNothingToUnpack = 291;
inline constexpr int kTextNothingToUnpackTitle = 292;
inline constexpr int kTextSaveCdSettings = 298;
inline constexpr int kTextFirstColumnTitle = 303; // list column titles 303-310
inline constexpr int kTextLastColumnTitle = 310;
inline constexpr int kTextCdSettings = 312;
inline constexpr int kTextSeconds = 313; // "<1>": a number of seconds

// Every name above, for the check that both shipped editions hold them.
inline constexpr int kNamedUiTexts[] = {
    kTextProgramTitle,
    kTextGamesShown,
    kTextWorking,
    kTextPercent,
    kTextPackedFilter,
    kTextUnpackedFilter,
    kTextRunTabHintEdit,
    kTextRunTabHintSave,
    kTextFileListHintRun,
    kTextFileListHintAdd,
    kTextUseCdImages,
    kTextMountAllImages,
    kTextCdImageList,
    kTextMountSource,
    kTextGameFolderAsCd,
    kTextAllImagesOfCdFolder,
    kTextPutImagesInCdFolder,
    kTextGameFolderPanel,
    kTextNothingEnteredNotRun,
    kTextNoGamesInFolder,
    kTextCheckGamesFolder,
    kTextStartGame,
    kTextCurrentGame,
    kTextGameListCount,
    kTextUnpacking,
    kTextCdTag,
    kTextOwnSettingsTag,
    kTextNetworkNoEntries,
    kTextNetworkAddProgram,
    kTextNetworkOpenPrompt,
    kTextIpxNetworkPlay,
    kTextCdFolderLine,
    kTextNoStartEntry,
    kTextAddStartEntry,
    kTextOpenPromptNow,
    kTextOk,
    kTextMovingFolder,
    kTextMovingFile,
    kTextCopyingFile,
    kTextRunCancelled,
    kTextRunFileQuestion,
    kTextRunFile,
    kTextChooseWhatToRun,
    kTextRunChoice,
    kTextPackedMarker,
    kTextUnpackFirst,
    kTextPackedGame,
    kTextEnterIpxServer,
    kTextIpxClient,
    kTextAlreadyPacked,
    kTextPackTitle,
    kTextUnpacked,
    kTextUnpackedTitle,
    kTextNothingToUnpack,
    kTextNothingToUnpackTitle,
    kTextSaveCdSettings,
    kTextFirstColumnTitle,
    kTextLastColumnTitle,
    kTextCdSettings,
    kTextSeconds,
};

// Other emulators under Wine, native Windows games and the emulator window's place.
inline constexpr int kTextNoWindowMarker = 255;      // a "WIN::" entry without its marker file
inline constexpr int kTextNoFdiHdi = 281;            // an Anex86 game without FDI or HDI image
inline constexpr int kTextNoImageOrRom = 283;        // no disk image or ROM to run
inline constexpr int kTextWindowedLabel = 398;       // shown for "WIN::" in the chooser
inline constexpr int kTextWindowsProgramMissing = 470; // "<1>": the program
inline constexpr int kTextNoWine = 471;              // "<1>": the packages to install
inline constexpr int kTextNo32BitWine = 472;         // "<1>": the program, "<2>": the package
inline constexpr int kTextUnsafeName = 473;          // "<1>": the refused name or text
inline constexpr int kTextNoWindowsEntry = 474;
inline constexpr int kTextEntryOutsideGame = 475;    // "<1>": the entry
inline constexpr int kTextNoAnex86Key = 476;
inline constexpr int kTextRegFileSkipped = 477;      // "<1>": the skipped keys and deletions
inline constexpr int kTextNoEmulatorConfig = 478;    // "<1>": the configuration file
inline constexpr int kTextPcemConfigShort = 479;     // "<1>": the game's configuration
inline constexpr int kTextNoNvram = 480;
inline constexpr int kTextPlaceWindowNow = 481;      // cmdSetPos
inline constexpr int kTextReadWindowPlace = 482;     // cmdRememberPos
