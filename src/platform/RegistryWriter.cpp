/*
 * Builds the .reg file that the Wine writer imports, and holds that writer. RegFileBytes renders
 * values through ValueLine and Quoted. WineRegistryWriter::write checks every value with
 * FitsRegFile and saves the bytes in a temporary folder. It then runs wine reg import on them
 * through the ProcessRunner with Wine's environment and reports any failure as text.
 */
#include "platform/RegistryWriter.h"

#include "platform/AtomicSave.h"
#include "platform/ProcessRunner.h"
#include "platform/WineRunner.h"

#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

bool HasControlCharacter(const QString& text)
{
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

QString Quoted(QString text)
{
    // Backslashes are doubled before quotes are escaped, so the backslashes added for quotes are
    // not doubled again: a"b becomes "a\"b".
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString ValueLine(const RegistryValue& value)
{
    const QString name = value.name.isEmpty() ? QStringLiteral("@") : Quoted(value.name);
    switch (value.type) {
    case RegistryValue::Type::String: return name + QLatin1Char('=') + Quoted(value.text);
    case RegistryValue::Type::Dword:
        // A dword is always written as eight lower-case hex digits: 10 gives dword:0000000a.
        return name + QStringLiteral("=dword:") + QStringLiteral("%1").arg(value.dword, 8, 16, QLatin1Char('0'));
    case RegistryValue::Type::Binary: {
        QStringList bytes;
        for (const char byte : value.bytes)
            bytes << QStringLiteral("%1").arg(static_cast<quint8>(byte), 2, 16, QLatin1Char('0'));
        return name + QStringLiteral("=hex:") + bytes.join(QLatin1Char(','));
    }
    }
    return {};
}

} // namespace

RegistryValue RegistryValue::string(const QString& key, const QString& name, const QString& text)
{
    RegistryValue value;
    value.key = key;
    value.name = name;
    value.text = text;
    return value;
}

QString CollapseKeyPath(const QString& key)
{
    static const QRegularExpression runs(QStringLiteral("\\\\{2,}"));
    return QString(key).replace(runs, QStringLiteral("\\"));
}

bool FitsRegFile(const RegistryValue& value)
{
    // A control character such as a line break would split the CR LF lines of the file. Dword and
    // binary data are written as hex digits, so only string text is checked.
    return !HasControlCharacter(value.key) && !HasControlCharacter(value.name)
           && (value.type != RegistryValue::Type::String || !HasControlCharacter(value.text));
}

QByteArray RegFileBytes(const QList<RegistryValue>& values)
{
    QString text = QStringLiteral("Windows Registry Editor Version 5.00\r\n");
    QString key;
    for (const RegistryValue& value : values) {
        const QString valueKey = CollapseKeyPath(value.key);
        // key starts null, so the first value always opens a section. A key that comes back after
        // another key opens a new section.
        if (key.isNull() || valueKey != key) {
            key = valueKey;
            text += QStringLiteral("\r\n[HKEY_CURRENT_USER\\") + key + QStringLiteral("]\r\n");
        }
        text += ValueLine(value) + QStringLiteral("\r\n");
    }
    text += QStringLiteral("\r\n");
    // The FF FE mark is followed by the string's UTF-16 code units, copied byte for byte.
    QByteArray bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return bytes;
}

QString SetRegistryString(RegistryWriter& writer, const QString& key, const QString& name, const QString& text)
{
    return writer.write({RegistryValue::string(key, name, text)});
}

WineRegistryWriter::WineRegistryWriter(ProcessRunner& processes, WindowsProgramRunner& wine)
    : m_processes(processes), m_wine(wine)
{
}

QString WineRegistryWriter::write(const QList<RegistryValue>& values)
{
    // An empty batch starts no process.
    if (values.isEmpty())
        return {};
    for (const RegistryValue& value : values) {
        if (!FitsRegFile(value))
            return QStringLiteral("A registry value holds a control character: %1").arg(value.name);
    }
    // The folder and the file in it are removed when folder goes out of scope, which is after
    // runAndWait has returned.
    QTemporaryDir folder;
    if (!folder.isValid())
        return QStringLiteral("Cannot make a temporary folder: %1").arg(folder.errorString());
    const QString file = folder.filePath(QStringLiteral("values.reg"));
    QString error;
    if (!SaveFileAtomically(file, RegFileBytes(values), &error))
        return error;
    ProcessRequest request;
    request.program = m_wine.wineProgram();
    request.arguments << QStringLiteral("reg") << QStringLiteral("import") << WinePath(file);
    request.workingFolder = folder.path();
    request.environment = m_wine.environment();
    const int exitCode = m_processes.runAndWait(request);
    // Any nonzero code fails the batch, including kProcessFailedToStart and kProcessKilled.
    if (exitCode != 0)
        return QStringLiteral("wine reg import ended with %1").arg(exitCode);
    return {};
}

#ifndef Q_OS_WIN
std::unique_ptr<RegistryWriter> MakeRegistryWriter(ProcessRunner& processes, WindowsProgramRunner& wine)
{
    return std::make_unique<WineRegistryWriter>(processes, wine);
}
#endif
