// The clipboard of the POSIX layer: the text a window of ours put on it, kept in the one block
// GlobalAlloc lends, and the text of another program, fetched through the backend into a
// second block when asked for. A handle is the address of its block's record.
#include <cstring>

#include "platform/posix/window_layer.h"

namespace
{

enum class BlockUse { Free, Lent, OnClipboard };

struct Block {
    BlockUse use;
    size_t bytes;
};

Block lent;
Block received;
alignas(wchar_t) unsigned char lentBytes[GlobalBlockBytes];
wchar_t receivedText[ClipboardReceiveUnits + 1];

bool open = false;
HWND openedBy = nullptr;
// A window of ours owns the clipboard; its text is the lent block when that is on it.
bool owned = false;

HGLOBAL handleOf(Block& block)
{
    return &block;
}

Block* blockOf(HGLOBAL handle)
{
    if (handle == &lent)
        return &lent;
    return handle == &received ? &received : nullptr;
}

void* bytesOf(const Block* block)
{
    return block == &lent ? static_cast<void*>(lentBytes) : static_cast<void*>(receivedText);
}

void dropOwnText()
{
    if (lent.use == BlockUse::OnClipboard)
        lent.use = BlockUse::Free;
}

} // namespace

BOOL OpenClipboard(HWND owner)
{
    if (open)
        return FALSE;
    open = true;
    openedBy = owner;
    return TRUE;
}

BOOL CloseClipboard()
{
    const bool wasOpen = open;
    open = false;
    openedBy = nullptr;
    return wasOpen ? TRUE : FALSE;
}

BOOL EmptyClipboard()
{
    if (!open)
        return FALSE;
    dropOwnText();
    owned = true;
    activeBackend().clipboardClaimed(openedBy);
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE block)
{
    if (!open || !owned || format != CF_UNICODETEXT || block != handleOf(lent) ||
        lent.use != BlockUse::Lent)
        return nullptr;
    lent.use = BlockUse::OnClipboard;
    return block;
}

HANDLE GetClipboardData(UINT format)
{
    if (!open || format != CF_UNICODETEXT)
        return nullptr;
    if (owned)
        return lent.use == BlockUse::OnClipboard ? handleOf(lent) : nullptr;
    if (!activeBackend().fetchClipboard(openedBy, receivedText, ClipboardReceiveUnits + 1))
        return nullptr;
    receivedText[ClipboardReceiveUnits] = L'\0';
    received.use = BlockUse::OnClipboard;
    received.bytes = (std::wcslen(receivedText) + 1) * sizeof(wchar_t);
    return handleOf(received);
}

HGLOBAL GlobalAlloc(UINT, SIZE_T bytes)
{
    if (lent.use != BlockUse::Free || bytes > GlobalBlockBytes)
        return nullptr;
    lent.use = BlockUse::Lent;
    lent.bytes = bytes;
    std::memset(lentBytes, 0, bytes);
    return handleOf(lent);
}

LPVOID GlobalLock(HGLOBAL handle)
{
    const Block* block = blockOf(handle);
    return block != nullptr && block->use != BlockUse::Free ? bytesOf(block) : nullptr;
}

BOOL GlobalUnlock(HGLOBAL)
{
    return FALSE;
}

SIZE_T GlobalSize(HGLOBAL handle)
{
    const Block* block = blockOf(handle);
    return block != nullptr && block->use != BlockUse::Free ? block->bytes : 0;
}

HGLOBAL GlobalFree(HGLOBAL handle)
{
    Block* block = blockOf(handle);
    if (block != &lent || lent.use != BlockUse::Lent)
        return handle;
    lent.use = BlockUse::Free;
    return nullptr;
}

void feedClipboardLost()
{
    owned = false;
    dropOwnText();
}

const wchar_t* ownClipboardText(size_t* units)
{
    if (!owned || lent.use != BlockUse::OnClipboard)
        return nullptr;
    const auto* text = reinterpret_cast<const wchar_t*>(lentBytes);
    const size_t capacity = lent.bytes / sizeof(wchar_t);
    size_t length = 0;
    while (length < capacity && text[length] != L'\0')
        ++length;
    *units = length;
    return text;
}

void resetClipboard()
{
    lent = Block{};
    received = Block{};
    open = false;
    openedBy = nullptr;
    owned = false;
}
