// Shell drops, kernel32's paths and code pages, and the C runtime calls of Windows, as the POSIX
// layer provides them.
#pragma once

#include "platform/posix/api_limits.h"
#include "platform/posix/api_types.h"

// ---- shell drag and drop ----
// A drop holds at most DropPaths paths of fewer than DropPathCapacity characters; a longer
// path is left out rather than cut. At most DropCapacity drops wait for DragFinish.
UINT DragQueryFileW(HDROP drop, UINT index, LPWSTR file, UINT capacity);
void DragFinish(HDROP drop);

// ---- code pages ----
// CP_ACP is Windows-1252 here, one byte one character. Paths do not pass through it: the
// runtime calls turn them into UTF-8 file names themselves, and CP_UTF8, accepted only from
// wide text to bytes, gives a path's narrow form as those same bytes.
constexpr UINT CP_ACP = 0;
constexpr UINT CP_UTF8 = 65001;

// ---- system (kernel32) ----
DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD capacity); // the running executable
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWCH wide, int wideCount, LPSTR bytes,
                        int byteCount, LPCCH defaultChar, LPBOOL usedDefault);
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCCH bytes, int byteCount, LPWSTR wide,
                        int wideCount);

// ---- C runtime ----
// Path to UTF-8 bytes (invalid UTF-8 round-trips); text modes write LF as CR LF, reads stay raw.
// The open never waits; a file that is not regular (FIFO, socket, device) opens only to read.
// A mode that writes refuses (EACCES) a name that is a symbolic link owned by another user.
errno_t _wfopen_s(FILE** file, const wchar_t* path, const wchar_t* mode);
int _fseeki64(FILE* file, long long offset, int origin);
long long _ftelli64(FILE* file);
// Shared with the Windows program (src/platform/shared/bounded_read.cpp): a request larger than
// the buffer fails (0, ERANGE, buffer cleared) only when the file holds more than fits.
size_t fread_s(void* buffer, size_t bufferSize, size_t elementSize, size_t count, FILE* file);
errno_t _strdate_s(char* buffer, size_t capacity); // MM/DD/YY
errno_t _strtime_s(char* buffer, size_t capacity); // HH:MM:SS

// The runtime writes wide text to a narrow stream in the system's multibyte encoding: the ANSI
// code page on Windows, UTF-8 here (the bytes of a path round-trip). The name is redirected
// because the C library's fputws would turn the stream wide-oriented.
int tavruneFputws(const wchar_t* text, FILE* file);
#define fputws tavruneFputws
