// Temporary minimal runtime calls until the full runtime layer replaces this file.
#include "platform/posix/api.h"

#include <cstring>
#include <ctime>
#include <string>
#include <unistd.h>

namespace {
// Keeps the low byte of each character, which leaves ASCII unchanged. The text must be non-null
// and end in NUL, as the loop has no other stop.
std::string narrow(const wchar_t* w)
{
    std::string s;
    for (; *w; ++w)
        s.push_back(static_cast<char>(*w));
    return s;
}
}  // namespace

errno_t _wfopen_s(FILE** file, const wchar_t* path, const wchar_t* mode)
{
    *file = std::fopen(narrow(path).c_str(), narrow(mode).c_str());
    // Any failure to open gives the same code 2, with *file left null.
    return *file ? 0 : 2;
}
int _fseeki64(FILE* file, long long offset, int origin) { return fseeko(file, offset, origin); }
long long _ftelli64(FILE* file) { return ftello(file); }
size_t fread_s(void* buffer, size_t bufferSize, size_t elementSize, size_t count, FILE* file)
{
    // Dividing avoids the overflow that elementSize * count could have. With a buffer of 10 bytes
    // and elements of 4, a count of 3 exceeds 10 / 4 = 2, so nothing is read at all.
    if (elementSize == 0 || count > bufferSize / elementSize)
        return 0;
    return std::fread(buffer, elementSize, count, file);
}
errno_t _strdate_s(char* buffer, size_t capacity)
{
    time_t now = time(nullptr);
    strftime(buffer, capacity, "%m/%d/%y", localtime(&now));
    return 0;
}
errno_t _strtime_s(char* buffer, size_t capacity)
{
    time_t now = time(nullptr);
    strftime(buffer, capacity, "%H:%M:%S", localtime(&now));
    return 0;
}
long long _atoi64(const char* text) { return std::atoll(text); }
int tavruneFputws(const wchar_t* text, FILE* file) { return std::fputs(narrow(text).c_str(), file); }
DWORD GetModuleFileNameW(HMODULE, LPWSTR fileName, DWORD capacity)
{
    char buffer[1024] = {};
    // readlink adds no NUL and returns -1 on failure; the count it returns bounds the copy below.
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    DWORD i = 0;
    // n > 0 is tested before the cast, since -1 as a DWORD would be a huge length. One place is
    // kept for the NUL: a capacity of 5 takes at most 4 characters. A failed readlink yields an
    // empty name and 0.
    for (; n > 0 && i + 1 < capacity && i < static_cast<DWORD>(n); ++i)
        fileName[i] = static_cast<unsigned char>(buffer[i]);
    fileName[i] = 0;
    return i;
}
int WideCharToMultiByte(UINT, DWORD, LPCWCH wide, int wideCount, LPSTR bytes, int byteCount, LPCCH,
                        LPBOOL)
{
    // A negative count means NUL-terminated text and includes the NUL, so "ab" with -1 counts 3. A
    // byteCount of 0 only asks for that size and writes nothing.
    int n = wideCount < 0 ? static_cast<int>(std::wcslen(wide)) + 1 : wideCount;
    if (byteCount == 0)
        return n;
    int i = 0;
    for (; i < n && i < byteCount; ++i)
        bytes[i] = static_cast<char>(wide[i]);
    return i;
}
int MultiByteToWideChar(UINT, DWORD, LPCCH bytes, int byteCount, LPWSTR wide, int wideCount)
{
    int n = byteCount < 0 ? static_cast<int>(std::strlen(bytes)) + 1 : byteCount;
    if (wideCount == 0)
        return n;
    int i = 0;
    // The unsigned cast keeps bytes from 0x80 up from being sign-extended: 0xE9 becomes 0x00E9.
    // Copying stops at the shorter of the two counts.
    for (; i < n && i < wideCount; ++i)
        wide[i] = static_cast<unsigned char>(bytes[i]);
    return i;
}
