// A test window procedure that records every message it receives, with the window's style and
// client size at that moment, and a fixture that starts the headless backend with a class for it.
#pragma once

#include <vector>

#include <gtest/gtest.h>

#include "platform/posix/headless/headless.h"
#include "platform/posix/layer_api.h"

struct Recorded {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LONG style;
    RECT paint;     // rcPaint of a WM_PAINT
    SHORT keyState; // GetKeyState of the key of a key message
};

struct Recorder {
    std::vector<Recorded> log;
    bool validatePaint = true;
    bool keyOnFirstA = false; // on the first key-down of 'A', the key 'B' goes down
};

inline Recorder recorder;

inline LRESULT CALLBACK recordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Recorded entry{window, message, wParam, lParam, GetWindowLongA(window, GWL_STYLE), {}, 0};
    if (message == WM_KEYDOWN || message == WM_KEYUP) {
        entry.keyState = GetKeyState(static_cast<int>(wParam));
    }
    if (message == WM_PAINT && recorder.validatePaint) {
        PAINTSTRUCT paint{};
        BeginPaint(window, &paint);
        entry.paint = paint.rcPaint;
        EndPaint(window, &paint);
    }
    recorder.log.push_back(entry);
    if (message == WM_KEYDOWN && wParam == 'A' && recorder.keyOnFirstA) {
        recorder.keyOnFirstA = false;
        feedKey('B', true, false);
    }
    if (message == WM_PAINT) {
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

class WindowTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        headlessStart();
        recorder = Recorder{};
        registerClass(L"RecorderWindow", CS_DBLCLKS, nullptr);
        registerClass(L"PlainWindow", 0, nullptr);
    }

    void TearDown() override { headlessStart(); }

    static ATOM registerClass(LPCWSTR name, UINT style, HBRUSH background)
    {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.style = style;
        windowClass.lpfnWndProc = recordingProc;
        windowClass.hbrBackground = background;
        windowClass.lpszClassName = name;
        return RegisterClassExW(&windowClass);
    }

    // A window of the recording class at 100, 50, outer 906 x 644 (client 900 x 619).
    static HWND create(DWORD style = WS_CAPTION | WS_SYSMENU, DWORD exStyle = WS_EX_ACCEPTFILES,
                       LPCWSTR className = L"RecorderWindow")
    {
        return CreateWindowExW(exStyle, className, L"Recorder", style, 100, 50, 906, 644, nullptr,
                               nullptr, nullptr, nullptr);
    }

    // A shown window with its first paint done and the log cleared.
    static HWND createShown(LPCWSTR className = L"RecorderWindow")
    {
        const HWND window = create(WS_CAPTION | WS_SYSMENU, WS_EX_ACCEPTFILES, className);
        ShowWindow(window, SW_SHOWNORMAL);
        headlessPump();
        recorder.log.clear();
        return window;
    }

    static std::vector<UINT> messages()
    {
        std::vector<UINT> kinds;
        for (const Recorded& entry : recorder.log) {
            kinds.push_back(entry.message);
        }
        return kinds;
    }

    static std::vector<Recorded> only(UINT message)
    {
        std::vector<Recorded> found;
        for (const Recorded& entry : recorder.log) {
            if (entry.message == message) {
                found.push_back(entry);
            }
        }
        return found;
    }
};

inline int lowSigned(LPARAM value)
{
    return static_cast<SHORT>(LOWORD(value));
}
inline int highSigned(LPARAM value)
{
    return static_cast<SHORT>(HIWORD(value));
}
