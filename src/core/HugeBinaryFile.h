#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <stdexcept>

// An error of HugeBinaryFile: number (45600-45607), source "HugeBinaryFile", description.
class HugeBinaryFileError : public std::runtime_error {
public:
    HugeBinaryFileError(int number, const QString& description);
    int number() const { return m_number; }
    QString source() const { return QStringLiteral("HugeBinaryFile"); }
    const QString& description() const { return m_description; }

private:
    int m_number;
    QString m_description;
};

// Byte-level access to files of any size: open, read and write byte buffers, 64-bit seeks
// and length. Every error of the class closes the file before it is thrown.
class HugeBinaryFile {
public:
    enum class Access {
        ReadWrite, // opens an existing file as it is, creates a missing one
        ReadOnly,  // the file must exist; nothing is ever written to it
    };

    enum ErrorNumber {
        kUnknownError = 45600,
        kFileAlreadyOpen = 45601,
        kErrorOpeningFile = 45602,
        kSeekError = 45603,
        kGetFileSizeError = 45604,
        kReadFailure = 45605,
        kWriteFailure = 45606,
        kFileMustBeOpen = 45607,
    };

    HugeBinaryFile() = default;
    ~HugeBinaryFile();
    HugeBinaryFile(const HugeBinaryFile&) = delete;
    HugeBinaryFile& operator=(const HugeBinaryFile&) = delete;

    bool AutoFlush() const;
    void setAutoFlush(bool newVal);
    int FileHandle() const;
    qint64 FileLen();
    QString FileName() const;
    // The end-of-file flag (set by a read that returned no bytes, cleared only by CloseFile).
    bool EndOfFile() const;
    bool IsOpen() const { return m_file.isOpen(); }

    void CloseFile();
    void Flush();
    void OpenFile(const QString& openFileName, Access access = Access::ReadWrite);
    // Reads up to buffer.size() bytes into the buffer; a short read at the end of the
    // file leaves the rest of the buffer as it was. An empty buffer is refused
    // (std::invalid_argument) and the file stays open.
    qint32 ReadBytes(QByteArray& buffer);
    void SeekAbsolute(qint64 position);
    void SeekEnd();
    void SeekRelative(qint32 offset);
    qint32 WriteBytes(const QByteArray& buffer);

    // The message that RaiseFileError gives for a number and a platform error code.
    static QString DescriptionFor(int number, int platformError);

private:
    [[noreturn]] void RaiseFileError(int number, int platformError);
    void RequireOpenFile() const;
    static QString GetApiErrorText(int platformError);

    QFile m_file;
    QString m_name;
    bool m_autoFlush = false;
    bool m_eof = false;
};
