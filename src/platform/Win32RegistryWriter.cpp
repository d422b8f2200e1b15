// Registry values on Windows itself: written with the registry calls under
// HKEY_CURRENT_USER.
#include "platform/RegistryWriter.h"

#ifdef Q_OS_WIN

#include <qt_windows.h>

#include <string>

namespace {

// Writes the values in order, creating each key under HKEY_CURRENT_USER as needed. The first
// failure stops the batch and is returned, while values already written stay.
class Win32RegistryWriter : public RegistryWriter {
public:
    QString write(const QList<RegistryValue>& values) override
    {
        for (const RegistryValue& value : values) {
            // The key path is collapsed the same way as for the Wine writer, so both write a\\b to
            // the same key.
            const std::wstring keyPath = CollapseKeyPath(value.key).toStdWString();
            HKEY key = nullptr;
            LONG result =
                RegCreateKeyExW(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
            if (result != ERROR_SUCCESS)
                return QStringLiteral("Cannot open HKEY_CURRENT_USER\\%1 (error %2)").arg(value.key).arg(result);
            const std::wstring name = value.name.toStdWString();
            switch (value.type) {
            case RegistryValue::Type::String: {
                const std::wstring text = value.text.toStdWString();
                // The size counts the terminating null, in bytes: "ab" gives 3 × sizeof(wchar_t).
                result = RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                        DWORD((text.size() + 1) * sizeof(wchar_t)));
                break;
            }
            case RegistryValue::Type::Dword: {
                const DWORD number = value.dword;
                result =
                    RegSetValueExW(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
                break;
            }
            case RegistryValue::Type::Binary:
                result = RegSetValueExW(key, name.c_str(), 0, REG_BINARY,
                                        reinterpret_cast<const BYTE*>(value.bytes.constData()), DWORD(value.bytes.size()));
                break;
            }
            // The key is closed before the result is checked, on success and on failure alike.
            RegCloseKey(key);
            if (result != ERROR_SUCCESS)
                return QStringLiteral("Cannot write %1 under HKEY_CURRENT_USER\\%2 (error %3)")
                    .arg(value.name, value.key)
                    .arg(result);
        }
        return {};
    }
};

} // namespace

// The process runner and Wine are not needed here.
std::unique_ptr<RegistryWriter> MakeRegistryWriter(ProcessRunner&, WindowsProgramRunner&)
{
    return std::make_unique<Win32RegistryWriter>();
}

#endif
