#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

// What a failed file-system operation was doing, so a window can tell it in the edition's
// language (FileErrorText); Other errors carry only their message.
enum class FileAction {
    Other,
    Read,
    Write,
    Delete,
    MakeFolder,
    WriteThroughLink, // a save refused because a link stands on the name
};

// A failed file-system operation, passed to the caller.
class FileSystemError : public std::runtime_error {
public:
    explicit FileSystemError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    // The message is the English one ("Cannot write <path>: <reason>"); `reason` is the
    // system's own text, empty when there is none.
    FileSystemError(FileAction action, const QString& path, const QString& reason = QString())
        : FileSystemError(EnglishText(action, path, reason))
    {
        m_action = action;
        m_path = path;
        m_reason = reason;
    }
    const QString& message() const { return m_message; }
    FileAction action() const { return m_action; }
    const QString& path() const { return m_path; }
    const QString& reason() const { return m_reason; }

private:
    static QString EnglishText(FileAction action, const QString& path, const QString& reason)
    {
        QString text;
        switch (action) {
        case FileAction::Read: text = QStringLiteral("Cannot read %1"); break;
        case FileAction::Write:
        case FileAction::WriteThroughLink: text = QStringLiteral("Cannot write %1"); break;
        case FileAction::Delete: text = QStringLiteral("Cannot delete %1"); break;
        case FileAction::MakeFolder: text = QStringLiteral("Cannot create the folder %1"); break;
        case FileAction::Other: text = QStringLiteral("%1"); break;
        }
        text = text.arg(path);
        return reason.isEmpty() ? text : text + QStringLiteral(": ") + reason;
    }

    QString m_message;
    FileAction m_action = FileAction::Other;
    QString m_path;
    QString m_reason;
};

// Runs one step of a longer reading; a failed step is told in `problems` and the reading
// goes on with the next one.
template <typename Step>
void TryStep(QStringList& problems, Step step)
{
    try {
        step();
    } catch (const FileSystemError& e) {
        problems << e.message();
    } catch (const std::exception& e) {
        problems << QString::fromLocal8Bit(e.what());
    }
}
