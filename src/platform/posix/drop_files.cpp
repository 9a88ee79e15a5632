// Dropped files: a drop handle holds the paths of one drop in a fixed pool until DragFinish.
// A path too long for a slot is left out rather than cut, so no wrong file is ever named.
#include "platform/posix/window_layer.h"

namespace
{

constexpr UINT QueryCount = 0xFFFFFFFFu;

struct Drop {
    bool used;
    int count;
    wchar_t paths[DropPaths][DropPathCapacity];
};

Drop drops[DropCapacity];

Drop* dropFromHandle(HDROP handle)
{
    for (Drop& drop : drops)
        if (reinterpret_cast<HDROP>(&drop) == handle)
            return drop.used ? &drop : nullptr;
    return nullptr;
}

UINT lengthOf(const wchar_t* text)
{
    UINT length = 0;
    while (text[length] != 0)
        ++length;
    return length;
}

} // namespace

void resetDrops()
{
    for (Drop& drop : drops) {
        drop.used = false;
        drop.count = 0;
    }
}

bool feedDropFiles(HWND window, const wchar_t* const* paths, int count)
{
    const Window* target = windowFromHandle(window);
    if (target == nullptr || (target->exStyle & WS_EX_ACCEPTFILES) == 0 || paths == nullptr)
        return false;
    Drop* drop = nullptr;
    for (Drop& candidate : drops) {
        if (!candidate.used) {
            drop = &candidate;
            break;
        }
    }
    if (drop == nullptr)
        return false;
    drop->count = 0;
    for (int index = 0; index < count && drop->count < DropPaths; ++index) {
        if (paths[index] == nullptr || lengthOf(paths[index]) >= DropPathCapacity)
            continue;
        std::wcscpy(drop->paths[drop->count++], paths[index]);
    }
    if (drop->count == 0)
        return false;
    drop->used = true;
    const HDROP handle = reinterpret_cast<HDROP>(drop);
    if (!postEntry(window, WM_DROPFILES, reinterpret_cast<WPARAM>(handle), 0,
                   QueuedCommand::None)) {
        drop->used = false;
        return false;
    }
    return true;
}

// Index 0xFFFFFFFF gives the count, a null buffer the length; a copy is cut to capacity - 1.
UINT DragQueryFileW(HDROP handle, UINT index, LPWSTR file, UINT capacity)
{
    const Drop* drop = dropFromHandle(handle);
    if (drop == nullptr)
        return 0;
    if (index == QueryCount)
        return static_cast<UINT>(drop->count);
    if (index >= static_cast<UINT>(drop->count))
        return 0;
    const wchar_t* path = drop->paths[index];
    const UINT length = lengthOf(path);
    if (file == nullptr)
        return length;
    if (capacity == 0)
        return 0;
    const UINT copied = length < capacity - 1 ? length : capacity - 1;
    for (UINT at = 0; at < copied; ++at)
        file[at] = path[at];
    file[copied] = 0;
    return copied;
}

void DragFinish(HDROP handle)
{
    Drop* drop = dropFromHandle(handle);
    if (drop != nullptr) {
        drop->used = false;
        drop->count = 0;
    }
}
