// What a follow tick makes of the two status answers: the open file's and the path's.
#include "document/follow_change.h"

#include <gtest/gtest.h>

namespace
{

// Checks how fileChange classifies a followed file from the identity of the open file, the
// identity now found at its path and the size known so far. This default identity stands for no
// file on either side.
constexpr FileIdentity None{};

// The volume has a default so that a case passes it only when the volume is what differs.
constexpr FileIdentity file(uint64_t index, FileOffset size, uint32_t volume = 7)
{
    return {true, volume, index, size};
}

struct ChangeCase {
    const char* name;
    FileIdentity held;
    FileIdentity named;
    FileOffset knownSize;
    FileChange expected;
};

TEST(FollowChange, TheNameDecidesThenTheSize)
{
    // Identity is settled before size: index 1 against index 2 with 5000 bytes is Replaced, though
    // 5000 > 900 alone would read as Grown. With nothing at the path the result is Vanished,
    // whether or not a file is still open.
    const ChangeCase cases[] = {
        {"same file, same size", file(1, 500), file(1, 500), 500, FileChange::Unchanged},
        {"empty and still empty", file(1, 0), file(1, 0), 0, FileChange::Unchanged},
        {"one byte more", file(1, 501), file(1, 501), 500, FileChange::Grown},
        {"empty file written to", file(1, 40), file(1, 40), 0, FileChange::Grown},
        {"past 4 GiB", file(1, 5000000000), file(1, 5000000000), 4999999999, FileChange::Grown},
        {"one byte less", file(1, 499), file(1, 499), 500, FileChange::Truncated},
        {"emptied", file(1, 0), file(1, 0), 500, FileChange::Truncated},
        {"renamed and re-created", file(1, 900), file(2, 10), 900, FileChange::Replaced},
        {"replaced by a larger file", file(1, 900), file(2, 5000), 900, FileChange::Replaced},
        {"same index on another volume", file(1, 900), file(1, 900, 8), 900, FileChange::Replaced},
        {"no file open, path now names one", None, file(2, 10), 0, FileChange::Replaced},
        {"deleted, nothing at the path", file(1, 900), None, 900, FileChange::Vanished},
        {"nothing open, nothing there", None, None, 0, FileChange::Vanished},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fileChange(c.held, c.named, c.knownSize), c.expected);
    }
}

} // namespace
