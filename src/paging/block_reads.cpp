// Block reads into a scan's buffer through the runtime's 64-bit seek and a bounded read.
#include "paging/block_reads.h"

#include <algorithm>

#include "state/line_ends.h"
#include "state/utf16_decoding.h"

BlockBuffer scanBuffer()
{
    return BlockBuffer{viewer().find.buffer, FindBufferBytes};
}

size_t readBlockAt(FileOffset start, size_t length, BlockBuffer into)
{
    ViewerState& s = viewer();
    if (s.document.file == nullptr)
        return 0;
    const size_t wanted = std::min(length, into.capacity);
    // The file position is shared with other readers, so nothing may be assumed about where the
    // last read left it.
    _fseeki64(s.document.file, static_cast<long long>(start), SEEK_SET);
    // With an element size of 1 the result counts bytes, so a read cut short by the end of the
    // file gives its exact length.
    return fread_s(into.bytes, into.capacity, 1, wanted, s.document.file);
}

size_t readBlockWithNext(FileOffset start, size_t length, int& next, BlockBuffer into)
{
    const TextEncoding encoding = viewer().document.encoding;
    if (isUtf16(encoding)) {
        const size_t got = readBlockAt(start, length + 2, into);
        const auto* after = reinterpret_cast<const unsigned char*>(into.bytes + length);
        // A unit needs both its bytes: with length 4096 and 4097 bytes left in the file, next is
        // NoByte and 4096 is returned.
        next = got >= length + 2 ? utf16Unit(after, encoding == TextEncoding::Utf16Be) : NoByte;
        return got > length ? length : got;
    }
    const size_t got = readBlockAt(start, length + 1, into);
    // The cast keeps bytes from 0x80 up from turning negative where char is signed.
    next = got > length ? static_cast<unsigned char>(into.bytes[length]) : NoByte;
    return got > length ? length : got;
}

const char* blockBytes()
{
    return viewer().find.buffer;
}
