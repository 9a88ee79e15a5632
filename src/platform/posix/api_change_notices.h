// Our declarations of what following a file's changes uses: a folder's change notices read
// into a fixed buffer and completed by a routine in an alertable wait, the wait itself, and a
// message posted to a window. Included from api.h; inotify stands under the notices.
#pragma once

#include <cstdint>

#include "platform/posix/api_files.h"
#include "platform/posix/api_types.h"

constexpr UINT WM_APP = 0x8000;

constexpr DWORD FILE_NOTIFY_CHANGE_FILE_NAME = 0x00000001;
constexpr DWORD FILE_NOTIFY_CHANGE_ATTRIBUTES = 0x00000004;
constexpr DWORD FILE_NOTIFY_CHANGE_SIZE = 0x00000008;
constexpr DWORD FILE_NOTIFY_CHANGE_LAST_WRITE = 0x00000010;

constexpr DWORD FILE_ACTION_ADDED = 1;
constexpr DWORD FILE_ACTION_REMOVED = 2;
constexpr DWORD FILE_ACTION_MODIFIED = 3;
constexpr DWORD FILE_ACTION_RENAMED_OLD_NAME = 4;
constexpr DWORD FILE_ACTION_RENAMED_NEW_NAME = 5;

constexpr DWORD ERROR_OPERATION_ABORTED = 995;
constexpr DWORD ERROR_NOTIFY_ENUM_DIR = 1022;

constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD QS_ALLINPUT = 0x04FF;
constexpr DWORD MWMO_ALERTABLE = 0x0002;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;

// The record an overlapped read is known by; the layer keeps nothing in it.
struct OVERLAPPED {
};
using LPOVERLAPPED = OVERLAPPED*;
using LPOVERLAPPED_COMPLETION_ROUTINE = void(CALLBACK*)(DWORD errorCode, DWORD bytes,
                                                        LPOVERLAPPED overlapped);

// One notice; the records follow each other at NextEntryOffset (0 ends them), DWORD-aligned.
// The name is the entry's within the folder, FileNameLength bytes of wchar_t (UTF-32 here).
struct FILE_NOTIFY_INFORMATION {
    DWORD NextEntryOffset;
    DWORD Action;
    DWORD FileNameLength;
    wchar_t FileName[1];
};

using ULONGLONG = uint64_t;

// Milliseconds on the clock the timers run on: the backend's (a fake one under the headless
// backend, which tests advance).
ULONGLONG GetTickCount64();

// Asks for the next notices of a folder opened with FILE_LIST_DIRECTORY, written into buffer
// when they come; the routine runs in the next alertable wait after they came. Only this form
// is offered: a completion routine, no subtree, no synchronous call (bytesReturned unused).
// Differences: the folder's inotify watch reports writes, attribute changes and closes after
// writing of its entries as FILE_ACTION_MODIFIED; an overflowed kernel queue or a buffer too
// small completes with 0 bytes; one read per folder handle is pending at a time.
BOOL ReadDirectoryChangesW(HANDLE folder, void* buffer, DWORD length, BOOL watchSubtree,
                           DWORD notifyFilter, DWORD* bytesReturned, LPOVERLAPPED overlapped,
                           LPOVERLAPPED_COMPLETION_ROUTINE completionRoutine);

// Waits until a message is ready, the time passes (WAIT_TIMEOUT), or, with MWMO_ALERTABLE,
// completion routines have run (WAIT_IO_COMPLETION); WAIT_FAILED when no input can ever come.
// Only count 0 is offered (no handles); any ready message ends the wait, whatever wakeMask says.
DWORD MsgWaitForMultipleObjectsEx(DWORD count, const HANDLE* handles, DWORD milliseconds,
                                  DWORD wakeMask, DWORD flags);

// Queues the message after what already waits, input included (Windows takes posted messages
// before input); FALSE when the queue is full.
BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
