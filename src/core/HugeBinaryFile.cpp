/*
 * Wraps a QFile opened unbuffered for byte-level reads, writes and 64-bit seeks. Each failure
 * becomes a HugeBinaryFileError whose text can carry the platform's errno message. Every operation
 * except the destructor and IsOpen starts with RequireOpenFile. RaiseFileError closes an open file
 * before it throws, so after any such error the object is closed and OpenFile can be called again.
 * An empty buffer throws std::invalid_argument instead and leaves the file open.
 */
#include "core/HugeBinaryFile.h"

#include <cerrno>
#include <cstring>

HugeBinaryFileError::HugeBinaryFileError(int number, const QString& description)
    : std::runtime_error(description.toStdString()), m_number(number), m_description(description)
{
}

HugeBinaryFile::~HugeBinaryFile()
{
    if (m_file.isOpen())
        m_file.close();
}

QString HugeBinaryFile::GetApiErrorText(int platformError)
{
    const char* text = std::strerror(platformError);
    return text ? QString::fromLocal8Bit(text) : QStringLiteral("Unknown Error.");
}

// Only the open, seek, size, read and write errors append the detail. For kSeekError with a
// nonzero code, the text is "Seek Error.", then CR LF, "Error <code>", CR LF, and the strerror
// text.
QString HugeBinaryFile::DescriptionFor(int number, int platformError)
{
    QString detail;
    if (platformError != 0)
        detail = QStringLiteral("\r\nError %1\r\n%2").arg(platformError).arg(GetApiErrorText(platformError));
    switch (number) {
    case kFileAlreadyOpen: return QStringLiteral("File already open.");
    case kFileMustBeOpen: return QStringLiteral("File must be open for this operation.");
    case kErrorOpeningFile: return QStringLiteral("Error opening file.") + detail;
    case kSeekError: return QStringLiteral("Seek Error.") + detail;
    case kGetFileSizeError: return QStringLiteral("GetFileSize Error.") + detail;
    case kReadFailure: return QStringLiteral("Read failure.") + detail;
    case kWriteFailure: return QStringLiteral("Write failure.") + detail;
    default: return QStringLiteral("Unknown error.") + detail;
    }
}

void HugeBinaryFile::RaiseFileError(int number, int platformError)
{
    // The file is open here, so CloseFile's own RequireOpenFile check passes and cannot recurse.
    if (m_file.isOpen())
        CloseFile();
    // Numbers outside 45601–45607 become kUnknownError. For example, 45608 is thrown as 45600 with
    // "Unknown error."
    const int raised = (number >= kFileAlreadyOpen && number <= kFileMustBeOpen) ? number : kUnknownError;
    throw HugeBinaryFileError(raised, DescriptionFor(raised, platformError));
}

void HugeBinaryFile::RequireOpenFile() const
{
    if (!m_file.isOpen())
        const_cast<HugeBinaryFile*>(this)->RaiseFileError(kFileMustBeOpen, 0);
}

bool HugeBinaryFile::AutoFlush() const
{
    RequireOpenFile();
    return m_autoFlush;
}

void HugeBinaryFile::setAutoFlush(bool newVal)
{
    RequireOpenFile();
    m_autoFlush = newVal;
}

int HugeBinaryFile::FileHandle() const
{
    RequireOpenFile();
    return m_file.handle();
}

QString HugeBinaryFile::FileName() const
{
    RequireOpenFile();
    return m_name;
}

bool HugeBinaryFile::EndOfFile() const
{
    RequireOpenFile();
    return m_eof;
}

// Resets the name, auto-flush and end-of-file flag so the next OpenFile starts fresh.
void HugeBinaryFile::CloseFile()
{
    RequireOpenFile();
    m_file.close();
    m_name.clear();
    m_autoFlush = false;
    m_eof = false;
}

void HugeBinaryFile::Flush()
{
    RequireOpenFile();
    m_file.flush();
}

void HugeBinaryFile::OpenFile(const QString& openFileName, Access access)
{
    // A second OpenFile closes the file already open, because RaiseFileError does, and then throws
    // kFileAlreadyOpen.
    if (m_file.isOpen())
        RaiseFileError(kFileAlreadyOpen, 0);
    m_file.setFileName(openFileName);
    errno = 0;
    const QIODevice::OpenMode mode =
        access == Access::ReadOnly ? QIODevice::ReadOnly : QIODevice::ReadWrite; // creates a missing file, never truncates
    if (!m_file.open(mode | QIODevice::Unbuffered)) {
        const int error = errno;
        m_file.setFileName(QString());
        RaiseFileError(kErrorOpeningFile, error);
    }
    m_name = openFileName;
}

qint64 HugeBinaryFile::FileLen()
{
    RequireOpenFile();
    errno = 0;
    const qint64 size = m_file.size();
    if (size < 0)
        RaiseFileError(kGetFileSizeError, errno);
    return size;
}

void HugeBinaryFile::SeekAbsolute(qint64 position)
{
    RequireOpenFile();
    errno = 0;
    // A negative position is reported as EINVAL without calling seek.
    if (position < 0 || !m_file.seek(position))
        RaiseFileError(kSeekError, position < 0 ? EINVAL : errno);
}

void HugeBinaryFile::SeekEnd()
{
    RequireOpenFile();
    errno = 0;
    if (!m_file.seek(m_file.size()))
        RaiseFileError(kSeekError, errno);
}

void HugeBinaryFile::SeekRelative(qint32 offset)
{
    RequireOpenFile();
    // The target is the current position plus a 32-bit offset. For example, position 10 with
    // offset -20 gives -10 and throws kSeekError with EINVAL.
    const qint64 target = m_file.pos() + offset;
    errno = 0;
    if (target < 0 || !m_file.seek(target))
        RaiseFileError(kSeekError, target < 0 ? EINVAL : errno);
}

qint32 HugeBinaryFile::ReadBytes(QByteArray& buffer)
{
    RequireOpenFile();
    if (buffer.isEmpty())
        throw std::invalid_argument("ReadBytes needs a buffer of at least one byte");
    errno = 0;
    const qint64 read = m_file.read(buffer.data(), buffer.size());
    if (read < 0)
        RaiseFileError(kReadFailure, errno);
    // Only a read returning zero bytes sets the flag. A short read does not.
    if (read == 0)
        m_eof = true;
    return static_cast<qint32>(read);
}

qint32 HugeBinaryFile::WriteBytes(const QByteArray& buffer)
{
    RequireOpenFile();
    if (buffer.isEmpty())
        throw std::invalid_argument("WriteBytes needs a buffer of at least one byte");
    errno = 0;
    const qint64 written = m_file.write(buffer);
    // A partial write counts as a failure. When errno is still 0, EIO is reported instead.
    if (written != buffer.size())
        RaiseFileError(kWriteFailure, errno ? errno : EIO);
    if (m_autoFlush)
        Flush();
    return static_cast<qint32>(written);
}
