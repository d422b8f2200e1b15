#pragma once

#include "archives/ArchiveTool.h"
#include "library/AppState.h"
#include "core/UiTextLoader.h"
#include "library/GameFolder.h"
#include "library/GameScan.h"
#include "library/TitleTags.h"
#include "settings/DefaultSettings.h"
#include "settings/OptionSchemaLoader.h"
#include "settings/SettingsFiles.h"
#include "support/TestFolder.h"

#include <QDataStream>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <functional>
#include <ostream>
#include <optional>
#include <vector>

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// A stand-in for the 7-Zip tool that keeps its "archives" in a format of its own. It
// understands the commands the program gives (a, t, l -slt, x -o), checks the password the
// way the tool does (read from standard input when no -p switch holds it), records every
// request, and can be told to fail. Extraction is naive on purpose: an entry "../evil" is
// written where it points, so a missed check shows.
class FakeSevenZip : public ArchiveToolRunner {
public:
    struct Entry {
        QString path;
        bool folder = false;
        QString linkTarget;
        QByteArray bytes;
    };

    std::vector<ProcessRequest> requests;
    // Runs before a command; a value is returned as the exit code instead of doing it.
    std::function<std::optional<int>(const QString& command, const QStringList& names)> before;
    // Runs after a command was done.
    std::function<void(const QString& command)> after;
    // Drops this entry from what `a` writes (an archive that is not the game).
    QString dropOnWrite;

    static QByteArray magic() { return QByteArrayLiteral("FAKE7Z\n"); }

    static void writeArchive(const QString& path, const QString& password, const QList<Entry>& entries)
    {
        QByteArray data;
        QDataStream out(&data, QIODevice::WriteOnly);
        out << password << qint32(entries.size());
        for (const Entry& e : entries)
            out << e.path << e.folder << e.linkTarget << e.bytes;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(magic() + data);
    }

    static std::optional<std::pair<QString, QList<Entry>>> readArchive(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QByteArray all = file.readAll();
        if (!all.startsWith(magic()))
            return std::nullopt;
        QDataStream in(all.mid(magic().size()));
        QString password;
        qint32 count = 0;
        in >> password >> count;
        QList<Entry> entries;
        for (int i = 0; i < count; ++i) {
            Entry e;
            in >> e.path >> e.folder >> e.linkTarget >> e.bytes;
            entries << e;
        }
        return std::make_pair(password, entries);
    }

    int runAndCapture(const ProcessRequest& request, QByteArray* standardOutput, QByteArray* standardError) override
    {
        requests.push_back(request);
        const QStringList& args = request.arguments;
        const QString command = args.value(0);
        const qsizetype end = args.indexOf(QStringLiteral("--"));
        const QStringList switches = args.mid(1, end < 0 ? -1 : end - 1);
        const QStringList names = end < 0 ? QStringList() : args.mid(end + 1);
        if (before) {
            if (const std::optional<int> code = before(command, names))
                return *code;
        }
        QString password = QString::fromUtf8(request.standardInput).section(QLatin1Char('\n'), 0, 0);
        for (const QString& s : switches) {
            if (s.startsWith(QStringLiteral("-p")) && s.size() > 2)
                password = s.mid(2);
        }
        said = "ERROR: fake tool failed\n";
        const int code = perform(request, command, switches, names, password, standardOutput);
        if (code != 0 && standardError)
            *standardError = said;
        if (after)
            after(command);
        return code;
    }

private:
    QByteArray said; // what the run writes to standard error when it fails

    int perform(const ProcessRequest& request, const QString& command, const QStringList& switches, const QStringList& names,
                const QString& password, QByteArray* standardOutput)
    {
        const QString archive = names.value(0);
        if (command == QLatin1String("a"))
            return create(request.workingFolder, archive, switches, password, names.mid(1));
        const auto read = readArchive(archive);
        // The real tool's words: another password can only help the second case.
        if (!read) {
            said = "ERROR: " + archive.toUtf8()
                   + "\nOpen ERROR: Cannot open the file as [7z] archive\n\nERRORS:\nIs not archive\n";
            return 2;
        }
        if (read->first != password) {
            said = "ERROR: Data Error in encrypted file. Wrong password? : " + archive.toUtf8() + "\n";
            return 2;
        }
        if (command == QLatin1String("t"))
            return 0;
        if (command == QLatin1String("l")) {
            QByteArray text = "--\nPath = " + archive.toUtf8() + "\nType = 7z\n\n----------\n";
            for (const Entry& e : read->second) {
                text += "Path = " + e.path.toUtf8() + "\nSize = " + QByteArray::number(e.bytes.size()) + "\n";
                text += e.folder ? "Attributes = D drwxr-xr-x\n"
                                 : (e.linkTarget.isEmpty() ? "Attributes = A -rw-r--r--\n" : "Attributes = A lrwxrwxrwx\n");
                if (!e.linkTarget.isEmpty())
                    text += "Symbolic Link = " + e.linkTarget.toUtf8() + "\n";
                text += "\n";
            }
            if (standardOutput)
                *standardOutput = text;
            return 0;
        }
        if (command == QLatin1String("x")) {
            QString output;
            for (const QString& s : switches) {
                if (s.startsWith(QStringLiteral("-o")))
                    output = s.mid(2);
            }
            for (const Entry& e : read->second) {
                const QString target = QDir(output).filePath(e.path);
                if (e.folder) {
                    QDir().mkpath(target);
                } else {
                    QDir().mkpath(QFileInfo(target).absolutePath());
                    QFile file(target);
                    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
                    file.write(e.bytes);
                }
            }
            return 0;
        }
        return 7;
    }

    // The tool's names as the program uses them: "*" everything, "D/*.*" what is directly
    // in D with a dot in its name (and below it), anything else that path and below it.
    static bool Matches(const QString& pattern, const QString& relative)
    {
        if (pattern == QLatin1String("*"))
            return true;
        if (pattern.endsWith(QStringLiteral("/*.*"))) {
            const QString folder = pattern.chopped(4) + QLatin1Char('/');
            return relative.startsWith(folder)
                   && relative.mid(folder.size()).section(QLatin1Char('/'), 0, 0).contains(QLatin1Char('.'));
        }
        return relative == pattern || relative.startsWith(pattern + QLatin1Char('/'));
    }

    int create(const QString& workingFolder, const QString& archive, const QStringList& switches, const QString& password,
               const QStringList& members)
    {
        // An existing archive is updated, as the tool does, when the password opens it.
        QList<Entry> kept;
        if (QFileInfo::exists(archive)) {
            const auto existing = readArchive(archive);
            if (!existing || existing->first != password)
                return 2;
            kept = existing->second;
        }
        QStringList exclusions;
        for (const QString& s : switches) {
            if (s.startsWith(QStringLiteral("-x!")))
                exclusions << s.mid(3);
        }
        QList<Entry> entries;
        const QDir root(workingFolder);
        QDirIterator it(workingFolder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            const QString relative = root.relativeFilePath(info.filePath());
            if (info.absoluteFilePath() == QFileInfo(archive).absoluteFilePath() || relative == dropOnWrite)
                continue;
            const auto matches = [&](const QString& pattern) { return Matches(pattern, relative); };
            if (std::none_of(members.cbegin(), members.cend(), matches)
                || std::any_of(exclusions.cbegin(), exclusions.cend(), matches))
                continue;
            Entry e;
            e.path = relative;
            e.folder = info.isDir();
            if (!e.folder) {
                QFile file(info.filePath());
                file.open(QIODevice::ReadOnly);
                e.bytes = file.readAll();
            }
            entries << e;
        }
        // "-v<bytes>b": the fake writes one volume holding everything.
        const bool volumes = std::any_of(switches.cbegin(), switches.cend(),
                                         [](const QString& s) { return s.startsWith(QStringLiteral("-v")); });
        for (const Entry& e : entries) {
            kept.removeIf([&](const Entry& old) { return old.path == e.path; });
            kept << e;
        }
        writeArchive(volumes ? archive + QStringLiteral(".001") : archive, password, kept);
        return 0;
    }
};

// Every file and folder below a folder: files with their bytes, folders as "<path>/".
inline QMap<QString, QByteArray> Snapshot(const QString& folder)
{
    QMap<QString, QByteArray> tree;
    const QDir root(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString relative = root.relativeFilePath(info.filePath());
        if (info.isDir()) {
            tree.insert(relative + QLatin1Char('/'), {});
        } else {
            QFile file(info.filePath());
            file.open(QIODevice::ReadOnly);
            tree.insert(relative, file.readAll());
        }
    }
    return tree;
}

// A program folder and a games folder in a fresh test folder, with the shipped option.dat
// and the English UI texts (the messages the tests read are the English ones; useEdition
// switches), and the fake tool.
struct ArchiveFixture {
    TestFolder home;
    AppState state;
    std::shared_ptr<FakeSevenZip> fake = std::make_shared<FakeSevenZip>();

    ArchiveFixture()
    {
        state.paths = AppPaths(home.makeFolder(QStringLiteral("Program")));
        state.gGamesFolder = home.makeFolder(QStringLiteral("Games"));
        useEdition("English");
        state.gOptionSchema = LoadOptionSchema(QStringLiteral(KELVORUNDA_DATA_DIR "/option.dat"),
                                               home.path(QStringLiteral("Program/SoundFont")));
        // Written once here, so that snapshots taken later see it already.
        LoadDefaultConf(state.paths.file(QStringLiteral("Default.conf")), state.gOptionSchema);
    }

    // The UI texts of a shipped edition: "Korean" or "English".
    void useEdition(const char* edition)
    {
        state.gUiText = LoadLanguageFile(QStringLiteral(KELVORUNDA_DATA_DIR "/%1/language.dat").arg(QLatin1String(edition)));
    }

    ArchiveTool fakeTool(const QString& password = DefaultArchivePassword()) const
    {
        return ArchiveTool(QStringLiteral("/fake/bin/7zz"), password, fake);
    }

    QString gamePath(const QString& game) const { return state.gGamesFolder + QLatin1Char('/') + game; }

    // A game with its titles and files (relative path -> bytes).
    void addGame(const QString& game, const QString& korean, const QString& english,
                 const QMap<QString, QByteArray>& files) const
    {
        home.write(QStringLiteral("Games/%1/DosBox/info.txt").arg(game),
                   (korean + QChar(3) + english + QStringLiteral("\r\n")).toUtf8());
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            if (it.key().endsWith(QLatin1Char('/')))
                home.makeFolder(QStringLiteral("Games/%1/%2").arg(game, it.key()));
            else
                home.write(QStringLiteral("Games/%1/%2").arg(game, it.key()), it.value());
        }
    }

    // Reads every game into gGameRecords, as the program does at start-up.
    void loadLibrary()
    {
        const GameFolderContext context{state.gGamesFolder, &state.gOptionSchema, FillDefaultConfig(state.gOptionSchema),
                                        &state.gUiText, state.codec};
        state.gGameRecords.reset(RescanGames(context).library);
    }

    // The game's title as the list shows it: its own words, then its tags.
    QString title(const QString& game, int language = 0) const
    {
        const GameEntry* entry = state.gGameRecords.find(game);
        return entry ? AppendTitleTags(entry->record.Title[language], entry->record.Tags, state.gUiText) : QString();
    }
    QString marker() const { return state.gUiText.text(257); }

    // The commands the tool was asked to run, in order.
    QStringList commands() const
    {
        QStringList list;
        for (const ProcessRequest& r : fake->requests)
            list << r.arguments.value(0);
        return list;
    }
};

// The files a small game is made of: a program, names without extension and hidden ones,
// the CD and manual folders, a Korean name, a nested DosBox folder, an old DosBox copy and
// the settings that stay outside.
inline QMap<QString, QByteArray> SmallGameFiles()
{
    return {
        {QStringLiteral("GAME.EXE"), PatternBytes(70000, 1)},
        {QStringLiteral("NOEXT"), QByteArrayLiteral("no extension")},
        {QStringLiteral(".hid"), QByteArrayLiteral("hidden")},
        {QString::fromUtf8("한글 이름.txt"), QString::fromUtf8("한글").toUtf8()},
        {QStringLiteral("DATA/LEVEL1.DAT"), PatternBytes(5000, 2)},
        {QStringLiteral("DATA/DosBox/inner.cfg"), QByteArrayLiteral("inner")},
        {QStringLiteral("EMPTY/"), {}},
        {QStringLiteral("OldDosBox/old.conf"), QByteArrayLiteral("old")},
        {QStringLiteral("DosBox/CD/a.iso"), PatternBytes(3000, 3)},
        {QStringLiteral("DosBox/Manual/m.pdf"), QByteArrayLiteral("%PDF-1.4")},
        {QStringLiteral("DosBox/NOEXT"), QByteArrayLiteral("kept inside the archive")},
        {QStringLiteral("DosBox/.hid"), QByteArrayLiteral("stays outside")},
        {QStringLiteral("DosBox/edit.conf.bak"), QByteArrayLiteral("stays outside")},
    };
}

// What stays loose after a pack: the DosBox files with an extension, what is left in
// DosBox and in folders named like it, and the emptied CD and Manual folders.
inline QMap<QString, QByteArray> LooseAfterPack(const QMap<QString, QByteArray>& before)
{
    QMap<QString, QByteArray> loose;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const QString& path = it.key();
        const bool media = path.startsWith(QLatin1String("DosBox/CD/")) || path.startsWith(QLatin1String("DosBox/Manual/"));
        if (path.startsWith(QLatin1String("DosBox/")) && !(media && !path.endsWith(QLatin1Char('/'))))
            loose.insert(path, it.value());
        else if (path.startsWith(QLatin1String("OldDosBox/")))
            loose.insert(path, it.value());
    }
    loose.insert(QStringLiteral("DosBox/"), {});
    loose.insert(QStringLiteral("OldDosBox/"), {});
    return loose;
}
