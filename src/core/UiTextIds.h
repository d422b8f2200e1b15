#pragma once

// The numbers of the language.dat texts the program shows, by what they say. Entry n of the
// UI text table is line n of language.dat; both editions keep the same numbers, so a name
// here means the same text in Korean and in English. Texts "<1>"/"<2>" are filled in by
// UiTextTable::text(number, first, second).
//
// Tables name their texts here as well: the window's captions and tool tips
// (ui/WindowTexts.cpp), the menus (ui/GameMenu.cpp), the filter tree roots
// (filters/FixedFilterNodes.cpp) and the executers' title tags (settings/ExecuterTable.cpp)
// keep one row per control or executer, each row naming its text.

// Entry 0 is no line of the file: the credit word of the edition.
inline constexpr int kTextCreditWord = 0;
inline constexpr int kTextProgramTitle = 1; // message box titles, application name
inline constexpr int kTextGamesShown = 3;   // "Games shown: " before the count
inline constexpr int kTextWorking = 4;      // general busy text
inline constexpr int kTextViewLargeList = 8;
inline constexpr int kTextViewLargeDetails = 9;
inline constexpr int kTextRunSelectedGame = 10;
inline constexpr int kTextOpenGameFolderTip = 11;
inline constexpr int kTextRefreshListTip = 12;
inline constexpr int kTextEnglishGenre = 13;
inline constexpr int kTextSearchTip = 14;
inline constexpr int kTextAddGamesTip = 15;
inline constexpr int kTextVisitBlog = 16;
inline constexpr int kTextInfoTab = 18;
inline constexpr int kTextRunTab = 19;
inline constexpr int kTextGlobalSettingsTab = 20;
inline constexpr int kTextKeysTab = 21;
inline constexpr int kTextOptionsTab = 22;
inline constexpr int kTextPercent = 24; // after the progress number
inline constexpr int kTextMakeIcon = 25;
inline constexpr int kTextPicturesTab = 26;
inline constexpr int kTextMediaTab = 27;
inline constexpr int kTextDocumentsTab = 28;
inline constexpr int kTextSaveInfo = 29;
inline constexpr int kTextKoreanGenre = 30;
inline constexpr int kTextKoreanInitials = 31;
inline constexpr int kTextAlphabetical = 32;
inline constexpr int kTextNewGenreMenu = 37;
inline constexpr int kTextOpenDownloadFolder = 38;
inline constexpr int kTextPackedState = 40;
inline constexpr int kTextPackedFilter = 41;   // filter node: packed games
inline constexpr int kTextUnpackedFilter = 42; // filter node: unpacked games
inline constexpr int kTextPicturesTip = 49;
inline constexpr int kTextMediaTip = 50;
inline constexpr int kTextManualsTip = 51;
inline constexpr int kTextStartEntries = 52;
inline constexpr int kTextGameFolderFiles = 53;
inline constexpr int kTextTagWin31Korean = 54;
inline constexpr int kTextMoveEntryUp = 55;
inline constexpr int kTextMoveEntryDown = 56;
inline constexpr int kTextDeleteEntry = 57;
inline constexpr int kTextSaveStartEntries = 58;
inline constexpr int kTextNewEntry = 59;
inline constexpr int kTextAddToStartEntries = 60;
inline constexpr int kTextIconFromExe = 62;
inline constexpr int kTextTagWin98Korean = 63;
inline constexpr int kTextRunTabHintEdit = 64;  // run tab hint, first line
inline constexpr int kTextRunTabHintSave = 65;  // run tab hint, second line
inline constexpr int kTextFileListHintRun = 66; // file list hint, first line
inline constexpr int kTextFileListHintAdd = 67; // file list hint, second line
inline constexpr int kTextEmulatorSettings = 75;
inline constexpr int kTextSaveSettings = 76;
inline constexpr int kTextLoadPreset = 77;
inline constexpr int kTextSaveAsPreset = 78;
inline constexpr int kTextUseCdImages = 79;
inline constexpr int kTextMountAllImages = 80;
inline constexpr int kTextCdImageList = 81;
inline constexpr int kTextMountSource = 82;
inline constexpr int kTextGameFolderAsCd = 83;
inline constexpr int kTextAllImagesOfCdFolder = 84;
inline constexpr int kTextPutImagesInCdFolder = 85;
inline constexpr int kTextDosboxKeysTitle = 86;
inline constexpr int kTextKeyFullScreen = 87;
inline constexpr int kTextKeyMapper = 88;
inline constexpr int kTextKeySwapDisk = 89;
inline constexpr int kTextKeyScreenshot = 90;
inline constexpr int kTextKeyVideoCapture = 91;
inline constexpr int kTextKeySoundRecording = 92;
inline constexpr int kTextKeyOplRecording = 93;
inline constexpr int kTextKeyMidiRecording = 94;
inline constexpr int kTextKeyLessFrameSkip = 95;
inline constexpr int kTextKeyMoreFrameSkip = 96;
inline constexpr int kTextKeyQuitDosbox = 97;
inline constexpr int kTextKeyCaptureMouse = 98;
inline constexpr int kTextKeySlowDown = 99;
inline constexpr int kTextKeySpeedUp = 100;
inline constexpr int kTextKeyTurbo = 101;
inline constexpr int kTextKeyPause = 102;
inline constexpr int kTextKeyRestartDosbox = 103;
inline constexpr int kTextKoreanTitle = 104;
inline constexpr int kTextEnglishTitle = 105;
inline constexpr int kTextGameFolderPanel = 106; // status panel before the game's path
inline constexpr int kTextNothingEnteredNotRun = 114;
inline constexpr int kTextNoGamesInFolder = 134;
inline constexpr int kTextCheckGamesFolder = 135;
inline constexpr int kTextAllGamesInDosMode = 145;
inline constexpr int kTextStartGame = 149;      // title of the DOS prompt question
inline constexpr int kTextCurrentGame = 153;    // "<1>": the current game's title
inline constexpr int kTextGameListCount = 154;  // count line of the written game list
inline constexpr int kTextUnpacking = 160;      // unpack busy text
inline constexpr int kTextCdTag = 163;          // title tag: the game uses a CD
inline constexpr int kTextOwnSettingsTag = 164; // title tag: the game has its own settings
inline constexpr int kTextTagWin31English = 165;
inline constexpr int kTextNetworkNoEntries = 168;
inline constexpr int kTextNetworkAddProgram = 169;
inline constexpr int kTextNetworkOpenPrompt = 170;
inline constexpr int kTextIpxNetworkPlay = 171;
inline constexpr int kTextCdFolderLine = 172; // "<1>": the folder used as CD drive
inline constexpr int kTextNoStartEntry = 177;
inline constexpr int kTextAddStartEntry = 178;
inline constexpr int kTextOpenPromptNow = 179;
inline constexpr int kTextOk = 201;
inline constexpr int kTextOpenExportFolder = 203;
inline constexpr int kTextFolderSettingsMenu = 204;
inline constexpr int kTextExportSelectedGames = 207;
inline constexpr int kTextExportSelectedSplit = 208;
inline constexpr int kTextDeleteSelectedGames = 209;
inline constexpr int kTextMovingFolder = 218;
inline constexpr int kTextMovingFile = 219;
inline constexpr int kTextCopyingFile = 220;
inline constexpr int kTextRunCancelled = 223;
inline constexpr int kTextRunFileQuestion = 224;
inline constexpr int kTextRunFile = 225;
inline constexpr int kTextOpenFile = 226;
inline constexpr int kTextEditFile = 227;
inline constexpr int kTextInstallCaptureCodec = 228;
inline constexpr int kTextDeleteFile = 229;
inline constexpr int kTextOtherKeysTitle = 230;
inline constexpr int kTextKeyRecycleGames = 231;
inline constexpr int kTextKeySelectAll = 232;
inline constexpr int kTextWindowPosition = 233;
inline constexpr int kTextWindowPositionXY = 234;
inline constexpr int kTextReadWindowPosition = 235;
inline constexpr int kTextMoveWindowNow = 236;
inline constexpr int kTextTagWindows = 239;
inline constexpr int kTextChooseWhatToRun = 246;
inline constexpr int kTextRunChoice = 247; // "<1>": the chosen entry
inline constexpr int kTextGameListKeysTitle = 248;
inline constexpr int kTextKeyRunGame = 249;
inline constexpr int kTextKeyEditTitle = 250;
inline constexpr int kTextKeySearchBox = 251;
inline constexpr int kTextKeyRenameFolder = 252;
inline constexpr int kTextKeyRefreshList = 253;
inline constexpr int kTextKeyDetails = 254;
inline constexpr int kTextGameSettingsTab = 256;
inline constexpr int kTextPackedMarker = 257; // after a packed game's title
inline constexpr int kTextUnpackFirst = 258;
inline constexpr int kTextPackedGame = 259;
inline constexpr int kTextPackMenu = 260;
inline constexpr int kTextUnpackMenu = 261;
inline constexpr int kTextWindowMoveDelay = 262;
inline constexpr int kTextMoveEmulatorWindows = 263;
inline constexpr int kTextEnterIpxServer = 270;
inline constexpr int kTextIpxClient = 271;
inline constexpr int kTextTagAnex86 = 284;
inline constexpr int kTextTagSnes9x = 285;
inline constexpr int kTextTagKegaFusion = 286;
inline constexpr int kTextAlreadyPacked = 287;
inline constexpr int kTextPackTitle = 288;
inline constexpr int kTextUnpacked = 289;
inline constexpr int kTextUnpackedTitle = 290;
inline constexpr int kTextNothingToUnpack = 291;
inline constexpr int kTextNothingToUnpackTitle = 292;
inline constexpr int kTextEnterDownloadAddress = 293;
inline constexpr int kTextOpenGamesFolder = 294;
inline constexpr int kTextEmulator = 295;
inline constexpr int kTextPlayRandomGame = 296;
inline constexpr int kTextSaveCdSettings = 298;
inline constexpr int kTextTagNp21 = 300;
inline constexpr int kTextViewSmallList = 301;
inline constexpr int kTextViewSmallDetails = 302;
inline constexpr int kTextFirstColumnTitle = 303; // list column titles 303-310
inline constexpr int kTextPublisher = 307;
inline constexpr int kTextReleased = 308;
inline constexpr int kTextLanguage = 309;
inline constexpr int kTextCountry = 310;
inline constexpr int kTextLastColumnTitle = kTextCountry;
inline constexpr int kTextOptionDescription = 311;
inline constexpr int kTextCdSettings = 312;
inline constexpr int kTextSeconds = 313; // "<1>": a number of seconds
inline constexpr int kTextKeyFileWindow = 320;
inline constexpr int kTextKeySaveDescription = 321;
inline constexpr int kTextKeyNextCategory = 322;
inline constexpr int kTextInstallDosUtilities = 326;
inline constexpr int kTextInstallDosbox065 = 327;
inline constexpr int kTextInstallDosbox070 = 328;
inline constexpr int kTextInstallDosbox071 = 329;
inline constexpr int kTextInstallDosbox072 = 330;
inline constexpr int kTextInstallDosbox072Cvs = 331;
inline constexpr int kTextInstallDosbox073 = 332;
inline constexpr int kTextInstallDosbox074 = 333;
inline constexpr int kTextInstallDosbox074Svn = 334;
inline constexpr int kTextInstallDosbox074SvnNew = 335;
inline constexpr int kTextInstallWin31Korean = 336;
inline constexpr int kTextInstallWin31English = 337;
inline constexpr int kTextInstallWin98KoreanOld = 338;
inline constexpr int kTextTagM88 = 339;
inline constexpr int kTextInstallDosbox0743dfx = 340;
inline constexpr int kTextTagWin98KoreanNew = 341;
inline constexpr int kTextInstallWin98KoreanNew = 342;
inline constexpr int kTextTagWin98Japanese = 343;
inline constexpr int kTextTagWin98JapaneseNew = 344;
inline constexpr int kTextInstallWin98JapaneseOld = 345;
inline constexpr int kTextInstallWin98JapaneseNew = 346;
inline constexpr int kTextInstallWin95KoreanOld = 347;
inline constexpr int kTextInstallWin95KoreanNew = 348;
inline constexpr int kTextInstallWin95JapaneseOld = 349;
inline constexpr int kTextInstallWin95JapaneseNew = 350;
inline constexpr int kTextTagWin95Korean = 351;
inline constexpr int kTextTagWin95KoreanNew = 352;
inline constexpr int kTextTagWin95Japanese = 353;
inline constexpr int kTextTagWin95JapaneseNew = 354;
inline constexpr int kTextInstallDosboxX = 355;
inline constexpr int kTextInstallWin95KoreanX = 356;
inline constexpr int kTextInstallWin95JapaneseX = 357;
inline constexpr int kTextInstallWin98KoreanX = 358;
inline constexpr int kTextInstallWin98JapaneseX = 359;
inline constexpr int kTextTagDosboxX = 360;
inline constexpr int kTextTagWin95KoreanX = 361;
inline constexpr int kTextTagWin95JapaneseX = 362;
inline constexpr int kTextTagWin98KoreanX = 363;
inline constexpr int kTextTagWin98JapaneseX = 364;
inline constexpr int kTextTagPcem = 368;
inline constexpr int kTextInstallEmulatorPack = 369;
inline constexpr int kTextNewGameFolderMenu = 370;
inline constexpr int kTextTagWin95English = 377;
inline constexpr int kTextTagWin95EnglishNew = 378;
inline constexpr int kTextTagWin95EnglishX = 379;
inline constexpr int kTextTagWin98English = 380;
inline constexpr int kTextTagWin98EnglishNew = 381;
inline constexpr int kTextTagWin98EnglishX = 382;
inline constexpr int kTextInstallWin95EnglishOld = 383;
inline constexpr int kTextInstallWin95EnglishNew = 384;
inline constexpr int kTextInstallWin95EnglishX = 385;
inline constexpr int kTextInstallWin98EnglishOld = 386;
inline constexpr int kTextInstallWin98EnglishNew = 387;
inline constexpr int kTextInstallWin98EnglishX = 388;
inline constexpr int kTextTagVba = 389;
inline constexpr int kTextSimultaneousDownloads = 395;
inline constexpr int kTextInstallDosbox074SvnWip = 399;
inline constexpr int kTextDownloadMethod = 400;
inline constexpr int kTextDownloadOptions = 401;
inline constexpr int kTextVisitCommunity = 403;
inline constexpr int kTextVisitSecondBlog = 404;
inline constexpr int kTextInstallToolsPack = 406;
inline constexpr int kTextDownloadProtocol = 409;

// Every name above, for the check that both shipped editions hold them.
inline constexpr int kNamedUiTexts[] = {
    kTextCreditWord,
    kTextProgramTitle,
    kTextGamesShown,
    kTextWorking,
    kTextViewLargeList,
    kTextViewLargeDetails,
    kTextRunSelectedGame,
    kTextOpenGameFolderTip,
    kTextRefreshListTip,
    kTextEnglishGenre,
    kTextSearchTip,
    kTextAddGamesTip,
    kTextVisitBlog,
    kTextInfoTab,
    kTextRunTab,
    kTextGlobalSettingsTab,
    kTextKeysTab,
    kTextOptionsTab,
    kTextPercent,
    kTextMakeIcon,
    kTextPicturesTab,
    kTextMediaTab,
    kTextDocumentsTab,
    kTextSaveInfo,
    kTextKoreanGenre,
    kTextKoreanInitials,
    kTextAlphabetical,
    kTextNewGenreMenu,
    kTextOpenDownloadFolder,
    kTextPackedState,
    kTextPackedFilter,
    kTextUnpackedFilter,
    kTextPicturesTip,
    kTextMediaTip,
    kTextManualsTip,
    kTextStartEntries,
    kTextGameFolderFiles,
    kTextTagWin31Korean,
    kTextMoveEntryUp,
    kTextMoveEntryDown,
    kTextDeleteEntry,
    kTextSaveStartEntries,
    kTextNewEntry,
    kTextAddToStartEntries,
    kTextIconFromExe,
    kTextTagWin98Korean,
    kTextRunTabHintEdit,
    kTextRunTabHintSave,
    kTextFileListHintRun,
    kTextFileListHintAdd,
    kTextEmulatorSettings,
    kTextSaveSettings,
    kTextLoadPreset,
    kTextSaveAsPreset,
    kTextUseCdImages,
    kTextMountAllImages,
    kTextCdImageList,
    kTextMountSource,
    kTextGameFolderAsCd,
    kTextAllImagesOfCdFolder,
    kTextPutImagesInCdFolder,
    kTextDosboxKeysTitle,
    kTextKeyFullScreen,
    kTextKeyMapper,
    kTextKeySwapDisk,
    kTextKeyScreenshot,
    kTextKeyVideoCapture,
    kTextKeySoundRecording,
    kTextKeyOplRecording,
    kTextKeyMidiRecording,
    kTextKeyLessFrameSkip,
    kTextKeyMoreFrameSkip,
    kTextKeyQuitDosbox,
    kTextKeyCaptureMouse,
    kTextKeySlowDown,
    kTextKeySpeedUp,
    kTextKeyTurbo,
    kTextKeyPause,
    kTextKeyRestartDosbox,
    kTextKoreanTitle,
    kTextEnglishTitle,
    kTextGameFolderPanel,
    kTextNothingEnteredNotRun,
    kTextNoGamesInFolder,
    kTextCheckGamesFolder,
    kTextAllGamesInDosMode,
    kTextStartGame,
    kTextCurrentGame,
    kTextGameListCount,
    kTextUnpacking,
    kTextCdTag,
    kTextOwnSettingsTag,
    kTextTagWin31English,
    kTextNetworkNoEntries,
    kTextNetworkAddProgram,
    kTextNetworkOpenPrompt,
    kTextIpxNetworkPlay,
    kTextCdFolderLine,
    kTextNoStartEntry,
    kTextAddStartEntry,
    kTextOpenPromptNow,
    kTextOk,
    kTextOpenExportFolder,
    kTextFolderSettingsMenu,
    kTextExportSelectedGames,
    kTextExportSelectedSplit,
    kTextDeleteSelectedGames,
    kTextMovingFolder,
    kTextMovingFile,
    kTextCopyingFile,
    kTextRunCancelled,
    kTextRunFileQuestion,
    kTextRunFile,
    kTextOpenFile,
    kTextEditFile,
    kTextInstallCaptureCodec,
    kTextDeleteFile,
    kTextOtherKeysTitle,
    kTextKeyRecycleGames,
    kTextKeySelectAll,
    kTextWindowPosition,
    kTextWindowPositionXY,
    kTextReadWindowPosition,
    kTextMoveWindowNow,
    kTextTagWindows,
    kTextChooseWhatToRun,
    kTextRunChoice,
    kTextGameListKeysTitle,
    kTextKeyRunGame,
    kTextKeyEditTitle,
    kTextKeySearchBox,
    kTextKeyRenameFolder,
    kTextKeyRefreshList,
    kTextKeyDetails,
    kTextGameSettingsTab,
    kTextPackedMarker,
    kTextUnpackFirst,
    kTextPackedGame,
    kTextPackMenu,
    kTextUnpackMenu,
    kTextWindowMoveDelay,
    kTextMoveEmulatorWindows,
    kTextEnterIpxServer,
    kTextIpxClient,
    kTextTagAnex86,
    kTextTagSnes9x,
    kTextTagKegaFusion,
    kTextAlreadyPacked,
    kTextPackTitle,
    kTextUnpacked,
    kTextUnpackedTitle,
    kTextNothingToUnpack,
    kTextNothingToUnpackTitle,
    kTextEnterDownloadAddress,
    kTextOpenGamesFolder,
    kTextEmulator,
    kTextPlayRandomGame,
    kTextSaveCdSettings,
    kTextTagNp21,
    kTextViewSmallList,
    kTextViewSmallDetails,
    kTextFirstColumnTitle,
    kTextPublisher,
    kTextReleased,
    kTextLanguage,
    kTextCountry,
    kTextOptionDescription,
    kTextCdSettings,
    kTextSeconds,
    kTextKeyFileWindow,
    kTextKeySaveDescription,
    kTextKeyNextCategory,
    kTextInstallDosUtilities,
    kTextInstallDosbox065,
    kTextInstallDosbox070,
    kTextInstallDosbox071,
    kTextInstallDosbox072,
    kTextInstallDosbox072Cvs,
    kTextInstallDosbox073,
    kTextInstallDosbox074,
    kTextInstallDosbox074Svn,
    kTextInstallDosbox074SvnNew,
    kTextInstallWin31Korean,
    kTextInstallWin31English,
    kTextInstallWin98KoreanOld,
    kTextTagM88,
    kTextInstallDosbox0743dfx,
    kTextTagWin98KoreanNew,
    kTextInstallWin98KoreanNew,
    kTextTagWin98Japanese,
    kTextTagWin98JapaneseNew,
    kTextInstallWin98JapaneseOld,
    kTextInstallWin98JapaneseNew,
    kTextInstallWin95KoreanOld,
    kTextInstallWin95KoreanNew,
    kTextInstallWin95JapaneseOld,
    kTextInstallWin95JapaneseNew,
    kTextTagWin95Korean,
    kTextTagWin95KoreanNew,
    kTextTagWin95Japanese,
    kTextTagWin95JapaneseNew,
    kTextInstallDosboxX,
    kTextInstallWin95KoreanX,
    kTextInstallWin95JapaneseX,
    kTextInstallWin98KoreanX,
    kTextInstallWin98JapaneseX,
    kTextTagDosboxX,
    kTextTagWin95KoreanX,
    kTextTagWin95JapaneseX,
    kTextTagWin98KoreanX,
    kTextTagWin98JapaneseX,
    kTextTagPcem,
    kTextInstallEmulatorPack,
    kTextNewGameFolderMenu,
    kTextTagWin95English,
    kTextTagWin95EnglishNew,
    kTextTagWin95EnglishX,
    kTextTagWin98English,
    kTextTagWin98EnglishNew,
    kTextTagWin98EnglishX,
    kTextInstallWin95EnglishOld,
    kTextInstallWin95EnglishNew,
    kTextInstallWin95EnglishX,
    kTextInstallWin98EnglishOld,
    kTextInstallWin98EnglishNew,
    kTextInstallWin98EnglishX,
    kTextTagVba,
    kTextSimultaneousDownloads,
    kTextInstallDosbox074SvnWip,
    kTextDownloadMethod,
    kTextDownloadOptions,
    kTextVisitCommunity,
    kTextVisitSecondBlog,
    kTextInstallToolsPack,
    kTextDownloadProtocol,
};

// The game menu's entries (ui/GameMenu.cpp) and the progress texts of the start-up and the rescan.
inline constexpr int kTextPreparingGameFolders = 5;   // progress of the start-up's load
inline constexpr int kTextReadingGameInformation = 6; // progress of a rescan
inline constexpr int kTextMenuOpenFolder = 111;
inline constexpr int kTextMenuOpenDataFolder = 112;
inline constexpr int kTextMenuRun = 140;
inline constexpr int kTextMenuDosPrompt = 141;
inline constexpr int kTextMenuIpxServer = 142;
inline constexpr int kTextMenuIpxClient = 143;
inline constexpr int kTextMenuExploreFolder = 144;
inline constexpr int kTextMenuDelete = 146;
inline constexpr int kTextMenuExport = 147;
inline constexpr int kTextMenuExportSplit = 148;
inline constexpr int kTextMenuDetails = 317;
inline constexpr int kTextMenuExportSettingsOnly = 319;

// Downloads: the queue window, version check and tips, add by address, packs.
inline constexpr int kTextCancel = 202;
inline constexpr int kTextDownloadingName = 272; // queue caption; "<1>": the first file's base name
inline constexpr int kTextOpenFolder = 278;
inline constexpr int kTextDownloadQueueNote = 396;
inline constexpr int kTextTipCaption = 375;
inline constexpr int kTextNewVersion = 397;   // "<1>": own version, "<2>": the site's
inline constexpr int kTextAddressTitle = 264; // the address prompt: title, then 265 and 266
inline constexpr int kTextAddressPrompt = 265;
inline constexpr int kTextAddressHint = 266;
inline constexpr int kTextGameFolderExists = 390; // "<1>": the game's folder name
inline constexpr int kTextDownloadingBusy = 392;
inline constexpr int kTextDownloadIncomplete = 394;
inline constexpr int kTextNoDownloadableFiles = 402;
inline constexpr int kTextNoSiteConfigured = 510; // pack buttons, add by address, a missing pack
inline constexpr int kTextNotSiteAddress = 511;
inline constexpr int kTextInstallingPack = 391;
inline constexpr int kTextPackUpdate = 407; // "<1>": the pack name
inline constexpr int kTextPackUpdateTitle = 408;
inline constexpr int kTextPackUnchecked = 512; // "<1>": the pack name
inline constexpr int kTextPackRefused = 513;   // "<1>": the pack name

// Exports, imports and drops of games: their reports and the reasons they give.
inline constexpr int kTextExportFailed = 410;       // "<1>": the export name
inline constexpr int kTextExported = 411;           // report line, "<1>": the game
inline constexpr int kTextExportSkipped = 412;      // report line, "<1>": the game
inline constexpr int kTextNotExported = 413;        // report line, "<1>": the game, "<2>": why
inline constexpr int kTextNotImported = 414;        // report line, "<1>": the archive, "<2>": why
inline constexpr int kTextEntryLeavesFolder = 415;  // "<1>": the refusal
inline constexpr int kTextToolError = 416;          // "<1>": what the tool said
inline constexpr int kTextNoFreeSpace = 417;        // "<1>": MB needed, "<2>": MB free
inline constexpr int kTextNotAGameFolderName = 418; // "<1>": the name
inline constexpr int kTextVolumeMissing = 419;      // "<1>": the volume's number
inline constexpr int kTextDropRefusedFolder = 420;
inline constexpr int kTextNotMoved = 421;         // "<1>": the path, "<2>": why
inline constexpr int kTextFolderUnreadable = 422; // "<1>": the folder
inline constexpr int kTextNoArchiveTool = 423;
inline constexpr int kTextArchiveNotTheGame = 424; // "<1>": the difference
inline constexpr int kTextStoreWrongPassword = 425;
inline constexpr int kTextImportFolderExists = 113; // "<1>": the folder name
inline constexpr int kTextAddedGame = 119;          // "<1>": the game
// The questions and reports of drops and exports.
inline constexpr int kTextAddFolderQuestion = 115;
inline constexpr int kTextAddGameTitle = 117;
inline constexpr int kTextFolderNameTaken = 120;
inline constexpr int kTextNotImportedLine = 121;
inline constexpr int kTextAddCdQuestion = 122;
inline constexpr int kTextAddCdTitle = 123;
inline constexpr int kTextCdAdded = 124;
inline constexpr int kTextCdAlreadyThere = 125;
inline constexpr int kTextCdDeclined = 126;
inline constexpr int kTextCueWithoutImage = 127;
inline constexpr int kTextAddManualQuestion = 128;
inline constexpr int kTextAddManualTitle = 129;
inline constexpr int kTextManualAdded = 130;
inline constexpr int kTextManualAlreadyThere = 131;
inline constexpr int kTextManualDeclined = 132;
inline constexpr int kTextUnsupportedFile = 133;
inline constexpr int kTextSplitExportTitle = 136;
inline constexpr int kTextDeleteAndExportAgain = 137;
inline constexpr int kTextExportGameTitle = 138;
inline constexpr int kTextSelectedExported = 151;
inline constexpr int kTextExportComplete = 152;
inline constexpr int kTextExportFolderExists = 155;
inline constexpr int kTextExportFinished = 156;
inline constexpr int kTextSavedAs = 157;
inline constexpr int kTextFolderExists = 158;
inline constexpr int kTextDeleteAndSplitAgain = 159;
inline constexpr int kTextImportArchiveQuestion = 161;
inline constexpr int kTextPieceSizePrompt = 166;
inline constexpr int kTextSplitExportPromptTitle = 167;
inline constexpr int kTextAddGamesReport = 216;
inline constexpr int kTextAddFilesReport = 217;
inline constexpr int kTextBatchPieceSizePrompt = 268;
inline constexpr int kTextBatchPieceSizeTitle = 269;
// The batch export reports are captioned with their menu entries' texts (207, 208, 319).
inline constexpr int kExportImportUiTexts[] = {
    kTextExportFailed,       kTextExported,          kTextExportSkipped,     kTextNotExported,
    kTextNotImported,        kTextEntryLeavesFolder, kTextToolError,         kTextNoFreeSpace,
    kTextNotAGameFolderName, kTextVolumeMissing,     kTextDropRefusedFolder, kTextNotMoved,
    kTextFolderUnreadable,   kTextNoArchiveTool,     kTextArchiveNotTheGame, kTextStoreWrongPassword,
};

// The settings editors and the report of settings that could not be converted.
inline constexpr int kTextConvertFailedTitle = 365; // caption of the conversion report
inline constexpr int kTextConvertFailedHelp = 366;  // its explanation, one line per line
inline constexpr int kTextNoSiteForSearch = 440;    // a search without network/site set
inline constexpr int kTextCreateGameSettings = 71;  // chkEditConfig, the game has no settings
inline constexpr int kTextEditGameSettings = 72;    // chkEditConfig, the game has settings
inline constexpr int kTextRestoreDefaults = 73;     // cmdDeleteConfig restores Default.conf
inline constexpr int kTextDeleteSettings = 74;      // cmdDeleteConfig deletes the game's settings
inline constexpr int kTextCpuCyclePrompt = 187;     // 187-190: the lines of the CPU-cycle prompt
inline constexpr int kTextCpuCycleTitle = 191;
inline constexpr int kTextValuePrompt = 192; // a text option's input box
inline constexpr int kTextValueTitle = 193;
inline constexpr int kTextGlobalPageMessage = 318; // tab 3 while the game has its own settings
inline constexpr int kTextRestoreQuestion = 441;
inline constexpr int kTextDeleteQuestion = 442;
inline constexpr int kTextValueRefused = 443; // a text value with '|', '"' or a control character
inline constexpr int kTextOpenPresetTitle = 444;
inline constexpr int kTextSavePresetTitle = 445;
inline constexpr int kTextOpenPresetFilter = 446;  // "Name (*.conf)|*.conf"
inline constexpr int kTextSavePresetFilter = 447;  // the same and all files
inline constexpr int kTextPresetRefused = 448;     // a preset of no known version
inline constexpr int kTextNoDiskImageEditor = 449; // the tool pack's disk-image editor is missing
inline constexpr int kTextNoWineForTool = 450;     // a Windows tool without Wine
inline constexpr int kTextEditEntryPrompt = 184;   // the input box of a double-clicked start entry
inline constexpr int kTextEditEntryTitle = 185;
inline constexpr int kSettingsEditorUiTexts[] = {
    kTextConvertFailedTitle, kTextConvertFailedHelp, kTextNoSiteForSearch, kTextCreateGameSettings, kTextEditGameSettings,
    kTextRestoreDefaults,    kTextDeleteSettings,    kTextCpuCyclePrompt,  kTextCpuCyclePrompt + 1, kTextCpuCyclePrompt + 2,
    kTextCpuCyclePrompt + 3, kTextCpuCycleTitle,     kTextValuePrompt,     kTextValueTitle,         kTextGlobalPageMessage,
    kTextRestoreQuestion,    kTextDeleteQuestion,    kTextValueRefused,    kTextOpenPresetTitle,    kTextSavePresetTitle,
    kTextOpenPresetFilter,   kTextSavePresetFilter,  kTextPresetRefused,   kTextNoDiskImageEditor,  kTextNoWineForTool,
    kTextEmulatorSettings,   kTextSaveSettings,      kTextLoadPreset,      kTextSaveAsPreset,       kTextEditEntryPrompt,
    kTextEditEntryTitle,
};

// Other emulators under Wine, native Windows games and the emulator window's place.
inline constexpr int kTextNoWindowMarker = 255;        // a "WIN::" entry without its marker file
inline constexpr int kTextNoFdiHdi = 281;              // an Anex86 game without FDI or HDI image
inline constexpr int kTextNoImageOrRom = 283;          // no disk image or ROM to run
inline constexpr int kTextWindowedLabel = 398;         // shown for "WIN::" in the chooser
inline constexpr int kTextWindowsProgramMissing = 470; // "<1>": the program
inline constexpr int kTextNoWine = 471;                // "<1>": the packages to install
inline constexpr int kTextNo32BitWine = 472;           // "<1>": the program, "<2>": the package
inline constexpr int kTextUnsafeName = 473;            // "<1>": the refused name or text
inline constexpr int kTextNoWindowsEntry = 474;
inline constexpr int kTextEntryOutsideGame = 475; // "<1>": the entry
inline constexpr int kTextNoAnex86Key = 476;
inline constexpr int kTextRegFileSkipped = 477;   // "<1>": the skipped keys and deletions
inline constexpr int kTextNoEmulatorConfig = 478; // "<1>": the configuration file
inline constexpr int kTextPcemConfigShort = 479;  // "<1>": the game's configuration
inline constexpr int kTextNoNvram = 480;
inline constexpr int kTextPlaceWindowNow = 481;  // cmdSetPos
inline constexpr int kTextReadWindowPlace = 482; // cmdRememberPos

// The icon windows, the screenshot frame and the media lists of the information pane.
inline constexpr int kTextSaveIconQuestion = 173; // a picture becomes the game's icon?
inline constexpr int kTextSaveIconReplaces = 174; // the current icon is replaced
inline constexpr int kTextSaveIconTitle = 175;
inline constexpr int kTextIconCropCaption = 194;   // frmIcon
inline constexpr int kTextIconOriginalSize = 195;  // cmdDefault
inline constexpr int kTextZoomOriginal = 212;      // mnuIcon(0) to mnuIcon(3)
inline constexpr int kTextIconNotSaved = 490;      // "<1>": why
inline constexpr int kTextPictureNotRead = 491;    // "<1>": why
inline constexpr int kTextFileNotOpened = 492;     // "<1>": the file or program
inline constexpr int kTextOnlyWebAddresses = 493;  // "<1>": the refused address
inline constexpr int kTextTrashFileQuestion = 494; // "<1>": the file
inline constexpr int kTextFileNotTrashed = 495;    // "<1>": the file
// Deleting, renaming and making game folders, genres, details and the folder settings.
inline constexpr int kTextNewGenrePrompt = 34; // 34 and 35: the lines of the new-genre prompt
inline constexpr int kTextNewGenreAppliesToAll = 35;
inline constexpr int kTextNewGenreTitle = 36;
inline constexpr int kTextOpenInShell = 39;        // the folder settings' open buttons
inline constexpr int kTextRootFolderRefused = 107; // a drive root as the games folder
inline constexpr int kTextInvalidFolderTitle = 108;
inline constexpr int kTextDeleteReportTitle = 181;
inline constexpr int kTextNotDeleted = 182;
inline constexpr int kTextDeleted = 183;
inline constexpr int kTextFolderSettingsTitle = 196; // frmFolderCFG's caption
inline constexpr int kTextGamesFolderFrame = 197;
inline constexpr int kTextExportFolderFrame = 198;
inline constexpr int kTextBrowse = 199;
inline constexpr int kTextDefaultFolder = 200;
inline constexpr int kTextChooseGamesFolder = 210;
inline constexpr int kTextChooseExportFolder = 211;
inline constexpr int kTextRenameTitle = 314;
inline constexpr int kTextRenamePrompt = 315;
inline constexpr int kTextRenameCurrentName = 316; // "<1>": the folder's name now
inline constexpr int kTextNewGameFolderTitle = 371;
inline constexpr int kTextNewGameFolderPrompt = 372;
inline constexpr int kTextNewGameFolderExistsTitle = 373;
inline constexpr int kTextNewGameFolderExists = 374;
inline constexpr int kTextFolderNotAbsolute = 498;   // "<1>": the folder as typed
inline constexpr int kTextCreateMissingFolder = 499; // "<1>": the folder
inline constexpr int kTextFolderNotCreated = 500;    // "<1>": the folder
inline constexpr int kTextFolderNotRenamed = 501;    // "<1>": the folder, "<2>": why
inline constexpr int kTextNotSaved = 502;            // "<1>": the file, "<2>": why
inline constexpr int kLibraryChangeUiTexts[] = {
    kTextNewGenrePrompt,
    kTextNewGenreAppliesToAll,
    kTextNewGenreTitle,
    kTextOpenInShell,
    kTextRootFolderRefused,
    kTextInvalidFolderTitle,
    kTextDeleteReportTitle,
    kTextNotDeleted,
    kTextDeleted,
    kTextFolderSettingsTitle,
    kTextGamesFolderFrame,
    kTextExportFolderFrame,
    kTextBrowse,
    kTextDefaultFolder,
    kTextChooseGamesFolder,
    kTextChooseExportFolder,
    kTextRenameTitle,
    kTextRenamePrompt,
    kTextRenameCurrentName,
    kTextNewGameFolderTitle,
    kTextNewGameFolderPrompt,
    kTextNewGameFolderExistsTitle,
    kTextNewGameFolderExists,
    kTextFolderNotAbsolute,
    kTextCreateMissingFolder,
    kTextFolderNotCreated,
    kTextFolderNotRenamed,
    kTextNotSaved,
};
