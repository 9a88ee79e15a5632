// Block reads into the scan buffer through the runtime's 64-bit seek and a bounded read.
#include "paging/block_reads.h"

#include <algorithm>

#include "state/line_ends.h"

size_t readBlockAt(FileOffset start, size_t length)
{
    ViewerState& s = viewer();
    if (s.document.file == nullptr)
        return 0;
    const size_t wanted = std::min(length, static_cast<size_t>(FindBufferBytes));
    _fseeki64(s.document.file, static_cast<long long>(start), SEEK_SET);
    return fread_s(s.find.buffer, FindBufferBytes, 1, wanted, s.document.file);
}

size_t readBlockWithNext(FileOffset start, size_t length, int& next)
{
    const size_t got = readBlockAt(start, length + 1);
    next = got > length ? static_cast<unsigned char>(viewer().find.buffer[length]) : NoByte;
    return got > length ? length : got;
}

const char* blockBytes()
{
    return viewer().find.buffer;
}
