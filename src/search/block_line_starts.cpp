// The line starts of a block, by bytes or by UTF-16 code units: a walk from the first offset
// asked about, each offset decided by the unit before it and its own.
#include "search/block_line_starts.h"

#include "state/line_ends.h"
#include "state/utf16_decoding.h"

int blockUnitAt(const FindBlock& block, FileOffset offset, TextEncoding encoding)
{
    if (offset < block.start)
        return NoByte;
    const auto index = static_cast<size_t>(offset - block.start);
    const auto* bytes = reinterpret_cast<const unsigned char*>(block.bytes);
    if (!isUtf16(encoding)) {
        if (index < block.length)
            return bytes[index];
        return index == block.length ? block.after : NoByte;
    }
    const bool bigEndian = encoding == TextEncoding::Utf16Be;
    if (index + 1 < block.length)
        return utf16Unit(bytes + index, bigEndian);
    if (index + 1 == block.length && block.after != NoByte) {
        const unsigned char unit[2] = {bytes[index], static_cast<unsigned char>(block.after)};
        return utf16Unit(unit, bigEndian);
    }
    return NoByte;
}

FileOffset firstLineStartIn(const FindBlock& block, FileOffset from, FileOffset to,
                            TextEncoding encoding)
{
    const FileOffset step = isUtf16(encoding) ? 2 : 1;
    for (FileOffset at = alignedOffset(from + step - 1, encoding); at < to; at += step)
        if (at == 0 ||
            startsLine(blockUnitAt(block, at - step, encoding), blockUnitAt(block, at, encoding)))
            return at;
    return to;
}
