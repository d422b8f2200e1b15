/*
 * Handles paths dropped onto the program. RunAddGameDrop passes each path to an AddGameRun, which
 * classifies it as a game folder, a 7z archive or the first volume of a split set, and imports it
 * as a new game. RunGameDrop passes paths to a GameRun for one existing game, which takes in CD
 * images, settings archives and documents. Each run appends report lines to its DropReport in drop
 * order. AddGameRun carries a Yes-to-all answer across the whole drop. GameRun sets refreshGame
 * when files came in, and RunGameDrop then refreshes that game's packed marker.
 */
#include "archives/DropImport.h"

#include "archives/GameExport.h"
#include "archives/GameImport.h"
#include "archives/GamePacking.h"
#include "archives/StagedExtraction.h"
#include "archives/StagingFolder.h"
#include "core/BuiltInTexts.h"
#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "core/FileTransfer.h"
#include "core/UiTextIds.h"
#include "core/ProcessHelpers.h"
#include "library/AppState.h"
#include "library/TitleTags.h"
#include "platform/CaseInsensitiveLookup.h"
#include "settings/CdSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>
#include <vector>

namespace {

// Qt returns an empty string for a path that does not exist. Otherwise it resolves links and "..",
// so comparisons use real locations.
QString Canonical(const QString& path)
{
    return QFileInfo(path).canonicalFilePath();
}

class AddGameRun {
public:
    AddGameRun(AppState& state, const ArchiveTool& tool, std::function<void(const QString&)> gameAdded)
        : m_state(state), m_tool(tool), m_gameAdded(std::move(gameAdded))
    {
        m_report.caption = texts().text(kTextAddGamesReport);
    }

    const UiTextTable& texts() const { return m_state.gUiText; }
    DropReport report() const { return m_report; }

    void handle(const QString& path)
    {
        // Each path is classified first. A Nothing drop is skipped silently, with no report line.
        switch (ClassifyAddGameDrop(path)) {
        case AddGameDrop::Nothing: return;
        case AddGameDrop::Folder: return folder(path);
        case AddGameDrop::Archive: return archive(path);
        case AddGameDrop::SplitSet: return splitSet(path);
        }
    }

private:
    // Asks unless an earlier Yes with Shift answered for the rest; `always` asks anyway.
    bool ask(int question, const QString& name, bool always = false)
    {
        if (m_yesToAll && !always)
            return true;
        // Without a prompter every question counts as No, so nothing that needs asking is
        // imported.
        if (!m_state.prompter)
            return false;
        const Prompter::Answer answer =
            m_state.prompter->confirmAll(texts().text(kTextAddGameTitle), texts().text(question, name));
        if (answer == Prompter::Answer::YesToAll)
            m_yesToAll = true;
        // Both Yes and YesToAll accept; only the latter is remembered for later questions.
        return answer != Prompter::Answer::No;
    }

    void line(const QString& text) { m_report.lines << text; }
    void notImported(const QString& name, const QString& reason) { line(texts().text(kTextNotImported, name, reason)); }

    void added(const QString& game, const QString& title)
    {
        AddImportedGame(m_state, game);
        if (m_gameAdded)
            m_gameAdded(game);
        line(texts().text(kTextAddedGame, title));
    }

    void folder(const QString& path)
    {
        const QString name = GetLastPathPart(path);
        if (!ask(kTextAddFolderQuestion, name)) {
            line(texts().text(kTextNotImportedLine, name));
            return;
        }
        // The checks run in order: the question, then the refusal of unsafe folders, then a name
        // already taken, then the name's form. A declined or refused folder never reaches the
        // transfer.
        if (QString refusal = RefusedDropFolder(m_state, path); !refusal.isEmpty())
            return notImported(name, refusal);
        // Names are compared ignoring case, so "Doom" is refused when "DOOM" already exists in the
        // games folder.
        if (!FindEntryCaseInsensitive(m_state.gGamesFolder, name).isEmpty()) {
            line(texts().text(kTextFolderNameTaken, name));
            return;
        }
        // A name spanning several path elements, or one starting with '.', is refused.
        if (!IsSinglePathElement(name) || name.startsWith(QLatin1Char('.')))
            return notImported(name, texts().text(kTextNotAGameFolderName, name));
        // A copy from another disk is made in a staging folder of the games folder, so a
        // kill half-way leaves nothing the scan takes for a game.
        const OwnedStagingFolder staging(m_state.gGamesFolder, kImportStagingPrefix);
        if (!staging.isValid())
            return notImported(name, BuiltInText(BuiltIn::CannotMakeStaging, texts()).arg(m_state.gGamesFolder));
        QString error;
        QStringList leftOut;
        QString sourceKept;
        // The folder goes to gamesFolder/name through the staging path. `leftOut` gathers entries
        // that did not come along, and `sourceKept` gathers a note when the source stayed in
        // place.
        if (!TransferFolder(m_state, path, ChildPath(m_state.gGamesFolder, name), &error, staging.path(), &leftOut,
                            &sourceKept))
            return notImported(name, texts().text(kTextNotMoved, path, error));
        // A dropped folder keeps its name, which also serves as its title in the report.
        added(name, name);
        // At most one follow-up line is written, and left-out entries take precedence over the
        // source-kept note.
        if (!leftOut.isEmpty())
            line(BuiltInText(BuiltIn::EntriesLeftOut, texts()).arg(path, leftOut.join(QStringLiteral(", "))));
        else if (!sourceKept.isEmpty())
            line(sourceKept);
    }

    void archive(const QString& path)
    {
        const QString name = GetLastPathPart(path);
        if (!ask(kTextImportArchiveQuestion, name)) {
            line(texts().text(kTextNotImportedLine, name));
            return;
        }
        const ImportResult result = ImportGameArchive(m_state, m_tool, path);
        if (!result.imported())
            return notImported(name, result.reason);
        added(result.game, result.title);
    }

    void splitSet(const QString& path)
    {
        const QString name = GetLastPathPart(path);
        // A split set is always asked about, even after Yes-to-all. Declining it writes no report
        // line, unlike a single archive.
        if (!ask(kTextImportArchiveQuestion, name, true))
            return;
        const ImportResult result = ImportSplitArchive(m_state, m_tool, path);
        if (!result.imported())
            return notImported(name, result.reason);
        added(result.game, result.title);
    }

    AppState& m_state;
    const ArchiveTool& m_tool;
    std::function<void(const QString&)> m_gameAdded;
    DropReport m_report;
    // Set by a YesToAll answer. Later questions then skip the prompt unless they are asked with
    // `always`.
    bool m_yesToAll = false;
};

class GameRun {
public:
    GameRun(AppState& state, const ArchiveTool& tool, QString game, QString title)
        : m_state(state), m_tool(tool), m_game(std::move(game)), m_title(std::move(title))
    {
        m_report.caption = texts().text(kTextAddFilesReport);
    }

    // The game's title without the tags its list title carries.
    QString plainTitle() const
    {
        // Falls back to the title given by the caller when the game has no record.
        const GameEntry* entry = m_state.gGameRecords.find(m_game);
        return entry ? PlainTitle(entry->record, m_state.gKoreanTitles) : m_title;
    }

    const UiTextTable& texts() const { return m_state.gUiText; }
    DropReport report() const { return m_report; }
    QString gamePath() const { return ChildPath(m_state.gGamesFolder, m_game); }

    void handle(const QString& path)
    {
        const QString name = GetLastPathPart(path);
        // A FIFO, a socket or a device is never opened: a FIFO would wait for a writer.
        if (SpecialFileExists(path)) {
            line(BuiltInText(BuiltIn::NotARegularFile, texts()).arg(name));
            return;
        }
        // An ISO is asked about here, while cueSheet asks for itself once it knows the sheet's
        // name.
        switch (ClassifyGameDrop(path)) {
        case GameDrop::Iso:
            if (askCd(name))
                cdImage(path, name, {});
            return;
        case GameDrop::Cue: return cueSheet(path, name);
        case GameDrop::SettingsArchive: return settings(path);
        case GameDrop::Document: return document(path, name);
        case GameDrop::Other: line(texts().text(kTextUnsupportedFile, name)); return;
        }
    }

private:
    void line(const QString& text) { m_report.lines << text; }

    bool ask(int title, int question, const QString& name)
    {
        return m_state.prompter && m_state.prompter->confirm(texts().text(title), texts().text(question, name, m_title));
    }

    // How a file came in: moved, or copied with its source kept (or not at all).
    enum class Came { Not, Moved, Copied };

    // Copies a file whose source stays; `why` says why it did not come in.
    Came copyIn(const QString& file, const QString& target, QString* why)
    {
        *why = BuiltInText(BuiltIn::NotCopied, texts()).arg(file);
        // The copy helper replaces a target: nothing already there is.
        if (PathPresent(target))
            return Came::Not;
        // Whatever the helper said is added to the reason, so the report shows why the copy
        // failed.
        QString helperSaid;
        if (!SpawnCopyFile(m_state, file, target, &helperSaid)) {
            if (!helperSaid.isEmpty())
                *why += QLatin1Char(' ') + helperSaid;
            return Came::Not;
        }
        // Size is the only check made on the copy. A copy whose size differs from the source is
        // deleted and counts as not come in.
        if (QFileInfo(target).size() != QFileInfo(file).size()) {
            QFile::remove(target);
            return Came::Not;
        }
        return Came::Copied;
    }

    Came moveIn(const QString& file, const QString& target, QString* why)
    {
        // Recorded before the move, so a file that was already at the target is never mistaken for
        // a copy left behind by the move.
        const bool wasThere = PathPresent(target);
        QString helperSaid;
        if (SpawnMoveFile(m_state, file, target, &helperSaid))
            return Came::Moved;
        // A move leaves its copy only when it is whole and the source could not be deleted
        // (MoveFileSafely): the file came in, its source stays.
        if (!wasThere && FileExists(target) && FileExists(file) && QFileInfo(target).size() == QFileInfo(file).size())
            return Came::Copied;
        *why = BuiltInText(BuiltIn::HelperNotMoved, texts());
        // The helper's words, when there are any, follow the built-in reason after a colon.
        if (!helperSaid.isEmpty())
            *why += QStringLiteral(": ") + helperSaid;
        return Came::Not;
    }

    // Brings the files into `folder` as one set, in order; when one cannot come in, those
    // that came go back. Whether each source can be deleted is looked at for all of them
    // before any goes: a set of which one cannot (a read-only disc, a folder this program may
    // not delete in, a file marked undeletable) is copied and stays whole where it is. `kept`
    // gets the report's line for each source that stays.
    bool moveAll(const QStringList& files, const QString& folder, QStringList* kept)
    {
        // mkpath also succeeds when the folder already exists. A failure is reported against the
        // first file of the set.
        if (!QDir().mkpath(folder)) {
            line(texts().text(kTextNotMoved, files.value(0), BuiltInText(BuiltIn::CannotMakeFolder, texts()).arg(folder)));
            return false;
        }
        // A companion that is a FIFO, a socket or a device stops them all before any moves.
        for (const QString& file : files) {
            if (SpecialFileExists(file)) {
                line(texts().text(kTextNotMoved, file,
                                  BuiltInText(BuiltIn::NotARegularFile, texts()).arg(GetLastPathPart(file))));
                return false;
            }
        }
        // The blocks stay index-aligned with `files`, and they are reused after the transfer to
        // pick each source's report line.
        std::vector<RemovalBlock> blocks;
        QString undeletable; // the first source of the set that cannot be deleted
        for (const QString& file : files) {
            blocks.push_back(FileRemovalBlock(file));
            if (undeletable.isEmpty() && blocks.back().blocked())
                undeletable = file;
        }
        std::vector<std::pair<QString, Came>> came; // target, how
        for (const QString& file : files) {
            const QString target = ChildPath(folder, GetLastPathPart(file));
            QString why;
            // One undeletable source switches the whole set to copying, so its files are never
            // split between two places.
            const Came how = undeletable.isEmpty() ? moveIn(file, target, &why) : copyIn(file, target, &why);
            if (how == Came::Not) {
                // Only what came is undone: a move goes back, a copy goes; a source stays.
                for (qsizetype i = qsizetype(came.size()) - 1; i >= 0; --i) {
                    // Work is undone in reverse order. came[i] pairs with files[i] because entries
                    // are added in file order and the loop stops at the first failure.
                    if (came[i].second == Came::Copied)
                        QFile::remove(came[i].first);
                    else
                        SpawnMoveFile(m_state, came[i].first, files[i]);
                }
                line(texts().text(kTextNotMoved, file, why));
                return false;
            }
            came.emplace_back(target, how);
        }
        // Lines follow file order. A blocked source gives its own reason, the other files of a
        // blocked set name the first undeletable one, and a move that fell back to a copy reports
        // that its source stayed.
        for (qsizetype i = 0; i < files.size(); ++i) {
            if (blocks[i].blocked())
                *kept << SourceKeptReason(blocks[i], files[i], true, texts());
            else if (!undeletable.isEmpty())
                *kept << BuiltInText(BuiltIn::FileKeptWithItsSet, texts()).arg(files[i], undeletable);
            else if (came[i].second == Came::Copied) // what the check could not foresee
                *kept << BuiltInText(BuiltIn::FileNotDeleted, texts()).arg(files[i]);
        }
        // Set only after the whole set came in, so a failed transfer never triggers a refresh.
        m_report.refreshGame = true;
        return true;
    }

    // Any of these names already in the folder, ignoring case.
    static bool AnyThere(const QString& folder, const QStringList& names)
    {
        // Matches ignoring case, so "GAME.BIN" counts as present when "game.bin" is there.
        for (const QString& name : names) {
            if (!FindEntryCaseInsensitive(folder, name).isEmpty())
                return true;
        }
        return false;
    }

    // An ISO image, or a CUE sheet with the files it needs (`companions`).
    void cdImage(const QString& path, const QString& name, const QStringList& companions)
    {
        const QString cdFolder = CdImageFolder(gamePath());
        QStringList names{name};
        for (const QString& companion : companions)
            names << GetLastPathPart(companion);
        // A clash with any file, companions included, refuses the whole image before anything
        // moves.
        if (AnyThere(cdFolder, names)) {
            line(texts().text(kTextCdAlreadyThere, name));
            return;
        }
        QStringList kept;
        // The image itself goes first and its companions follow, so a failure undoes them in
        // reverse.
        if (!moveAll(QStringList{path} << companions, cdFolder, &kept))
            return;
        try {
            // If saving the CD configuration fails, a line is added but the files already moved
            // stay in place, and the added line still follows.
            SaveCdConf(gamePath(), WithCdSource(CdSwitchedOn(gamePath()), 1, gamePath()), m_state.codec);
        } catch (const FileSystemError& e) {
            line(texts().text(kTextNotMoved, CdConfPath(gamePath()), e.message()));
        }
        line(texts().text(kTextCdAdded, name, m_title));
        // Source-kept lines come after the line saying the CD was added.
        m_report.lines << kept;
    }

    bool askCd(const QString& name)
    {
        if (ask(kTextAddCdTitle, kTextAddCdQuestion, name))
            return true;
        line(texts().text(kTextCdDeclined, name, m_title));
        return false;
    }

    void cueSheet(const QString& path, const QString& name)
    {
        if (!askCd(name))
            return;
        const QFileInfo cue(path);
        // Drops the four characters of ".cue", which classification guarantees ignoring case. For
        // example, "Game.CUE" gives the stem "Game".
        const QString stem = cue.fileName().chopped(4);
        // Finds stem plus extension beside the sheet, ignoring case. It returns the full path only
        // when that entry exists as a file, and an empty string otherwise.
        const auto beside = [&](const QString& extension) {
            const QString found = FindEntryCaseInsensitive(cue.absolutePath(), stem + extension);
            return !found.isEmpty() && FileExists(ChildPath(cue.absolutePath(), found))
                       ? ChildPath(cue.absolutePath(), found)
                       : QString();
        };
        // A .bin alone is enough. Without one an .img is required, and .ccd and .sub files are
        // taken along when present.
        if (const QString bin = beside(QStringLiteral(".bin")); !bin.isEmpty())
            return cdImage(path, name, {bin});
        const QString img = beside(QStringLiteral(".img"));
        if (img.isEmpty()) {
            line(texts().text(kTextCueWithoutImage));
            return;
        }
        QStringList companions{img};
        for (const QString& extension : {QStringLiteral(".ccd"), QStringLiteral(".sub")}) {
            if (const QString more = beside(extension); !more.isEmpty())
                companions << more;
        }
        cdImage(path, name, companions);
    }

    void settings(const QString& path)
    {
        const ImportResult result = ImportSettingsArchive(m_state, m_tool, path, m_game);
        if (!result.imported()) {
            line(texts().text(kTextNotImported, GetLastPathPart(path), result.reason));
            return;
        }
        // For example, "[Title] Config Updated. (-a, b)" when the import left the notes a and b.
        QString updated = QStringLiteral("[%1] Config Updated.").arg(plainTitle());
        if (!result.notes.isEmpty())
            updated += QStringLiteral(" (-%1)").arg(result.notes.join(QStringLiteral(", ")));
        line(updated);
    }

    void document(const QString& path, const QString& name)
    {
        if (!ask(kTextAddManualTitle, kTextAddManualQuestion, name)) {
            line(texts().text(kTextManualDeclined, name));
            return;
        }
        // Manuals go into a "Manual" folder, matched ignoring case, inside the game's DosBox
        // folder. "DosBox" is used as the name when none is found.
        const QString dosbox = FindDosBoxFolder(gamePath());
        const QString manuals =
            ResolveCaseInsensitive(ChildPath(gamePath(), dosbox.isEmpty() ? QStringLiteral("DosBox") : dosbox),
                                   QStringLiteral("Manual"));
        if (AnyThere(manuals, {name})) {
            line(texts().text(kTextManualAlreadyThere, name));
            return;
        }
        QStringList kept;
        if (!moveAll({path}, manuals, &kept))
            return;
        line(texts().text(kTextManualAdded, name, m_title));
        m_report.lines << kept;
    }

    AppState& m_state;
    const ArchiveTool& m_tool;
    QString m_game;
    QString m_title;
    DropReport m_report;
};

} // namespace

// "_config.7z" is tested before ".7z" so that a settings archive is not imported as a game. For
// example, "Doom_Config.7z" gives Nothing, while "x.7z.001" gives SplitSet.
AddGameDrop ClassifyAddGameDrop(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return AddGameDrop::Folder;
    if (!info.isFile())
        return AddGameDrop::Nothing;
    const QString lower = path.toLower();
    if (lower.endsWith(QLatin1String("_config.7z")))
        return AddGameDrop::Nothing;
    if (lower.endsWith(QLatin1String(".7z")))
        return AddGameDrop::Archive;
    if (lower.endsWith(QLatin1String(".7z.001")))
        return AddGameDrop::SplitSet;
    return AddGameDrop::Nothing;
}

// A folder is Other. The settings test comes before the document endings, and ".exe" counts as a
// document.
GameDrop ClassifyGameDrop(const QString& path)
{
    if (QFileInfo(path).isDir())
        return GameDrop::Other;
    const QString lower = path.toLower();
    if (lower.endsWith(QLatin1String(".iso")))
        return GameDrop::Iso;
    if (lower.endsWith(QLatin1String(".cue")))
        return GameDrop::Cue;
    if (lower.endsWith(QLatin1String("_config.7z")))
        return GameDrop::SettingsArchive;
    for (const char* ending :
         {".jpg", ".png", ".gif", ".txt", ".doc", ".hwp", ".pdf", ".rtf", ".exe", ".url", ".htm", ".html"}) {
        if (lower.endsWith(QLatin1String(ending)))
            return GameDrop::Document;
    }
    return GameDrop::Other;
}

// Refuses links, things that are not folders, and folders that LiesWithin relates to the games
// folder or the program folder. Canonical paths make links and ".." compare by their real
// locations.
QString RefusedDropFolder(const AppState& state, const QString& folder)
{
    const QFileInfo info(folder);
    const QString refused = state.gUiText.text(kTextDropRefusedFolder);
    if (IsLink(info) || !info.isDir())
        return refused;
    const QString dropped = Canonical(folder);
    const QString games = Canonical(state.gGamesFolder);
    const QString program = Canonical(state.paths.programFolder());
    if (LiesWithin(games, dropped) || LiesWithin(program, dropped) || LiesWithin(dropped, games))
        return refused;
    return {};
}

DropReport RunAddGameDrop(AppState& state, const ArchiveTool& tool, const QStringList& paths,
                          const std::function<void(const QString& game)>& gameAdded, const std::function<void()>& yield)
{
    AddGameRun run(state, tool, gameAdded);
    for (const QString& path : paths) {
        // Paths are trimmed first. The yield between paths lets the window work during a long
        // drop.
        run.handle(path.trimmed());
        if (yield)
            yield();
    }
    return run.report();
}

DropReport RunGameDrop(AppState& state, const ArchiveTool& tool, const QStringList& paths, const QString& game,
                       const QString& title)
{
    GameRun run(state, tool, game, title);
    // Unlike RunAddGameDrop, this loop never yields between paths.
    for (const QString& path : paths)
        run.handle(path.trimmed());
    DropReport report = run.report();
    // A CD image or manual that came in changes the game's tags and pane: read it again.
    if (report.refreshGame)
        RefreshPackedMarker(state, game);
    return report;
}
