// Temporary no-op window calls until the window layer replaces this file.
#include "platform/posix/surface.h"

// A nonzero atom lets the caller take the class as registered.
ATOM RegisterClassExW(const WNDCLASSEXW*) { return 1; }
HICON LoadIconW(HINSTANCE, LPCWSTR) { return nullptr; }
HCURSOR LoadCursorW(HINSTANCE, LPCWSTR) { return nullptr; }
HWND CreateWindowExW(DWORD, LPCWSTR, LPCWSTR, DWORD, int, int, int, int, HWND, HMENU, HINSTANCE,
                     void*)
{
    return nullptr;
}
BOOL DestroyWindow(HWND) { return FALSE; }
BOOL ShowWindow(HWND, int) { return FALSE; }
// A fixed client size of 900 by 619 for any handle, null included. The outer rectangle from
// GetWindowRect is 6 wider and 25 taller, and the two should change together.
BOOL GetClientRect(HWND, LPRECT rect)
{
    *rect = RECT{0, 0, 900, 619};
    return TRUE;
}
BOOL GetWindowRect(HWND, LPRECT rect)
{
    *rect = RECT{0, 0, 906, 644};
    return TRUE;
}
BOOL SetWindowPos(HWND, HWND, int, int, int, int, UINT) { return FALSE; }
LONG GetWindowLongA(HWND, int) { return 0; }
BOOL SetWindowTextW(HWND, LPCWSTR) { return FALSE; }
// Any index other than SM_CXFULLSCREEN gets 1080, not just the matching height.
int GetSystemMetrics(int index) { return index == SM_CXFULLSCREEN ? 1920 : 1080; }
LRESULT DefWindowProcW(HWND, UINT, WPARAM, LPARAM) { return 0; }
// The first call already ends a message loop: it returns FALSE with WM_QUIT. Only the message
// field is written, so the others keep what the caller had there.
BOOL GetMessageW(LPMSG message, HWND, UINT, UINT)
{
    message->message = WM_QUIT;
    return FALSE;
}
BOOL TranslateMessage(const MSG*) { return FALSE; }
LRESULT DispatchMessageW(const MSG*) { return 0; }
BOOL PostMessageW(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
void PostQuitMessage(int) {}
BOOL RedrawWindow(HWND, const RECT*, HRGN, UINT) { return FALSE; }
// Echoing the id makes a nonzero id look like a started timer, yet no WM_TIMER follows, because
// GetMessageW yields nothing but WM_QUIT.
UINT_PTR SetTimer(HWND, UINT_PTR id, UINT, TIMERPROC) { return id; }
BOOL KillTimer(HWND, UINT_PTR) { return FALSE; }
SHORT GetKeyState(int) { return 0; }
BOOL GetCursorPos(LPPOINT point)
{
    *point = POINT{0, 0};
    return TRUE;
}
HWND SetCapture(HWND) { return nullptr; }
BOOL ReleaseCapture() { return TRUE; }
// A count of 0 means that a caller looping over the dropped files does nothing.
UINT DragQueryFileW(HDROP, UINT, LPWSTR, UINT) { return 0; }
void DragFinish(HDROP) {}
HDC BeginPaint(HWND, PAINTSTRUCT*) { return nullptr; }
BOOL EndPaint(HWND, const PAINTSTRUCT*) { return TRUE; }
HDC GetDC(HWND) { return nullptr; }
int ReleaseDC(HWND, HDC) { return 1; }
Surface* windowBackingStore(HWND) { return nullptr; }
