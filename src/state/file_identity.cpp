// File identity through the kernel's status query: by handle for an open stream, and for a
// path through a handle opened for the query alone, so nothing is read and nobody locked out.
#include "state/file_identity.h"

namespace
{

constexpr DWORD ShareEverything = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

uint64_t joined(DWORD high, DWORD low)
{
    return (static_cast<uint64_t>(high) << 32) | low;
}

FileIdentity identityOfHandle(HANDLE handle)
{
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileInformationByHandle(handle, &information) == 0)
        return FileIdentity{};
    return identityFromInformation(information);
}

} // namespace

FileIdentity identityFromInformation(const BY_HANDLE_FILE_INFORMATION& information)
{
    return {true, information.dwVolumeSerialNumber,
            joined(information.nFileIndexHigh, information.nFileIndexLow),
            joined(information.nFileSizeHigh, information.nFileSizeLow)};
}

FileIdentity identityOfOpenFile(FILE* file)
{
    if (file == nullptr)
        return FileIdentity{};
    intptr_t handle = _get_osfhandle(_fileno(file));
    if (handle == -1)
        return FileIdentity{};
    return identityOfHandle(reinterpret_cast<HANDLE>(handle));
}

FileIdentity identityOfPath(const wchar_t* path)
{
    if (path == nullptr || path[0] == L'\0')
        return FileIdentity{};
    HANDLE handle = CreateFileW(path, 0, ShareEverything, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return FileIdentity{};
    FileIdentity identity = identityOfHandle(handle);
    CloseHandle(handle);
    return identity;
}

bool sameFile(const FileIdentity& a, const FileIdentity& b)
{
    return a.known && b.known && a.volume == b.volume && a.index == b.index;
}
