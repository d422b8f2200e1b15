/*
 * Start-up and shut-down steps, each working on the shared AppState. The Load functions fill parts
 * of the state from files, turn a file or schema error into a StartUpFailure with an error code
 * and message, and return nullopt on success. LoadLanguage has to run first because the others
 * read the UI texts it loads. LoadGameLibrary records whether the library came from the cache, so
 * that SaveAtShutDown can leave an unchanged cache alone. FilesTheCloseCannotSave and
 * NotToBeSavedText find and describe saved files that a link or folder stands in place of.
 */
#include "ui/StartUp.h"

#include "core/BuiltInTexts.h"
#include "core/UiTextIds.h"
#include "library/ScanContext.h"
#include "library/AppState.h"
#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "core/LauncherSettings.h"
#include "core/RecentGames.h"
#include "core/UiTextLoader.h"
#include "settings/OptionSchemaLoader.h"
#include "library/GameListCache.h"
#include "library/GameScan.h"
#include "settings/DefaultConfStartUp.h"
#include "settings/SettingsFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QPair>

std::optional<StartUpFailure> LoadLanguage(AppState& state)
{
    try {
        // If the schema loads and the language file then fails, gOptionSchema keeps its new value
        // even though a failure is returned.
        state.gOptionSchema = LoadOptionSchema(state.paths.file(QStringLiteral("option.dat")),
                                               state.paths.file(QStringLiteral("SoundFont")), state.codec);
        state.gUiText = LoadLanguageFile(state.paths.file(QStringLiteral("language.dat")), state.codec);
    } catch (const OptionSchemaError& e) {
        return StartUpFailure{kErrorCodeLanguage, QString::fromStdString(e.what())};
    } catch (const FileSystemError& e) {
        return StartUpFailure{kErrorCodeLanguage, e.message()};
    }
    // The window caption is built only after both files have loaded.
    state.gWindowCaption = BuildWindowCaption(state.gUiText);
    return std::nullopt;
}

std::optional<StartUpFailure> LoadProgramSettings(AppState& state, QString* notice)
{
    try {
        state.gRecentGames = LoadRecentGames(state.paths, state.codec);
        const LoadedSettings loaded = LoadSettings(state.paths, state.codec);
        state.launcherSettings = loaded.settings;
        state.gGamesFolder = loaded.settings.gamesFolder;
        state.gExportFolder = loaded.settings.exportFolder;
        state.gKoreanTitles = loaded.settings.koreanTitles;
        // The refused folder only produces a notice when the caller passes one; the state always
        // takes the games folder LoadSettings settled on.
        if (notice && !loaded.refusedGamesFolder.isEmpty()) {
            *notice = BuiltInText(BuiltIn::GamesFolderIsARoot, state.gUiText)
                          .arg(QDir::toNativeSeparators(loaded.refusedGamesFolder),
                               QDir::toNativeSeparators(loaded.settings.gamesFolder));
        }
    } catch (const FileSystemError& e) {
        return StartUpFailure{kErrorCodeSettings, e.message()};
    }
    return std::nullopt;
}

std::optional<StartUpFailure> LoadGameLibrary(AppState& state, LibraryNotice* notice,
                                              const std::function<void(int, int)>& progress)
{
    try {
        // The scan reads the defaults once for every game without settings of its own.
        const GameFolderContext context = ScanContextFromDefaultConf(state);
        StartUpLibrary loaded = LoadLibraryAtStartUp(state.paths.programFolder(), context, progress, state.gameListPreload);
        state.gGameRecords.reset(std::move(loaded.library));
        // -1 marks a library that did not come from the cache. SaveAtShutDown compares this number
        // with the records' revision at close.
        state.gCachedRevision = loaded.source == LibrarySource::Cache ? state.gGameRecords.revision() : -1;
        // Scan problems are reported only when the library was actually scanned.
        if (notice && loaded.source == LibrarySource::Scan)
            notice->problems = loaded.problems;
        // The notice texts are tried in order: the loader's missing folder, then a folder missing
        // now, then an empty library. Only the first that applies is set.
        if (notice && loaded.source == LibrarySource::MissingGamesFolder)
            notice->text = state.gUiText.text(kTextNoGamesInFolder) + QStringLiteral("\r\n\r\n") + state.gGamesFolder;
        else if (notice && !FolderExists(state.gGamesFolder))
            notice->text = GamesFolderMissingText(state);
        else if (notice && state.gGameRecords.isEmpty())
            notice->text = NoGamesText(state);
    } catch (const FileSystemError& e) {
        return StartUpFailure{kErrorCodeGameList, e.message()};
    }
    return std::nullopt;
}

QString GamesFolderMissingText(const AppState& state)
{
    return BuiltInText(BuiltIn::GamesFolderMissing, state.gUiText) + QStringLiteral("\r\n\r\n") + state.gGamesFolder;
}

QString NoGamesText(const AppState& state)
{
    // Unlike the missing-folder text, this one does not include the folder path.
    return state.gUiText.text(kTextNoGamesInFolder) + QStringLiteral("\r\n\r\n") + state.gUiText.text(kTextCheckGamesFolder);
}

QStringList SaveAtShutDown(AppState& state)
{
    QStringList failures;
    // A library unchanged since it was read from the cache is written only when the cache
    // has gone meanwhile: rewriting 10,000 pictures would hold up the close for a second.
    const bool cacheCurrent = state.gCachedRevision == state.gGameRecords.revision()
                              && FileExists(state.paths.file(QStringLiteral("IconList.bmp")))
                              && FileExists(state.paths.file(QStringLiteral("Gamelist.lst")));
    if (ListCacheNameHeld(state.paths.programFolder())) {
        // A link or a folder holds a name of the cache: the user's, left alone, and no reason
        // to name the cache at every close; the next start reads the games folder. The other
        // file of the pair goes, so it can never be paired with the records of another save.
        DeleteGameListCache(state.paths.programFolder());
    } else if (!cacheCurrent) {
        // Both cache files are attempted even when the first fails, so either name or both can be
        // listed.
        if (!SaveIconList(state.paths.programFolder(), state.gGameRecords.library()))
            failures << QStringLiteral("IconList.bmp");
        if (!SaveGameList(state.paths.programFolder(), state.gGameRecords.library(), state.codec))
            failures << QStringLiteral("Gamelist.lst");
        // Pictures must never be paired with the records of another save: the next start scans.
        if (!failures.isEmpty())
            DeleteGameListCache(state.paths.programFolder());
    }
    // Each remaining save runs whatever happened to the earlier ones; the returned list names only
    // the files left unwritten.
    try {
        SaveRecentGames(state.paths, state.codec, state.gRecentGames);
    } catch (const FileSystemError&) {
        failures << QStringLiteral("Recent.sav");
    }
    try {
        // The folder and title fields are copied back from the state, where the session may have
        // changed them, over the settings as loaded.
        LauncherSettings settings = state.launcherSettings;
        settings.gamesFolder = state.gGamesFolder;
        settings.exportFolder = state.gExportFolder;
        settings.koreanTitles = state.gKoreanTitles;
        SaveSettings(state.paths, state.codec, settings);
    } catch (const FileSystemError&) {
        failures << QStringLiteral("Launcher.cfg");
    }
    return failures;
}

QList<UnsavableFile> FilesTheCloseCannotSave(const AppState& state)
{
    QList<UnsavableFile> found;
    const QPair<QString, QString> saved[] = {
        {QStringLiteral("Launcher.cfg"), LauncherSettingsFile(state.paths)},
        {QStringLiteral("Recent.sav"), RecentGamesFile(state.paths)},
        {QStringLiteral("DLOPTION.cfg"), state.paths.file(QStringLiteral("DLOPTION.cfg"))},
    };
    for (const auto& [name, path] : saved) {
        const QFileInfo info(path);
        // A link is classed by whether FileExists finds something at its path. A path that is
        // neither a link nor a folder is not listed.
        if (info.isSymLink())
            found << UnsavableFile{name, path,
                                   FileExists(path) ? UnsavableFile::Kind::Link : UnsavableFile::Kind::LinkToNoFile};
        else if (info.isDir())
            found << UnsavableFile{name, path, UnsavableFile::Kind::Folder};
    }
    return found;
}

QString NotToBeSavedText(const UnsavableFile& file, const AppState& state)
{
    // Link is the default text, and the other two kinds replace it.
    BuiltIn text = BuiltIn::NotToBeWrittenThroughLink;
    if (file.kind == UnsavableFile::Kind::LinkToNoFile)
        text = BuiltIn::LinkToNoFileDefaults;
    else if (file.kind == UnsavableFile::Kind::Folder)
        text = BuiltIn::SavedFileIsFolder;
    return BuiltInText(text, state.gUiText).arg(QDir::toNativeSeparators(file.path));
}

std::optional<StartUpFailure> LoadDefaultSettings(AppState& state)
{
    try {
        state.gConfigValues = DefaultConfValuesForShowing(DefaultConfFile(state.paths), state.gOptionSchema, state.codec);
    } catch (const FileSystemError& e) {
        return StartUpFailure{kErrorCodeDefaultConf, e.message()};
    }
    return std::nullopt;
}

QString PrepareDefaultSettings(const AppState& state)
{
    return PrepareDefaultConf(DefaultConfFile(state.paths), state.gOptionSchema, state.codec, state.gUiText);
}

QString StartUpErrorText(int errorCode)
{
    // The message is a fixed literal rather than a UI text, so it can be shown even when loading
    // the language file failed.
    return QStringLiteral("알 수 없는 오류가 있었습니다. 다시 실행해주세요\r\n"
                          "There was an unknown error. Please run it again\r\n\r\n"
                          "ErrorCode = ")
           + QString::number(errorCode);
}
