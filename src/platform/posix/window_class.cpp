// Window classes: a name with its procedure and background brush, and the icon and cursor handles
// a class refers to (we draw neither, so they are tokens).
#include <cwchar>

#include "platform/posix/window_layer.h"

namespace
{

constexpr ATOM FirstAtom = 0xC000;
constexpr ULONG_PTR ProgramIcon = 1000;
constexpr ULONG_PTR ArrowCursor = 32512;

WindowClass classes[ClassCapacity];
// Only the addresses of these two chars matter: they give distinct handles that are not null and
// need no release.
char iconToken;
char cursorToken;

} // namespace

const WindowClass* findClass(LPCWSTR name)
{
    if (name == nullptr)
        return nullptr;
    // Names match exactly, case included. The result points into the table, so resetClasses blanks
    // the entry under anyone still holding it.
    for (const WindowClass& entry : classes)
        if (entry.used && std::wcscmp(entry.name, name) == 0)
            return &entry;
    return nullptr;
}

void resetClasses()
{
    for (WindowClass& entry : classes)
        entry = WindowClass{};
}

ATOM RegisterClassExW(const WNDCLASSEXW* windowClass)
{
    // The null test must come first, as the later tests read the structure. The length limit keeps
    // room for the NUL in the copy below, and a name already registered is refused.
    if (windowClass == nullptr || windowClass->cbSize != sizeof(WNDCLASSEXW) ||
        windowClass->lpfnWndProc == nullptr || windowClass->lpszClassName == nullptr ||
        std::wcslen(windowClass->lpszClassName) >= ClassNameCapacity ||
        findClass(windowClass->lpszClassName) != nullptr)
        return 0;
    for (int index = 0; index < ClassCapacity; ++index) {
        WindowClass& entry = classes[index];
        if (!entry.used) {
            entry.used = true;
            entry.proc = windowClass->lpfnWndProc;
            entry.background = windowClass->hbrBackground;
            std::wcscpy(entry.name, windowClass->lpszClassName);
            // The atom encodes the slot: index 2 gives 0xC002. A full table falls through to 0,
            // like a refused class.
            return static_cast<ATOM>(FirstAtom + index);
        }
    }
    return 0;
}

HICON LoadIconW(HINSTANCE, LPCWSTR name)
{
    // The name carries a number in its pointer value, so it is compared as an integer and never
    // read as text.
    if (reinterpret_cast<ULONG_PTR>(name) != ProgramIcon)
        return nullptr;
    return reinterpret_cast<HICON>(&iconToken);
}

HCURSOR LoadCursorW(HINSTANCE, LPCWSTR name)
{
    if (reinterpret_cast<ULONG_PTR>(name) != ArrowCursor)
        return nullptr;
    return reinterpret_cast<HCURSOR>(&cursorToken);
}
