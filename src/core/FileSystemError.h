#pragma once

#include <QString>
#include <stdexcept>

// A failed file-system operation, passed to the caller.
class FileSystemError : public std::runtime_error {
public:
    explicit FileSystemError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};
