#pragma once

// Registry values that Windows emulators read under HKEY_CURRENT_USER. On Windows they are
// written with the registry calls; under Wine one .reg file of ours holds a whole batch
// and "wine reg import" takes it in one go (about 0.4 s; "wine reg add" costs about a
// second per value).
#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

class ProcessRunner;
class WindowsProgramRunner;

struct RegistryValue {
    enum class Type { String, Dword, Binary };
    QString key;  // under HKEY_CURRENT_USER, backslash separated
    QString name; // empty: the key's default value
    Type type = Type::String;
    QString text;      // String
    quint32 dword = 0; // Dword
    QByteArray bytes;  // Binary

    static RegistryValue string(const QString& key, const QString& name, const QString& text);
    bool operator==(const RegistryValue&) const = default;
};

// A key path with every run of backslashes made one, as Wine reads "a\\b".
QString CollapseKeyPath(const QString& key);

// Whether the value can stand in a .reg file line: no control character in its key, name
// or text.
bool FitsRegFile(const RegistryValue& value);

// The .reg file of the values: UTF-16LE with a mark, "Windows Registry Editor Version
// 5.00", one section per run of values of one key, CR LF lines.
QByteArray RegFileBytes(const QList<RegistryValue>& values);

class RegistryWriter {
public:
    virtual ~RegistryWriter() = default;
    // Writes the values in order; empty when they all went, else why not.
    virtual QString write(const QList<RegistryValue>& values) = 0;
};

// One REG_SZ value; empty when it was written, else why not.
QString SetRegistryString(RegistryWriter& writer, const QString& key, const QString& name, const QString& text);

// Writes through Wine: the batch as one .reg file in a temporary folder, imported by
// "wine reg import" (waited for, its exit code read).
class WineRegistryWriter : public RegistryWriter {
public:
    WineRegistryWriter(ProcessRunner& processes, WindowsProgramRunner& wine);
    QString write(const QList<RegistryValue>& values) override;

private:
    ProcessRunner& m_processes;
    WindowsProgramRunner& m_wine;
};

// The registry of this system: Wine's here (through `wine`), the user's own on Windows.
std::unique_ptr<RegistryWriter> MakeRegistryWriter(ProcessRunner& processes, WindowsProgramRunner& wine);
