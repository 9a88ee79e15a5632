// A scan's block read with the byte after it, cut at the scan's measured end, and the one
// choice of its literal bytes from the first block.
#include "search/scan_blocks.h"

#include <algorithm>

#include "state/line_ends.h"

namespace
{

constexpr size_t AnchorSampleBytes = size_t{64} << 10;

} // namespace

FindBlock readScanBlock(FileOffset start, size_t length, FileOffset fileEnd, BlockBuffer into)
{
    int next = NoByte;
    const size_t got = readBlockWithNext(start, length, next, into);
    if (start + got >= fileEnd)
        next = NoByte;
    return FindBlock{into.bytes, start, got, next};
}

void chooseFindTextOnce(const Matcher& matcher, const FindBlock& block, int32_t& anchor,
                        int32_t& partner, bool& chosen)
{
    if (chosen)
        return;
    const FindText text =
        chosenFindText(matcher, block.bytes, std::min(block.length, AnchorSampleBytes));
    anchor = text.anchor;
    partner = text.partner;
    chosen = true;
}
