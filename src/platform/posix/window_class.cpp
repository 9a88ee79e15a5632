// Window classes: a name with its procedure, class style and background brush, and the icon and
// cursor handles a class refers to (we draw neither, so they are tokens).
#include <cwctype>

#include "platform/posix/window_layer.h"

namespace
{

constexpr ATOM kFirstAtom = 0xC000;
constexpr ULONG_PTR kProgramIcon = 1000;
constexpr ULONG_PTR kArrowCursor = 32512;

WindowClass classes[kClassCapacity];
char iconToken;
char cursorToken;

// Class names compare without regard to case, as Windows compares them.
bool sameName(const wchar_t* a, const wchar_t* b)
{
    for (; *a != 0 && *b != 0; ++a, ++b) {
        if (std::towlower(static_cast<wint_t>(*a)) != std::towlower(static_cast<wint_t>(*b))) {
            return false;
        }
    }
    return *a == *b;
}

bool isAtom(LPCWSTR name)
{
    return reinterpret_cast<ULONG_PTR>(name) <= 0xFFFF;
}

} // namespace

const WindowClass* findClass(LPCWSTR name)
{
    if (name == nullptr) {
        return nullptr;
    }
    if (isAtom(name)) {
        const ULONG_PTR index = reinterpret_cast<ULONG_PTR>(name) - kFirstAtom;
        if (index < kClassCapacity && classes[index].used) {
            return &classes[index];
        }
        return nullptr;
    }
    for (const WindowClass& entry : classes) {
        if (entry.used && sameName(entry.name, name)) {
            return &entry;
        }
    }
    return nullptr;
}

void resetClasses()
{
    for (WindowClass& entry : classes) {
        entry = WindowClass{};
    }
}

ATOM RegisterClassExW(const WNDCLASSEXW* windowClass)
{
    if (windowClass == nullptr || windowClass->cbSize != sizeof(WNDCLASSEXW) ||
        windowClass->lpfnWndProc == nullptr || windowClass->lpszClassName == nullptr ||
        isAtom(windowClass->lpszClassName) ||
        std::wcslen(windowClass->lpszClassName) >= kClassNameCapacity ||
        findClass(windowClass->lpszClassName) != nullptr) {
        return 0;
    }
    for (int index = 0; index < kClassCapacity; ++index) {
        WindowClass& entry = classes[index];
        if (!entry.used) {
            entry.used = true;
            entry.style = windowClass->style;
            entry.proc = windowClass->lpfnWndProc;
            entry.background = windowClass->hbrBackground;
            std::wcscpy(entry.name, windowClass->lpszClassName);
            return static_cast<ATOM>(kFirstAtom + index);
        }
    }
    return 0;
}

HICON LoadIconW(HINSTANCE, LPCWSTR name)
{
    if (reinterpret_cast<ULONG_PTR>(name) != kProgramIcon) {
        return nullptr;
    }
    return reinterpret_cast<HICON>(&iconToken);
}

HCURSOR LoadCursorW(HINSTANCE, LPCWSTR name)
{
    if (reinterpret_cast<ULONG_PTR>(name) != kArrowCursor) {
        return nullptr;
    }
    return reinterpret_cast<HCURSOR>(&cursorToken);
}
