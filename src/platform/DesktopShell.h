#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

// What the program asks of the desktop: opening an address or a file with the program the
// desktop picks, and starting a program that runs on by itself. The desktop in the program,
// a recorder in tests. Nothing goes through a shell: a start is a program and its arguments.
class DesktopShell {
public:
    virtual ~DesktopShell() = default;
    // Opens an http or https address or a local file or folder; false for anything else
    // (a "file:" address to another host, "javascript:", a bare name) and when nothing
    // could open it.
    virtual bool openUrl(const QUrl& address) = 0;
    // Starts `program` with `arguments`, not waited for; false when it could not start.
    virtual bool startDetached(const QString& program, const QStringList& arguments) = 0;

    // A local file or folder by its absolute path.
    bool openLocalPath(const QString& path);
};

// The addresses openUrl accepts: http and https with a host, and local files.
bool IsOpenableAddress(const QUrl& address);

// Why the desktop did not open an address it was handed.
enum class DesktopOpenFailure {
    NoOpener,      // the desktop has no opener (xdg-open is not installed)
    NoHandler,     // the opener found no program for it (xdg-open's exit code 3)
    HandlerFailed, // the opener or its program failed (exit code 4, another one, a crash)
};
using DesktopOpenReport = std::function<void(const QUrl& address, DesktopOpenFailure failure)>;

// The desktop's opener and QProcess::startDetached. On Linux and the other X11 desktops an
// address goes to xdg-open, started without a wait: its exit code, read when it ends, tells
// whether any program took the address (it may run as long as the program it started). Elsewhere
// QDesktopServices.
class QtDesktopShell : public DesktopShell {
public:
    // Without a report openUrl is false when the opener is missing, and a later failure goes
    // unsaid. With one every failure of the desktop goes to the report (at once, or when the
    // opener ends), and openUrl is false only for an address it refuses.
    explicit QtDesktopShell(DesktopOpenReport report = {}) : m_report(std::move(report)) {}
    bool openUrl(const QUrl& address) override;
    bool startDetached(const QString& program, const QStringList& arguments) override;

private:
    DesktopOpenReport m_report;
};

// Hands an address to the desktop's opener without waiting; `report` (may be empty) gets
// each failure, a missing opener at once. False when the opener could not be started.
bool OpenWithDesktop(const QUrl& address, const DesktopOpenReport& report);
