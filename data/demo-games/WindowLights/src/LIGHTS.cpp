// Window Lights: a small Windows game of ours for the demo collection. Nine lights in a
// grid; a click toggles a light and its neighbours; turn them all off. Started with /T, or
// with KELVORUNDA_DEMO_TEST in its environment (a start entry carries no switches), it
// opens its window, writes RESULT.TXT ("OK LIGHTS") into its folder once the window is
// painted and ends, so a test can see that a window opened.
#include <windows.h>

#include <cstring>

namespace {

bool gLights[9] = {true, false, true, false, true, false, true, false, true};
bool gTestMode = false;
const int kCell = 80;

void Toggle(int cell)
{
    const int row = cell / 3;
    const int column = cell % 3;
    gLights[cell] = !gLights[cell];
    if (row > 0)
        gLights[cell - 3] = !gLights[cell - 3];
    if (row < 2)
        gLights[cell + 3] = !gLights[cell + 3];
    if (column > 0)
        gLights[cell - 1] = !gLights[cell - 1];
    if (column < 2)
        gLights[cell + 1] = !gLights[cell + 1];
}

void Paint(HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    for (int i = 0; i < 9; ++i) {
        const RECT rect = {(i % 3) * kCell + 4, (i / 3) * kCell + 4, (i % 3 + 1) * kCell - 4, (i / 3 + 1) * kCell - 4};
        HBRUSH brush = CreateSolidBrush(gLights[i] ? RGB(250, 210, 40) : RGB(40, 40, 60));
        FillRect(dc, &rect, brush);
        DeleteObject(brush);
    }
    EndPaint(window, &paint);
}

void WriteResult()
{
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    wchar_t* slash = wcsrchr(path, L'\\');
    if (n == 0 || !slash)
        return;
    wcscpy(slash + 1, L"RESULT.TXT");
    HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    const char text[] = "OK LIGHTS\r\n";
    DWORD written = 0;
    WriteFile(file, text, sizeof text - 1, &written, nullptr);
    CloseHandle(file);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM w, LPARAM l)
{
    switch (message) {
    case WM_PAINT:
        Paint(window);
        if (gTestMode) {
            gTestMode = false;
            WriteResult();
            PostMessageW(window, WM_CLOSE, 0, 0);
        }
        return 0;
    case WM_LBUTTONDOWN: {
        const int x = LOWORD(l) / kCell;
        const int y = HIWORD(l) / kCell;
        if (x < 3 && y < 3) {
            Toggle(y * 3 + x);
            InvalidateRect(window, nullptr, TRUE);
        }
        return 0;
    }
    case WM_KEYDOWN:
        if (w == VK_ESCAPE)
            DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, w, l);
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int show)
{
    gTestMode = (commandLine && (wcsstr(commandLine, L"/T") || wcsstr(commandLine, L"/t")))
                || GetEnvironmentVariableW(L"KELVORUNDA_DEMO_TEST", nullptr, 0) > 0;
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = L"WindowLights";
    RegisterClassW(&windowClass);
    RECT rect = {0, 0, 3 * kCell, 3 * kCell};
    AdjustWindowRect(&rect, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, FALSE);
    HWND window = CreateWindowW(L"WindowLights", L"Window Lights", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, CW_USEDEFAULT,
                                CW_USEDEFAULT, rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr, instance, nullptr);
    ShowWindow(window, show);
    UpdateWindow(window);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
