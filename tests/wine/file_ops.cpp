// Renames or deletes a file as another Windows program would, for the Wine scripts:
//   file_ops rename FROM TO    file_ops delete FILE
// Exits 0 on success, else with the system's error code (32: another program holds the file).
#include <cwchar>
#include <windows.h>

int wmain(int argc, wchar_t** argv)
{
    BOOL done = FALSE;
    if (argc == 4 && std::wcscmp(argv[1], L"rename") == 0)
        done = MoveFileW(argv[2], argv[3]);
    else if (argc == 3 && std::wcscmp(argv[1], L"delete") == 0)
        done = DeleteFileW(argv[2]);
    else
        return 2;
    return done ? 0 : static_cast<int>(GetLastError());
}
