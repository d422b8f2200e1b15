// A stand-in for the Windows emulators, launchers and games the program starts: it reports
// how it was started (command line, arguments, working folder, ANSI code page) and the
// registry values under the keys its environment names, and opens a window on request.
//
// Environment:
//   KELVORUNDA_STANDIN_REPORT  file the report is appended to (UTF-8), ended by "end"
//   KELVORUNDA_STANDIN_KEYS    keys under HKEY_CURRENT_USER to report, separated by '|';
//                              "HKLM\" before a key means HKEY_LOCAL_MACHINE
//   KELVORUNDA_STANDIN_WINDOW  when set: open a window and stay until it is closed
#include <windows.h>

#include <string>
#include <vector>

namespace {

// Reads a variable into a 4096-character buffer; an unset or empty variable, or one too long for
// the buffer (the call then returns the size it needs, at least 4096), yields an empty string.
std::wstring Env(const wchar_t* name)
{
    wchar_t buffer[4096];
    const DWORD n = GetEnvironmentVariableW(name, buffer, 4096);
    return n > 0 && n < 4096 ? std::wstring(buffer, n) : std::wstring();
}

// Converts in two calls: the first, with no buffer, only measures the UTF-8 length, and the second
// fills a string of that size. Empty text returns early, as a zero length would make the measuring
// call fail.
std::string Utf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

// Formats a value as kind:text. Strings lose their trailing NULs, so "abc" stored with its
// terminator prints as sz:abc; a four-byte DWORD prints in decimal; any other type, or a DWORD of
// another size, prints as lower-case hex, two digits per byte, so bytes 0x0A 0xFF give hex:0aff.
std::wstring Data(DWORD type, const std::vector<BYTE>& data, DWORD size)
{
    if (type == REG_SZ || type == REG_EXPAND_SZ) {
        std::wstring text(reinterpret_cast<const wchar_t*>(data.data()), size / sizeof(wchar_t));
        while (!text.empty() && text.back() == L'\0')
            text.pop_back();
        return L"sz:" + text;
    }
    if (type == REG_DWORD && size == 4)
        return L"dword:" + std::to_wstring(*reinterpret_cast<const DWORD*>(data.data()));
    std::wstring hex = L"hex:";
    const wchar_t* digits = L"0123456789abcdef";
    for (DWORD i = 0; i < size; ++i) {
        hex += digits[data[i] >> 4];
        hex += digits[data[i] & 15];
    }
    return hex;
}

void ReportKey(std::wstring& report, const std::wstring& key)
{
    HKEY handle = nullptr;
    const bool machine = key.rfind(L"HKLM\\", 0) == 0;
    const std::wstring path = machine ? key.substr(5) : key;
    if (RegOpenKeyExW(machine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &handle)
        != ERROR_SUCCESS) {
        report += L"key " + key + L" absent\n";
        return;
    }
    // Enumerates values by index until the call stops succeeding; the name and data sizes are
    // reset every round, as the call overwrites them with the lengths it wrote.
    for (DWORD i = 0;; ++i) {
        wchar_t name[512];
        DWORD nameSize = 512;
        std::vector<BYTE> data(65536);
        DWORD dataSize = static_cast<DWORD>(data.size());
        DWORD type = 0;
        if (RegEnumValueW(handle, i, name, &nameSize, nullptr, &type, data.data(), &dataSize) != ERROR_SUCCESS)
            break;
        // nameSize comes back without the terminator, so the name is taken at exactly that length.
        report += L"value " + key + L"|" + std::wstring(name, nameSize) + L"=" + Data(type, data, dataSize) + L"\n";
    }
    RegCloseKey(handle);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM w, LPARAM l)
{
    // Posting the quit message when the window is destroyed ends the message loop, so wmain can
    // return.
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, w, l);
}

void ShowWindowUntilClosed()
{
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"KelvorundaStandIn";
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    RegisterClassW(&windowClass);
    // AdjustWindowRect grows the 320×200 client area by the frame and caption, so the drawable
    // area stays 320×200.
    RECT rect = {0, 0, 320, 200};
    AdjustWindowRect(&rect, WS_OVERLAPPEDWINDOW, FALSE);
    HWND window =
        CreateWindowW(L"KelvorundaStandIn", L"Stand-in", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                      rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr, windowClass.hInstance, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    MSG message;
    // GetMessageW returns 0 on the quit message and -1 on error; looping only while it is positive
    // ends on both.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    std::wstring report = L"start\n";
    report += L"cmdline=" + std::wstring(GetCommandLineW()) + L"\n";
    report += L"argc=" + std::to_wstring(argc) + L"\n";
    for (int i = 1; i < argc; ++i)
        report += L"arg=" + std::wstring(argv[i]) + L"\n";
    wchar_t folder[MAX_PATH * 4];
    GetCurrentDirectoryW(MAX_PATH * 4, folder);
    report += L"cwd=" + std::wstring(folder) + L"\n";
    wchar_t self[MAX_PATH * 4];
    GetModuleFileNameW(nullptr, self, MAX_PATH * 4);
    report += L"exe=" + std::wstring(self) + L"\n";
    report += L"acp=" + std::to_wstring(GetACP()) + L"\n";
    // Splits on '|': each piece up to the next bar is one key and the last piece runs to the end;
    // an empty piece between two bars is still passed on as a key.
    std::wstring keys = Env(L"KELVORUNDA_STANDIN_KEYS");
    while (!keys.empty()) {
        const size_t bar = keys.find(L'|');
        ReportKey(report, keys.substr(0, bar));
        keys = bar == std::wstring::npos ? std::wstring() : keys.substr(bar + 1);
    }
    // The end line marks a whole report, since several runs may append to one file.
    report += L"end\n";

    const std::wstring path = Env(L"KELVORUNDA_STANDIN_REPORT");
    if (!path.empty()) {
        // OPEN_ALWAYS with FILE_APPEND_DATA creates the file when needed and writes at its end,
        // and the shared read and write access lets other processes read or append meanwhile.
        HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            const std::string bytes = Utf8(report);
            DWORD written = 0;
            WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
            CloseHandle(file);
        }
    }
    // The window opens only after the report is written, so the report is already in the file
    // while the process keeps running.
    if (!Env(L"KELVORUNDA_STANDIN_WINDOW").empty())
        ShowWindowUntilClosed();
    return 0;
}
