// The follow mode's wake-up rule: what each kind of notice and the tick ask for at a time,
// how notices within a frame merge, the poll's period as a file goes quiet and changes again,
// and what a completion's records tell about the shown file's name.
#include "document/follow_wake.h"

#include <cstddef>
#include <cstring>
#include <gtest/gtest.h>
#include <initializer_list>

namespace
{

// Tests the follow mode's timing and notice rules with fixed clocks and hand-built records, so
// nothing here waits or watches a real folder. causeOfNotices reads a completion's error and bytes
// and yields a WakeCause; wakeFor turns a cause and two times into a look now, a look later or
// none. noticesKeepUp takes the same cause after a look and gives the flag by which pollPeriod
// chooses between its short and long period. Times are in milliseconds.
struct WakeCase {
    const char* name;
    WakeCause cause;
    uint64_t now;
    uint64_t lastLook;
    bool lookNow;
    // Zero together with a false lookNow means that no later look is asked for.
    uint32_t lookInMs;
};

TEST(FollowWake, NoticesLookAtMostOnceAFrame)
{
    // A frame is 17 ms, and a notice inside it asks for a look at the frame's end: at 1005 after a
    // look at 1000, 17 - 5 leaves 12 ms. A tick inside the frame asks for nothing, and Asked
    // ignores the frame. A clock behind the last look must give a look at once, as the unsigned
    // difference 900 - 1000 would wrap.
    const WakeCase cases[] = {
        {"a notice long after the last look", WakeCause::FileNotice, 5000, 1000, true, 0},
        {"a notice a whole frame after", WakeCause::FileNotice, 1017, 1000, true, 0},
        {"a notice 5 ms into a frame", WakeCause::FileNotice, 1005, 1000, false, 12},
        {"a notice in the look's own millisecond", WakeCause::FileNotice, 1000, 1000, false, 17},
        {"the burst's last notice, 16 ms in", WakeCause::FileNotice, 1016, 1000, false, 1},
        {"an overflow, long after", WakeCause::LostNotices, 9000, 1000, true, 0},
        {"an overflow within the frame", WakeCause::LostNotices, 1010, 1000, false, 7},
        {"notices of other files only", WakeCause::OtherNotice, 5000, 1000, false, 0},
        {"... also within a frame", WakeCause::OtherNotice, 1001, 1000, false, 0},
        {"a failed watch, long after", WakeCause::WatchFailed, 9000, 1000, true, 0},
        {"a failed watch within the frame", WakeCause::WatchFailed, 1001, 1000, false, 16},
        {"the tick", WakeCause::Tick, 1250, 1000, true, 0},
        {"a tick within a frame of a look", WakeCause::Tick, 1001, 1000, false, 0},
        {"a clock behind the last look", WakeCause::FileNotice, 900, 1000, true, 0},
        {"the first notice at the clock's start", WakeCause::FileNotice, 0, 0, false, 17},
        {"F5 or a flash's end, within a frame", WakeCause::Asked, 1001, 1000, true, 0},
    };
    for (const WakeCase& c : cases) {
        const Wake wake = wakeFor(c.cause, WakeClock{c.now, c.lastLook});
        EXPECT_EQ(wake.lookNow, c.lookNow) << c.name;
        EXPECT_EQ(wake.lookInMs, c.lookInMs) << c.name;
    }
}

struct PeriodCase {
    const char* name;
    bool noticesKeepUp;
    uint64_t now;
    uint64_t lastChange;
    uint32_t expected;
};

TEST(FollowWake, ThePollStretchesForAQuietFileWhoseNoticesKeepUp)
{
    // The step lies at exactly 10 s without a change: 29999 - 20000 = 9999 still gives 250, 30000
    // - 20000 = 10000 gives 1000. With notices behind, the period stays at 250 however long the
    // file is quiet.
    const PeriodCase cases[] = {
        {"just changed", true, 20000, 20000, 250},
        {"quiet for 9.999 s", true, 29999, 20000, 250},
        {"quiet for 10 s", true, 30000, 20000, 1000},
        {"quiet for an hour", true, 3620000, 20000, 1000},
        {"changed again: back to 250 ms", true, 3620000, 3620000, 250},
        {"notices behind, quiet for an hour", false, 3620000, 20000, 250},
        {"notices behind, just changed", false, 20000, 20000, 250},
        {"a clock behind the last change", true, 10000, 30000, 250},
    };
    for (const PeriodCase& c : cases)
        EXPECT_EQ(pollPeriod(c.noticesKeepUp, c.now, c.lastChange), c.expected) << c.name;
}

struct KeepUpCase {
    const char* name;
    // The flag as it stood before this look; causes that prove nothing must hand it back
    // unchanged.
    bool keptUp;
    WakeCause woke;
    bool changed;
    bool expected;
};

TEST(FollowWake, NoticesFallBehindWhenThePollFindsAChangeFirst)
{
    // Only a look that finds a change can move the flag: a tick clears it, a file notice or an
    // overflow sets it. An asked-for look leaves it as it was, shown from both starting values.
    const KeepUpCase cases[] = {
        {"a tick finds a change", true, WakeCause::Tick, true, false},
        {"a tick finds nothing", true, WakeCause::Tick, false, true},
        {"a notice's look finds the change", false, WakeCause::FileNotice, true, true},
        {"an overflow's look finds a change", false, WakeCause::LostNotices, true, true},
        {"a notice's look finds nothing", false, WakeCause::FileNotice, false, false},
        {"an asked-for look finds a change", false, WakeCause::Asked, true, false},
        {"... while they kept up", true, WakeCause::Asked, true, true},
        {"the look after a failed watch", true, WakeCause::WatchFailed, true, true},
    };
    for (const KeepUpCase& c : cases)
        EXPECT_EQ(noticesKeepUp(c.keptUp, c.woke, c.changed), c.expected) << c.name;
}

// Records as the system writes them: each DWORD-aligned, linked by NextEntryOffset.
struct Records {
    alignas(DWORD) BYTE bytes[1024] = {};
    DWORD used = 0;

    // Appends one record and links the one before it. A claimedLength of 0 stands for the name's
    // real length; another value makes the record lie about it. The records of one test must fit
    // into the 1024 bytes together.
    void add(DWORD action, const wchar_t* name, DWORD claimedLength = 0)
    {
        constexpr size_t nameAt = offsetof(FILE_NOTIFY_INFORMATION, FileName);
        const size_t length = std::wcslen(name) * sizeof(wchar_t);
        // Rounds up to a multiple of four so that the next record starts DWORD-aligned: with
        // two-byte characters app.log takes 12 + 14 = 26 bytes, which becomes 28.
        const size_t size = (nameAt + length + 3) & ~size_t{3};
        FILE_NOTIFY_INFORMATION record{};
        record.Action = action;
        record.FileNameLength = claimedLength != 0 ? claimedLength : static_cast<DWORD>(length);
        // NextEntryOffset is the record's first field, so the distance is written at the start of
        // the previous record. The newest record keeps the 0 that ends the chain.
        if (used > 0) {
            const DWORD next = used - last;
            std::memcpy(bytes + last, &next, sizeof next);
        }
        // Copies only the fixed fields before FileName; the name follows separately, without a
        // NUL, as the system writes it.
        std::memcpy(bytes + used, &record, nameAt);
        std::memcpy(bytes + used + nameAt, name, length);
        last = used;
        used += static_cast<DWORD>(size);
    }

  private:
    DWORD last = 0;
};

struct RecordCase {
    const char* name;
    std::initializer_list<const wchar_t*> entries;
    WakeCause expected;
};

TEST(FollowWake, ANoticeCountsWhenARecordNamesTheShownFile)
{
    // The whole name must match, without regard to letter case: neither app.log.1, which starts
    // with the shown name, nor app, which the shown name starts with, may count. One match
    // anywhere in the chain is enough.
    const RecordCase cases[] = {
        {"the file itself", {L"app.log"}, WakeCause::FileNotice},
        {"another file", {L"other.log"}, WakeCause::OtherNotice},
        {"the rotated name beside it", {L"app.log.1"}, WakeCause::OtherNotice},
        {"a shorter name", {L"app"}, WakeCause::OtherNotice},
        {"the file after others", {L"a.txt", L"app.log.1", L"app.log"}, WakeCause::FileNotice},
        {"in other letter case", {L"APP.Log"}, WakeCause::FileNotice},
        {"several others", {L"a", L"b", L"c"}, WakeCause::OtherNotice},
    };
    for (const RecordCase& c : cases) {
        Records records;
        for (const wchar_t* entry : c.entries)
            records.add(FILE_ACTION_MODIFIED, entry);
        EXPECT_EQ(causeOfNotices(0, records.bytes, records.used, L"app.log"), c.expected) << c.name;
    }
}

TEST(FollowWake, EachActionOnTheNameCounts)
{
    for (DWORD action : {FILE_ACTION_ADDED, FILE_ACTION_REMOVED, FILE_ACTION_MODIFIED,
                         FILE_ACTION_RENAMED_OLD_NAME, FILE_ACTION_RENAMED_NEW_NAME}) {
        Records records;
        records.add(action, L"app.log");
        EXPECT_EQ(causeOfNotices(0, records.bytes, records.used, L"app.log"), WakeCause::FileNotice)
            << "action " << action;
    }
}

TEST(FollowWake, AnErrorEndsTheWatchAndAnOverflowLosesTheRecords)
{
    Records records;
    records.add(FILE_ACTION_MODIFIED, L"app.log");
    // The error outranks the bytes: the record names the shown file, yet the result is not
    // FileNotice.
    EXPECT_EQ(causeOfNotices(5, records.bytes, records.used, L"app.log"), WakeCause::WatchFailed);
    EXPECT_EQ(causeOfNotices(ERROR_NOTIFY_ENUM_DIR, records.bytes, 0, L"app.log"),
              WakeCause::LostNotices);
    // Success with no bytes is how ReadDirectoryChangesW reports that its buffer overflowed, so it
    // must read like ERROR_NOTIFY_ENUM_DIR.
    EXPECT_EQ(causeOfNotices(0, records.bytes, 0, L"app.log"), WakeCause::LostNotices);
}

TEST(FollowWake, ARecordRunningPastTheBytesIsTakenAsLostNotices)
{
    Records records;
    records.add(FILE_ACTION_MODIFIED, L"other.log");
    // The name claims 4000 bytes, far past records.used. The intact first record names another
    // file, so going by it alone would give OtherNotice and could miss a change.
    records.add(FILE_ACTION_MODIFIED, L"app.log", 4000);
    EXPECT_EQ(causeOfNotices(0, records.bytes, records.used, L"app.log"), WakeCause::LostNotices);
}

} // namespace
