#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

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

// QDesktopServices and QProcess::startDetached.
class QtDesktopShell : public DesktopShell {
public:
    bool openUrl(const QUrl& address) override;
    bool startDetached(const QString& program, const QStringList& arguments) override;
};
