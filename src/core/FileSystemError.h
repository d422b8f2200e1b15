#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

// A failed file-system operation, passed to the caller.
class FileSystemError : public std::runtime_error {
public:
    explicit FileSystemError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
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
