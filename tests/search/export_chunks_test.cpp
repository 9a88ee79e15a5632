// How much Ctrl+Enter's next chunk on the scan pool takes, as a table: it doubles while the
// chunks keep little, up to the most, and shrinks at once to what keeps a third of an area
// (256 KiB / 3 = 87381 bytes) at the rate the last chunk kept, never below 64 KiB.
#include <gtest/gtest.h>

#include "search/export_chunks.h"

namespace
{

struct SizeCase {
    const char* name;
    FileOffset current;
    uint64_t kept;
    uint64_t walked;
    FileOffset most;
    FileOffset expected;
};

constexpr FileOffset KiB = 1024;
constexpr FileOffset MiB = 1024 * KiB;

} // namespace

TEST(ExportChunks, TheNextChunkFollowsWhatTheLastKept)
{
    // clang-format off
    const SizeCase cases[] = {
        {"no row walked: the same again", 256 * KiB, 0, 0, 4 * MiB, 256 * KiB},
        {"nothing kept: twice", 256 * KiB, 0, 256 * KiB, 4 * MiB, 512 * KiB},
        {"twice, at most the most", 3 * MiB, 0, 3 * MiB, 4 * MiB, 4 * MiB},
        {"1%: twice", MiB, 10486, MiB, 4 * MiB, 2 * MiB},
        {"1 kept byte in 32: a third of an area at that rate", 2 * MiB, 32 * KiB, MiB, 4 * MiB,
         32 * 87381},
        {"every byte kept", 512 * KiB, 512 * KiB, 512 * KiB, 4 * MiB, 87381},
        {"more kept than walked (UTF-8 of UTF-16): the least", 256 * KiB, 128 * KiB, 64 * KiB,
         4 * MiB, 64 * KiB},
        {"a most below the least", 7, 7, 7, 7, 7},
        {"a most of one byte", 1, 0, 1, 1, 1},
    };
    // clang-format on
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nextExportChunkBytes(c.current, c.kept, c.walked, c.most), c.expected);
    }
}
