// Windows, the message queue, timers and input (user32) as the POSIX layer provides them, with
// the constants the core and the backends use. Where the layer departs from Windows, one line at
// the declaration says how; its fixed limits are in api_limits.h.
#pragma once

#include "platform/posix/api_limits.h"
#include "platform/posix/api_types.h"

// ---- messages ----
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ENDSESSION = 0x0016;
constexpr UINT WM_GETMINMAXINFO = 0x0024;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_MOUSEHWHEEL = 0x020E;
constexpr UINT WM_CAPTURECHANGED = 0x0215;
constexpr UINT WM_DROPFILES = 0x0233;

constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;

// ---- window states, styles and placement ----
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOWDEFAULT = 10;

constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
constexpr DWORD WS_EX_ACCEPTFILES = 0x00000010;
constexpr int GWL_STYLE = -16;

// What WM_GETMINMAXINFO asks: here only the smallest outer size a user's resize may give
// (Windows' record also holds the maximised size and place and the largest tracking size).
struct MINMAXINFO {
    POINT ptMinTrackSize;
};

constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;

constexpr UINT CS_DBLCLKS = 0x0008;
#define IDC_ARROW MAKEINTRESOURCEW(32512)

constexpr UINT RDW_INVALIDATE = 0x0001;

constexpr int SM_CXFULLSCREEN = 16;
constexpr int SM_CYFULLSCREEN = 17;

// ---- virtual keys ----
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;
constexpr int VK_CAPITAL = 0x14;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_INSERT = 0x2D;
constexpr int VK_DELETE = 0x2E;
constexpr int VK_NUMPAD0 = 0x60;
constexpr int VK_MULTIPLY = 0x6A;
constexpr int VK_ADD = 0x6B;
constexpr int VK_SUBTRACT = 0x6D;
constexpr int VK_DECIMAL = 0x6E;
constexpr int VK_DIVIDE = 0x6F;
constexpr int VK_F1 = 0x70;
constexpr int VK_F4 = 0x73;
constexpr int VK_F5 = 0x74;
constexpr int VK_F6 = 0x75;
constexpr int VK_F7 = 0x76;
constexpr int VK_F8 = 0x77;
constexpr int VK_OEM_1 = 0xBA;
constexpr int VK_OEM_PLUS = 0xBB;
constexpr int VK_OEM_COMMA = 0xBC;
constexpr int VK_OEM_MINUS = 0xBD;
constexpr int VK_OEM_PERIOD = 0xBE;
constexpr int VK_OEM_2 = 0xBF;
constexpr int VK_OEM_3 = 0xC0;
constexpr int VK_OEM_4 = 0xDB;
constexpr int VK_OEM_5 = 0xDC;
constexpr int VK_OEM_6 = 0xDD;
constexpr int VK_OEM_7 = 0xDE;

// ---- classes and windows ----
// At most ClassCapacity classes; names compare exactly. Only the procedure, the background
// brush and the style are kept; CS_DBLCLKS is accepted, but no double-click message is made.
ATOM RegisterClassExW(const WNDCLASSEXW* windowClass);
HICON LoadIconW(HINSTANCE instance, LPCWSTR name);     // resource 1000 is the program icon
HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name); // IDC_ARROW only
// At most WindowCapacity windows; sends WM_CREATE, WM_SIZE and WM_MOVE before it returns.
// Windows are not stacked: pointer input goes to the first shown window under the pointer.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR title, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     void* param);
// Sends WM_DESTROY; the window's timers, queued messages, focus and capture go with it. The
// layer destroys a window on WM_CLOSE (DefWindowProcW).
BOOL DestroyWindow(HWND window);
BOOL ShowWindow(HWND window, int command); // maximise fills the backend's work area
BOOL GetClientRect(HWND window, LPRECT rect);
BOOL GetWindowRect(HWND window, LPRECT rect); // the virtual frame: see backend.h
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height,
                  UINT flags);                  // no z-order: insertAfter is ignored
LONG GetWindowLongA(HWND window, int index);    // GWL_STYLE only
BOOL SetWindowTextW(HWND window, LPCWSTR text); // kept up to TitleCapacity - 1 characters
int GetSystemMetrics(int index); // SM_CXFULLSCREEN and SM_CYFULLSCREEN of the backend's screen
constexpr UINT SPI_GETWHEELSCROLLLINES = 0x0068;
constexpr UINT WHEEL_PAGESCROLL = 0xFFFFFFFF;
// SPI_GETWHEELSCROLLLINES only: 3 lines a notch, the desktops' usual setting; others fail.
BOOL SystemParametersInfoW(UINT action, UINT parameter, void* value, UINT update);
// Closes on WM_CLOSE, validates on WM_PAINT, erases with the class brush on WM_ERASEBKGND.
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// ---- the message queue ----
// Retrieval order: posted and input messages in arrival order (QueueCapacity at most), then
// WM_QUIT, then WM_PAINT when a window has an invalid area, then due WM_TIMERs. Input that has
// arrived joins the queue before a paint or a timer is offered. When nothing can arrive any more
// (the headless backend), returns FALSE with WM_QUIT and exit code -1 instead of waiting.
BOOL GetMessageW(LPMSG message, HWND window, UINT filterMin, UINT filterMax);
// Posts nothing: the backend queues a key-down's WM_CHAR right after it, from the layout.
BOOL TranslateMessage(const MSG* message);
LRESULT DispatchMessageW(const MSG* message);
void PostQuitMessage(int exitCode);
// Marks (RDW_INVALIDATE) only; the paint comes from the queue.
BOOL RedrawWindow(HWND window, const RECT* update, HRGN region, UINT flags);

// ---- timers ----
// Window timers only, without callbacks (a null window or a callback gives 0); at most
// TimerCapacity, periods of at least TimerMinimumPeriod ms on the backend's clock. Ticks that
// fall due while the program is busy merge into one; setting a timer again restarts it.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC callback);
BOOL KillTimer(HWND window, UINT_PTR id);

// ---- input ----
// Keys pressed while Alt is held, and F10, are the system's: they change the key state but
// reach no window, as the viewer handles no system key.
SHORT GetKeyState(int virtualKey); // as of the last retrieved key message
BOOL GetCursorPos(LPPOINT point);  // screen coordinates, as the backend last reported
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
