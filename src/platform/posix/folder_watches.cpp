// ReadDirectoryChangesW over inotify: a fixed table of watched folders, each with the caller's
// buffer, filled with notices as the kernel reports them and completed in an alertable wait.
// A backend without kernel notices (the headless one) is fed the notices by its tests instead.
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstring>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include "platform/posix/backend.h"
#include "platform/posix/folder_watches.h"
#include "platform/posix/layer_api.h"
#include "platform/posix/utf8_paths.h"

namespace
{

constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr uint32_t FolderGone = IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT | IN_IGNORED;

struct FolderWatch {
    HANDLE folder;   // null: the slot is free
    int kernelWatch; // the inotify watch, -1 when notices are fed
    BYTE* buffer;    // the caller's, while a read is pending
    DWORD length;
    DWORD used;       // bytes of records written so far
    DWORD lastRecord; // offset of the last record written, to link the next
    bool pending;     // a read waits for notices
    bool overflowed;  // notices were lost: the read completes with 0 bytes
    bool gone;        // the folder itself went: the read completes with an error
    LPOVERLAPPED overlapped;
    LPOVERLAPPED_COMPLETION_ROUTINE routine;
};

FolderWatch watches[FolderWatchCapacity];
int kernelQueue = -1;
bool kernelNotices = false;
bool watchesRefused = false;
bool inAlertableWait = false;

int descriptorOf(HANDLE handle)
{
    return static_cast<int>(reinterpret_cast<intptr_t>(handle));
}

FolderWatch* watchOf(HANDLE folder)
{
    for (FolderWatch& watch : watches)
        if (watch.folder == folder && folder != nullptr)
            return &watch;
    return nullptr;
}

uint32_t kernelMaskOf(DWORD filter)
{
    uint32_t mask = IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR | IN_EXCL_UNLINK;
    if ((filter & FILE_NOTIFY_CHANGE_FILE_NAME) != 0)
        mask |= IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
    if ((filter & (FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE)) != 0)
        mask |= IN_MODIFY | IN_CLOSE_WRITE;
    if ((filter & FILE_NOTIFY_CHANGE_ATTRIBUTES) != 0)
        mask |= IN_ATTRIB;
    return mask;
}

// The kernel's watch on the folder, reached through the handle's own descriptor.
int watchFolder(HANDLE folder, DWORD filter)
{
    if (kernelQueue < 0)
        kernelQueue = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (kernelQueue < 0)
        return -1;
    char path[64];
    snprintf(path, sizeof path, "/proc/self/fd/%d", descriptorOf(folder));
    return inotify_add_watch(kernelQueue, path, kernelMaskOf(filter));
}

FolderWatch* claimWatch(HANDLE folder, DWORD filter)
{
    for (FolderWatch& watch : watches) {
        if (watch.folder != nullptr)
            continue;
        int kernelWatch = -1;
        if (kernelNotices) {
            kernelWatch = watchFolder(folder, filter);
            if (kernelWatch < 0)
                return nullptr;
        }
        watch = FolderWatch{};
        watch.folder = folder;
        watch.kernelWatch = kernelWatch;
        return &watch;
    }
    return nullptr;
}

// Appends one record; a record that does not fit loses them all, as a full buffer does.
void addRecord(FolderWatch& watch, DWORD action, const wchar_t* name)
{
    if (!watch.pending) {
        // Between a completion and the next read the records have nowhere to go.
        watch.overflowed = true;
        return;
    }
    const size_t characters = wcslen(name);
    const size_t size = (offsetof(FILE_NOTIFY_INFORMATION, FileName) +
                         characters * sizeof(wchar_t) + sizeof(DWORD) - 1) &
                        ~(sizeof(DWORD) - 1);
    if (watch.overflowed || watch.used + size > watch.length) {
        watch.overflowed = true;
        return;
    }
    FILE_NOTIFY_INFORMATION record{};
    record.Action = action;
    record.FileNameLength = static_cast<DWORD>(characters * sizeof(wchar_t));
    BYTE* at = watch.buffer + watch.used;
    std::memcpy(at, &record, offsetof(FILE_NOTIFY_INFORMATION, FileName));
    std::memcpy(at + offsetof(FILE_NOTIFY_INFORMATION, FileName), name,
                characters * sizeof(wchar_t));
    if (watch.used > 0) {
        const DWORD next = watch.used - watch.lastRecord;
        std::memcpy(watch.buffer + watch.lastRecord, &next, sizeof next);
    }
    watch.lastRecord = watch.used;
    watch.used += static_cast<DWORD>(size);
}

DWORD actionOf(uint32_t mask)
{
    if ((mask & IN_CREATE) != 0)
        return FILE_ACTION_ADDED;
    if ((mask & IN_DELETE) != 0)
        return FILE_ACTION_REMOVED;
    if ((mask & IN_MOVED_FROM) != 0)
        return FILE_ACTION_RENAMED_OLD_NAME;
    if ((mask & IN_MOVED_TO) != 0)
        return FILE_ACTION_RENAMED_NEW_NAME;
    return FILE_ACTION_MODIFIED;
}

void takeKernelEvent(const inotify_event& event, const char* name)
{
    if ((event.mask & IN_Q_OVERFLOW) != 0) {
        feedDirectoryOverflow();
        return;
    }
    for (FolderWatch& watch : watches) {
        if (watch.folder == nullptr || watch.kernelWatch != event.wd)
            continue;
        if ((event.mask & FolderGone) != 0) {
            watch.gone = true;
            continue;
        }
        char bytes[NAME_MAX + 1];
        const size_t length = strnlen(name, event.len);
        if (length == 0 || length > NAME_MAX)
            continue;
        std::memcpy(bytes, name, length);
        bytes[length] = '\0';
        wchar_t wide[NAME_MAX + 1];
        if (pathBytesToWide(bytes, wide, NAME_MAX + 1) <= NAME_MAX)
            addRecord(watch, actionOf(event.mask), wide);
    }
}

// Everything the kernel has queued, without waiting. The queue is asked first whether it
// holds anything, so that an idle wait makes no read call at all.
void readKernelEvents()
{
    alignas(inotify_event) char events[4096];
    for (;;) {
        pollfd queue{kernelQueue, POLLIN, 0};
        if (poll(&queue, 1, 0) <= 0)
            return;
        const ssize_t got = ::read(kernelQueue, events, sizeof events);
        if (got <= 0)
            return;
        for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= got;) {
            inotify_event event{};
            std::memcpy(&event, events + at, sizeof event);
            takeKernelEvent(event, events + at + sizeof event);
            at += static_cast<ssize_t>(sizeof event + event.len);
        }
    }
}

} // namespace

BOOL ReadDirectoryChangesW(HANDLE folder, void* buffer, DWORD length, BOOL watchSubtree,
                           DWORD notifyFilter, DWORD*, LPOVERLAPPED overlapped,
                           LPOVERLAPPED_COMPLETION_ROUTINE completionRoutine)
{
    if (folder == nullptr || folder == INVALID_HANDLE_VALUE || buffer == nullptr ||
        length < sizeof(FILE_NOTIFY_INFORMATION) || watchSubtree != FALSE || notifyFilter == 0 ||
        overlapped == nullptr || completionRoutine == nullptr || watchesRefused)
        return FALSE;
    FolderWatch* watch = watchOf(folder);
    if (watch == nullptr)
        watch = claimWatch(folder, notifyFilter);
    if (watch == nullptr || watch->pending || watch->gone)
        return FALSE;
    watch->buffer = static_cast<BYTE*>(buffer);
    watch->length = length;
    watch->used = 0;
    watch->lastRecord = 0;
    watch->pending = true;
    watch->overlapped = overlapped;
    watch->routine = completionRoutine;
    return TRUE;
}

void forgetFolderWatch(HANDLE folder)
{
    FolderWatch* watch = watchOf(folder);
    if (watch == nullptr)
        return;
    if (watch->kernelWatch >= 0 && !watch->gone)
        inotify_rm_watch(kernelQueue, watch->kernelWatch);
    *watch = FolderWatch{};
}

void resetFolderWatches()
{
    for (FolderWatch& watch : watches)
        watch = FolderWatch{};
    if (kernelQueue >= 0)
        ::close(kernelQueue);
    kernelQueue = -1;
    watchesRefused = false;
}

void useKernelChangeNotices(bool on)
{
    kernelNotices = on;
}

void refuseFolderWatches(bool refused)
{
    watchesRefused = refused;
}

void feedDirectoryChange(const wchar_t* name, DWORD action)
{
    for (FolderWatch& watch : watches)
        if (watch.folder != nullptr)
            addRecord(watch, action, name);
}

void feedDirectoryOverflow()
{
    for (FolderWatch& watch : watches)
        if (watch.folder != nullptr)
            watch.overflowed = true;
}

bool runFolderCompletions()
{
    if (kernelQueue >= 0)
        readKernelEvents();
    bool ran = false;
    for (FolderWatch& watch : watches) {
        if (!watch.pending || (watch.used == 0 && !watch.overflowed && !watch.gone))
            continue;
        const DWORD error = watch.gone ? ERROR_ACCESS_DENIED : 0;
        const DWORD bytes = watch.overflowed || watch.gone ? 0 : watch.used;
        const LPOVERLAPPED overlapped = watch.overlapped;
        const LPOVERLAPPED_COMPLETION_ROUTINE routine = watch.routine;
        watch.pending = false;
        watch.overflowed = false;
        watch.used = 0;
        // The routine may ask for the next notices of this folder at once.
        routine(error, bytes, overlapped);
        ran = true;
    }
    return ran;
}

void setAlertableWait(bool waiting)
{
    inAlertableWait = waiting;
}

int alertableNoticeDescriptor()
{
    return inAlertableWait ? kernelQueue : -1;
}
