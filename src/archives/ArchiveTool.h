#pragma once

#include "platform/ProcessRunner.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class AppPaths;
struct AppState;

// The archive password every Store.7z has always been written with; the setting
// `archive/password` of Kelvorunda.ini replaces it for new archives. Existing archives are
// read with the setting first and then with this one, so that changing the setting does
// not lock the archives written before.
QString DefaultArchivePassword();

// The archive password of the program folder's Kelvorunda.ini ([archive] password);
// the default when the file or the key is missing or the value is empty.
QString ReadArchivePassword(const AppPaths& paths);

// One entry of an archive as the tool lists it.
struct ArchiveEntry {
    QString path; // relative path as stored, '/' between elements
    bool isFolder = false;
    bool isLink = false; // a symbolic or hard link
    bool isHardLink = false;
    QString linkTarget; // when the listing names it
    qint64 size = 0;

    bool operator==(const ArchiveEntry&) const = default;
};

// The entries of a technical listing (`l -slt`), in listed order.
QList<ArchiveEntry> ParseTechnicalListing(const QString& listing);

// Starts the tool and hands back what it printed. A ProcessRunner that can also capture
// output: listings are read from standard output. Runs may come from two threads at once
// (a split import tests the joined archive while it lists the settings archive).
class ArchiveToolRunner : public ProcessRunner {
public:
    // Runs the program to its end; its exit code, kProcessFailedToStart or kProcessKilled.
    // Output is collected into the given buffers when they are not null.
    virtual int runAndCapture(const ProcessRequest& request, QByteArray* standardOutput, QByteArray* standardError) = 0;
    int runAndWait(const ProcessRequest& request) override { return runAndCapture(request, nullptr, nullptr); }
};

// The real runner over QProcess; the wait spins an event loop like QtProcessRunner.
class QtArchiveToolRunner : public ArchiveToolRunner {
public:
    int runAndCapture(const ProcessRequest& request, QByteArray* standardOutput, QByteArray* standardError) override;
};

// The outcome of one tool run.
struct ToolRun {
    bool ok = false;
    int exitCode = kProcessFailedToStart;
    QString reason;                  // why it failed, for the user; never holds the password
    bool mayBeWrongPassword = false; // the tool said the password may be wrong
};

struct ArchiveListing {
    bool ok = false;
    QString reason;
    QList<ArchiveEntry> entries;
};

// The 7-Zip command-line tool, found once and used for every archive run, so a game packed
// by it can always be unpacked by it. Every run is an argument list (no shell), hidden,
// with the main panels off while it works, and is judged by its exit code; callers also
// check the files it left. The password goes in on standard input: "-p" without a value
// makes the tool ask for it when it writes, and it asks by itself when it reads an
// encrypted archive. Only a password holding a line break, which standard input cannot
// carry, is passed as the "-p" argument. Reading (test, list, extract) tries the password
// setting, then, when the tool ends with a fatal error and says the password may be wrong,
// the built-in default password once more; a damaged archive fails at the first try.
class ArchiveTool {
public:
    ArchiveTool() = default;
    ArchiveTool(QString program, QString password, std::shared_ptr<ArchiveToolRunner> runner = {});

    // The tool beside the program first (each folder of `besideProgram`), then on PATH:
    // "7zz", else "7za", else "7z". Empty when there is none.
    static QString findProgram(const QStringList& besideProgram);
    // The tool of this program folder (and the executable's folder) with the password
    // setting of its Kelvorunda.ini.
    static ArchiveTool locate(const AppPaths& paths, const QString& programFile = {},
                              std::shared_ptr<ArchiveToolRunner> runner = {});

    bool isAvailable() const { return !m_program.isEmpty(); }
    const QString& program() const { return m_program; }

    // Writes a new archive: 7z, not solid, level 3, its data encrypted with the password.
    // `members` and `exclusions` are the tool's wildcards relative to `workingFolder`
    // (exclusions without the "-x!"). With `volumeBytes` the archive is written as volumes
    // "<archive>.001", ... of that many bytes each but the last.
    ToolRun create(AppState& state, const QString& archive, const QString& workingFolder, const QStringList& members,
                   const QStringList& exclusions, qint64 volumeBytes = 0) const;
    // Tests every entry of an archive.
    ToolRun test(AppState& state, const QString& archive) const;
    // Tests the named entries (exact paths, no wildcards) with the password setting alone:
    // what an archive written now must open with, whatever older archives use.
    ToolRun testWithSetting(AppState& state, const QString& archive, const QStringList& entries) const;
    // Lists an archive's entries.
    ArchiveListing list(AppState& state, const QString& archive) const;
    // Extracts an archive with full paths into `outputFolder`, overwriting without asking.
    ToolRun extract(AppState& state, const QString& archive, const QString& outputFolder) const;

private:
    ToolRun run(AppState& state, QStringList switches, const QStringList& names, const QString& workingFolder,
                QByteArray* output, const QString& password) const;
    // A reading run with the setting's password, then with the default one.
    ToolRun read(AppState& state, const QStringList& switches, const QString& archive, QByteArray* output) const;

    QString m_program;
    QString m_password;
    std::shared_ptr<ArchiveToolRunner> m_runner;
};
