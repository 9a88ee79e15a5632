// Timestamp reading as tables: each form with fractions and zones, dates that do not exist,
// the form of a line, the times a user types, and the keys with their midnight and year wraps.
#include "paging/timestamps.h"

#include <cstring>

#include <gtest/gtest.h>

#include "paging/goto_input.h"

namespace
{

// Times in these tests are whole milliseconds in 64 bits, so Day is 86,400,000 and sums of day and
// clock parts need no conversion.
constexpr int64_t Second = 1000;
constexpr int64_t Day = 86400 * Second;

// Folds hours into minutes and minutes into seconds before scaling: clock(14, 5, 30, 250) is
// 50,730 seconds, so 50,730,250. Nothing is range-checked, which lets the leap second row use
// clock(23, 59, 60), a value equal to a full Day.
int64_t clock(int hour, int minute, int second, int millisecond = 0)
{
    return ((hour * 60 + minute) * 60 + second) * Second + millisecond;
}

// One row shared by two tables. A zero year or month means that the stamp must report hasYear or
// hasDate as false, so a form without a date leaves those columns at 0.
struct StampCase {
    const char* text;
    TimeForm form;
    // The reading test compares this with the exact number of characters taken; the typed test
    // takes only zero or nonzero from it, as refused or accepted.
    int32_t length; // 0: no timestamp of the form there
    int32_t year;
    int32_t month;
    int32_t day;
    int64_t millisecond;
};

} // namespace

TEST(Timestamps, ReadsEachFormAtTheStartOfATextAndRefusesWhatIsNotOne)
{
    // The length covers fraction and zone: ",1234Z" adds 6 to the 19 characters of date and time,
    // giving 25, and the fourth fraction digit is dropped to leave 123 ms. A zone is counted but
    // not applied, so "+01:00" still gives 14:05:30. Feb 29 passes in syslog form, where no year
    // can rule it out, but fails with 2026. A further digit straight after the seconds refuses the
    // whole stamp.
    const StampCase cases[] = {
        {"2026-12-24T14:05:30 x", TimeForm::Iso, 19, 2026, 12, 24, clock(14, 5, 30)},
        {"2026-12-24 14:05:30.250 x", TimeForm::Iso, 23, 2026, 12, 24, clock(14, 5, 30, 250)},
        {"2026-12-24T14:05:30,1234Z", TimeForm::Iso, 25, 2026, 12, 24, clock(14, 5, 30, 123)},
        {"2026-12-24T14:05:30+01:00 x", TimeForm::Iso, 25, 2026, 12, 24, clock(14, 5, 30)},
        {"2026-12-24T14:05:30-0500 x", TimeForm::Iso, 24, 2026, 12, 24, clock(14, 5, 30)},
        {"2026-12-24T14:05 x", TimeForm::Iso, 16, 2026, 12, 24, clock(14, 5, 0)},
        {"2028-02-29T00:00:00", TimeForm::Iso, 19, 2028, 2, 29, 0},
        {"2026-02-29T00:00:00", TimeForm::Iso, 0, 0, 0, 0, 0},
        {"2026-13-01T00:00:00", TimeForm::Iso, 0, 0, 0, 0, 0},
        {"2026-04-31T00:00:00", TimeForm::Iso, 0, 0, 0, 0, 0},
        {"2026-12-24T24:00:00", TimeForm::Iso, 0, 0, 0, 0, 0},
        {"2026-12-24T14:60:00", TimeForm::Iso, 0, 0, 0, 0, 0},
        {"2026-12-24_14:05:30", TimeForm::Iso, 0, 0, 0, 0, 0},
        {"2026-12-24T14:05:301", TimeForm::Iso, 0, 0, 0, 0, 0},
        {"Dec 24 14:05:30 host", TimeForm::Syslog, 15, 0, 12, 24, clock(14, 5, 30)},
        {"Jan  4 09:00:01 host", TimeForm::Syslog, 15, 0, 1, 4, clock(9, 0, 1)},
        {"Feb 29 23:59:59 host", TimeForm::Syslog, 15, 0, 2, 29, clock(23, 59, 59)},
        {"Feb 30 23:59:59 host", TimeForm::Syslog, 0, 0, 0, 0, 0},
        {"Dez 24 14:05:30 host", TimeForm::Syslog, 0, 0, 0, 0, 0},
        {"Dec 24 14:05 host", TimeForm::Syslog, 0, 0, 0, 0, 0},
        {"24/Dec/2026:14:05:30 +0000] \"GET", TimeForm::WebLog, 26, 2026, 12, 24, clock(14, 5, 30)},
        {"01/Jan/2027:00:00:00 -0800]", TimeForm::WebLog, 26, 2027, 1, 1, 0},
        {"32/Dec/2026:14:05:30 +0000]", TimeForm::WebLog, 0, 0, 0, 0, 0},
        {"14:05:30.250 worker", TimeForm::TimeOfDay, 12, 0, 0, 0, clock(14, 5, 30, 250)},
        {"23:59:60 leap", TimeForm::TimeOfDay, 8, 0, 0, 0, clock(23, 59, 60)},
        {"14:05 worker", TimeForm::TimeOfDay, 0, 0, 0, 0, 0},
        {"4:05:30 worker", TimeForm::TimeOfDay, 0, 0, 0, 0, 0},
    };
    for (const StampCase& c : cases) {
        SCOPED_TRACE(c.text);
        Timestamp stamp{};
        const auto length = static_cast<int32_t>(std::strlen(c.text));
        // A mismatch here ends the test, since the field checks below mean nothing for a stamp of
        // the wrong length.
        ASSERT_EQ(timestampAt(c.text, length, c.form, stamp), c.length);
        if (c.length == 0)
            continue;
        // Without a year in the form only the flag is checked; what the stamp then holds in year
        // is left open.
        if (c.year != 0) {
            EXPECT_EQ(stamp.year, c.year);
        }
        EXPECT_EQ(stamp.hasYear, c.year != 0);
        EXPECT_EQ(stamp.hasDate, c.month != 0);
        if (c.month != 0) {
            EXPECT_EQ(stamp.month, c.month);
            EXPECT_EQ(stamp.day, c.day);
        }
        EXPECT_EQ(stamp.millisecond, c.millisecond);
    }
}

TEST(Timestamps, ALinesFormIsTheFirstTimestampInIt)
{
    struct Case {
        const char* line;
        TimeForm form;
        int64_t millisecond;
    };
    // The first timestamp wins, so the later 12:00:00 is ignored, and ".5" is 500 ms, not 5. In
    // "114:05:30" the text from the second digit on would read as 14:05:30; the digit before it
    // rules that out.
    const Case cases[] = {
        {"2026-12-24 14:05:30 INFO start", TimeForm::Iso, clock(14, 5, 30)},
        {"10.0.0.1 - - [24/Dec/2026:14:05:30 +0000] \"GET / HTTP/1.1\"", TimeForm::WebLog,
         clock(14, 5, 30)},
        {"Dec 24 14:05:30 host sshd[12]: accepted", TimeForm::Syslog, clock(14, 5, 30)},
        {"[worker 3] 14:05:30.5 took 12:00:00 hours", TimeForm::TimeOfDay, clock(14, 5, 30, 500)},
        {"id 114:05:30 is not a time", TimeForm::None, 0},
        {"no time here", TimeForm::None, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Timestamp stamp{};
        const auto length = static_cast<int32_t>(std::strlen(c.line));
        EXPECT_EQ(lineTimeForm(c.line, length, stamp), c.form);
        if (c.form == TimeForm::None)
            continue;
        EXPECT_EQ(stamp.millisecond, c.millisecond);
        // A fresh stamp makes sure the second reading, which is given the form found above, fills
        // in the time itself rather than passing on values left by the first.
        Timestamp again{};
        EXPECT_TRUE(lineTimestamp(c.line, length, c.form, again));
        EXPECT_EQ(again.millisecond, c.millisecond);
    }
}

TEST(Timestamps, TheTimesAUserTypes)
{
    // Typed text may leave out the seconds even after "Dec 24", which a syslog line may not. The
    // whole text must be the time, so " pm" refuses it, and a date alone is not enough.
    const StampCase cases[] = {
        {"14:05", TimeForm::TimeOfDay, 1, 0, 0, 0, clock(14, 5, 0)},
        {"14:05:30", TimeForm::TimeOfDay, 1, 0, 0, 0, clock(14, 5, 30)},
        {"14:05:30.25", TimeForm::TimeOfDay, 1, 0, 0, 0, clock(14, 5, 30, 250)},
        {"2026-12-24 14:05", TimeForm::Iso, 1, 2026, 12, 24, clock(14, 5, 0)},
        {"2026-12-24T14:05:30", TimeForm::Iso, 1, 2026, 12, 24, clock(14, 5, 30)},
        {"Dec 24 14:05", TimeForm::Syslog, 1, 0, 12, 24, clock(14, 5, 0)},
        {"14:5", TimeForm::None, 0, 0, 0, 0, 0},
        {"14:05 pm", TimeForm::None, 0, 0, 0, 0, 0},
        {"2026-12-24", TimeForm::None, 0, 0, 0, 0, 0},
    };
    for (const StampCase& c : cases) {
        SCOPED_TRACE(c.text);
        Timestamp stamp{};
        ASSERT_EQ(typedTime(c.text, static_cast<int32_t>(std::strlen(c.text)), stamp),
                  c.length != 0);
        if (c.length == 0)
            continue;
        EXPECT_EQ(stamp.hasYear, c.year != 0);
        EXPECT_EQ(stamp.hasDate, c.month != 0);
        EXPECT_EQ(stamp.millisecond, c.millisecond);
    }
}

TEST(Timestamps, KeysTakeWhatAStampLacksFromTheFilesFirstTimestamp)
{
    // The flags come first, hasDate then hasYear. All three references stand at 22:00, so 23:30
    // stays on their day while 00:30 falls on the next.
    const Timestamp isoReference{true, true, 2026, 12, 31, clock(22, 0, 0)};
    const Timestamp syslogReference{true, false, 0, 12, 31, clock(22, 0, 0)};
    const Timestamp timeReference{false, false, 0, 0, 0, clock(22, 0, 0)};
    const Timestamp lateEvening{false, false, 0, 0, 0, clock(23, 30, 0)};
    const Timestamp afterMidnight{false, false, 0, 0, 0, clock(0, 30, 0)};
    const Timestamp newYearsDay{true, false, 0, 1, 1, clock(0, 30, 0)};
    const Timestamp dated{true, true, 2027, 1, 1, clock(0, 30, 0)};
    // Midnight of the reference's own day, the base from which the expected keys below are
    // counted.
    const int64_t dec31 = timeKey(Timestamp{true, true, 2026, 12, 31, 0}, isoReference);

    // A time alone is on the first timestamp's date, or the next once it wraps past midnight.
    EXPECT_EQ(timeKey(lateEvening, isoReference), dec31 + clock(23, 30, 0));
    // 00:30 is earlier than the reference's 22:00, so the key gains one Day.
    EXPECT_EQ(timeKey(afterMidnight, isoReference), dec31 + Day + clock(0, 30, 0));
    // A date without a year wraps into the next year, as a full date there does.
    EXPECT_EQ(timeKey(newYearsDay, isoReference), timeKey(dated, isoReference));
    // From 23:30 on Dec 31 to 00:30 on Jan 1 is one hour, 3,600,000 ms, even across the change of
    // year.
    EXPECT_EQ(timeKey(dated, isoReference) - timeKey(lateEvening, isoReference), Day / 24);
    // In a syslog file the typed year is left out, and in a file of times alone the date.
    EXPECT_EQ(timeKey(dated, syslogReference), timeKey(newYearsDay, syslogReference));
    // Stripped of its date, the typed stamp is just 00:30 and wraps past 22:00 like the time
    // alone.
    EXPECT_EQ(timeKey(dated, timeReference), timeKey(afterMidnight, timeReference));
    // By clock value alone 00:30 would sort before 23:30; the wrap puts it after.
    EXPECT_GT(timeKey(afterMidnight, timeReference), timeKey(lateEvening, timeReference));
    // 29 February of a syslog file compares in a year that has one.
    const Timestamp leapDay{true, false, 0, 2, 29, 0};
    const Timestamp march1{true, false, 0, 3, 1, 0};
    // Jan 2 comes before both dates, so neither wraps into another year and their difference is
    // purely the calendar's.
    const Timestamp january{true, false, 0, 1, 2, 0};
    EXPECT_EQ(timeKey(march1, january) - timeKey(leapDay, january), Day);
}

TEST(GotoInput, TellsWhatThePromptsTextAsksFor)
{
    struct Case {
        const char* text;
        GotoKind kind;
        // The unit depends on the kind: a line number, a byte offset, or millionths of the whole
        // for a percentage, so 42.5% is 425000.
        uint64_t number;
    };
    const Case cases[] = {
        {"4812337", GotoKind::Line, 4812337},
        {" 5000 ", GotoKind::Line, 5000},
        {"0", GotoKind::Invalid, 0},
        {"99999999999999999999", GotoKind::Invalid, 0},
        {"42%", GotoKind::Fraction, 420000},
        {"42.5%", GotoKind::Fraction, 425000},
        {"0.0001%", GotoKind::Fraction, 1},
        {"100%", GotoKind::Fraction, 1000000},
        {"100.5%", GotoKind::Invalid, 0},
        {"101%", GotoKind::Invalid, 0},
        {"42.12345%", GotoKind::Invalid, 0},
        {"4.%", GotoKind::Invalid, 0},
        {"%", GotoKind::Invalid, 0},
        {"@123456789", GotoKind::Offset, 123456789},
        {"@0x75bcd15", GotoKind::Offset, 123456789},
        {"@0X7B", GotoKind::Offset, 123},
        {"@0", GotoKind::Offset, 0},
        {"@0x", GotoKind::Invalid, 0},
        {"@12a", GotoKind::Invalid, 0},
        {"14:05", GotoKind::Time, 0},
        {"Dec 24 14:05", GotoKind::Time, 0},
        {"hello", GotoKind::Invalid, 0},
        {"", GotoKind::Invalid, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const GotoRequest request =
            gotoRequestOf(c.text, static_cast<int32_t>(std::strlen(c.text)));
        EXPECT_EQ(request.kind, c.kind);
        // A time is carried in the request's time member, so number is compared just for lines,
        // fractions and offsets.
        if (c.kind != GotoKind::Time && c.kind != GotoKind::Invalid) {
            EXPECT_EQ(request.number, c.number);
        }
    }
}
