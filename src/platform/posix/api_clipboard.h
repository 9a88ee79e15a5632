// Our declarations of the clipboard and the memory blocks it takes: text as CF_UNICODETEXT
// (UTF-32 wide text here) with CR LF line ends, as Windows keeps it. Included from api.h;
// behaviour as documented for Win32, over two fixed blocks instead of the heap.
#pragma once

#include <cstddef>

#include "platform/posix/api_files.h"
#include "platform/posix/api_types.h"

using HGLOBAL = HANDLE;
using SIZE_T = size_t;
using LPVOID = void*;

constexpr UINT CF_UNICODETEXT = 13;
constexpr UINT GMEM_MOVEABLE = 0x0002;

// FALSE while the clipboard is already open.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
// Makes the window that opened the clipboard its owner, with nothing on it; FALSE when closed.
BOOL EmptyClipboard();
// The clipboard takes the block (the caller no longer frees it); null for a format other than
// CF_UNICODETEXT, an unknown block, or a closed clipboard.
HANDLE SetClipboardData(UINT format, HANDLE block);
// The clipboard's text as a block the clipboard keeps; null without text or when closed. Text
// another program holds is fetched now, cut to ClipboardReceiveUnits units.
HANDLE GetClipboardData(UINT format);

// The one block the layer lends, at most GlobalBlockBytes; null while it is lent, on the
// clipboard, or for a larger size. Flags are taken as given; the content starts zeroed.
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
// No lock count is kept: a block's bytes stay where they are, and GlobalUnlock gives FALSE,
// as Windows does when the last lock goes.
LPVOID GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
// The size asked for at GlobalAlloc, or the fetched text's with its terminator.
SIZE_T GlobalSize(HGLOBAL block);
// Null once freed; the block itself when it is on the clipboard or unknown.
HGLOBAL GlobalFree(HGLOBAL block);
