// Going to a time over generated logs: each timestamp form, times alone across midnight,
// lines slightly out of order, a long gap, timestamps on some lines only, times before the
// first and after the last, and a UTF-16 log in both orders against its UTF-8 twin; every
// jump within ProbeReads reads.
#include "paging/time_bisection.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "paging/goto_input.h"
#include "paging/paging_fixture.h"
#include "state/status_note.h"
#include "support/fixture.h"
#include "support/utf16_text.h"

namespace
{

// A generated log: its text, and where each line starts.
struct Log {
    std::string text;
    std::vector<FileOffset> starts;

    void add(const std::string& line, const char* end = "\n")
    {
        starts.push_back(text.size());
        text += line + end;
    }
};

// Seconds from 2026-12-24 00:00:00 as each form writes them (the day stays 24 or 25).
using Format = std::function<std::string(int)>;

std::string hms(int seconds)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600 % 24, seconds / 60 % 60,
                  seconds % 60);
    return text;
}

int day(int seconds)
{
    return 24 + seconds / 86400;
}

std::string iso(int seconds)
{
    char text[64];
    std::snprintf(text, sizeof text, "2026-12-%02dT%s.125Z", day(seconds), hms(seconds).c_str());
    return text;
}

std::string syslog(int seconds)
{
    char text[64];
    std::snprintf(text, sizeof text, "Dec %2d %s", day(seconds), hms(seconds).c_str());
    return text;
}

std::string webLog(int seconds)
{
    char text[80];
    std::snprintf(text, sizeof text, "10.0.0.7 - - [%02d/Dec/2026:%s +0000] \"GET /\"",
                  day(seconds), hms(seconds).c_str());
    return text;
}

std::string timeAlone(int seconds)
{
    return hms(seconds) + ".250";
}

// Lines every `step` seconds from `first`, with a payload that makes them 60 to 90 bytes.
Log evenLog(const Format& format, int first, int step, int count)
{
    Log log;
    for (int k = 0; k < count; ++k)
        log.add(format(first + k * step) + " worker " + std::to_string(k % 7) + " " +
                std::string(static_cast<size_t>(20 + k % 13), 'p'));
    return log;
}

class TimeBisectionTest : public ViewerTest
{
  protected:
    // Goes to the typed time in the log read in `encoding` (the zero state's by default);
    // true when it landed (no note).
    bool goToTyped(const Log& log, const char* typed,
                   TextEncoding encoding = TextEncoding::Windows1252)
    {
        if (viewer().document.file != nullptr)
            std::fclose(viewer().document.file);
        viewer().document.file = nullptr;
        showFile(temp.write("times.log", log.text));
        viewer().document.encoding = encoding;
        viewer().document.utf8 = storesUtf8Rows(encoding);
        viewer().page.pageStart = 77; // a page start no landing gives
        clearStatusNote();
        const GotoRequest request = gotoRequestOf(typed, static_cast<int32_t>(std::strlen(typed)));
        EXPECT_EQ(request.kind, GotoKind::Time);
        goToTime(request.time);
        EXPECT_LE(lastTimeReads(), ProbeReads);
        return statusNote()[0] == '\0';
    }
};

constexpr int TenOClock = 10 * 3600;

} // namespace

TEST_F(TimeBisectionTest, LandsOnTheFirstLineAtOrAfterTheTimeInEachForm)
{
    struct Case {
        const char* name;
        Format format;
        const char* typed;
    };
    const Case cases[] = {
        {"ISO", iso, "2026-12-24 14:05:30"},          {"syslog", syslog, "Dec 24 14:05:30"},
        {"web log", webLog, "2026-12-24T14:05:30"},   {"time alone", timeAlone, "14:05:30"},
        {"ISO, a time alone typed", iso, "14:05:30"},
    };
    // 40000 lines a second apart from 10:00:00: 14:05:30 is line 14730, 3 MB in.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Log log = evenLog(c.format, TenOClock, 1, 40000);
        ASSERT_TRUE(goToTyped(log, c.typed)) << statusNote();
        EXPECT_EQ(viewer().page.pageStart, log.starts[14730]);
    }
}

TEST_F(TimeBisectionTest, TimesAloneTakeTheNextDayPastMidnight)
{
    // From 22:00:00, every 2 s for 40000 lines (22 hours 13 minutes): 01:00 is line 5400.
    const Log log = evenLog(timeAlone, 22 * 3600, 2, 40000);
    ASSERT_TRUE(goToTyped(log, "01:00"));
    EXPECT_EQ(viewer().page.pageStart, log.starts[5400]);
    ASSERT_TRUE(goToTyped(log, "23:00:01")) << "the first day, between two lines";
    EXPECT_EQ(viewer().page.pageStart, log.starts[1801]);
}

TEST_F(TimeBisectionTest, ADateWrapsPastTheYearsEnd)
{
    // Syslog lines from Dec 31 23:00:00 every 10 s: Jan 1 00:30:00 is line 540.
    Log log;
    for (int k = 0; k < 1000; ++k) {
        const int seconds = 23 * 3600 + k * 10;
        const std::string stamp =
            seconds < 86400 ? "Dec 31 " + hms(seconds) : "Jan  1 " + hms(seconds);
        log.add(stamp + " host daemon: tick " + std::to_string(k));
    }
    ASSERT_TRUE(goToTyped(log, "Jan 1 00:30"));
    EXPECT_EQ(viewer().page.pageStart, log.starts[540]);
}

TEST_F(TimeBisectionTest, LinesSlightlyOutOfOrderStillGiveTheFirstAtOrAfter)
{
    // Each pair of lines swapped: line 2k holds second 2k + 1, line 2k + 1 second 2k.
    Log log;
    for (int k = 0; k < 40000; ++k)
        log.add(iso(TenOClock + (k % 2 == 0 ? k + 1 : k - 1)) + " event " + std::to_string(k) +
                std::string(static_cast<size_t>(30 + k % 11), 'q'));
    // 10:30:00 is second 1800 from ten: line 1800 holds 1801 and comes first; 10:30:01 too.
    ASSERT_TRUE(goToTyped(log, "2026-12-24 10:30:00"));
    EXPECT_EQ(viewer().page.pageStart, log.starts[1800]);
    ASSERT_TRUE(goToTyped(log, "2026-12-24 10:30:01"));
    EXPECT_EQ(viewer().page.pageStart, log.starts[1800]);
}

TEST_F(TimeBisectionTest, ALongGapLandsAfterIt)
{
    // 20000 lines from 10:00:00 to 15:33:19, then 20000 from 18:00:00: 16:00 and 17:59:59 are
    // in the gap.
    Log log = evenLog(iso, TenOClock, 1, 20000);
    const Log late = evenLog(iso, 18 * 3600, 1, 20000);
    for (size_t k = 0; k < late.starts.size(); ++k)
        log.starts.push_back(log.text.size() + late.starts[k]);
    log.text += late.text;
    for (const char* typed : {"2026-12-24 16:00", "2026-12-24 17:59:59", "2026-12-24 18:00"}) {
        SCOPED_TRACE(typed);
        ASSERT_TRUE(goToTyped(log, typed));
        EXPECT_EQ(viewer().page.pageStart, log.starts[20000]);
    }
}

TEST_F(TimeBisectionTest, LinesWithoutTimestampsArePassed)
{
    // Only every tenth line has a timestamp (second k / 10 from ten); the rest continue it.
    Log log;
    for (int k = 0; k < 100000; ++k)
        log.add(k % 10 == 0 ? iso(TenOClock + k / 10) + " request " + std::to_string(k)
                            : "    at frame " + std::to_string(k) + " of the stack");
    ASSERT_TRUE(goToTyped(log, "2026-12-24 11:00"));
    EXPECT_EQ(viewer().page.pageStart, log.starts[36000]);
}

TEST_F(TimeBisectionTest, TimesOutsideTheFileAndFilesWithoutTimesLeaveThePage)
{
    const Log log = evenLog(iso, TenOClock, 1, 20000);
    struct Case {
        const char* typed;
        const char* note;
    };
    const Case cases[] = {
        {"2026-12-24 09:59:59", "before the file's first time"},
        {"2026-12-24 15:33:21", "after the file's last time"},
        {"2027-01-01 00:00", "after the file's last time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_FALSE(goToTyped(log, c.typed));
        EXPECT_STREQ(statusNote(), c.note);
        EXPECT_EQ(viewer().page.pageStart, 77u);
    }
    Log plain;
    for (int k = 0; k < 100; ++k)
        plain.add("no time on line " + std::to_string(k));
    EXPECT_FALSE(goToTyped(plain, "10:00"));
    EXPECT_STREQ(statusNote(), "no timestamps in the file's first 64 KiB");
    EXPECT_EQ(viewer().page.pageStart, 77u);
}

TEST_F(TimeBisectionTest, TheFirstAndLastTimesAreReached)
{
    const Log log = evenLog(webLog, TenOClock, 1, 20000);
    ASSERT_TRUE(goToTyped(log, "2026-12-24 10:00"));
    EXPECT_EQ(viewer().page.pageStart, 0u);
    ASSERT_TRUE(goToTyped(log, "2026-12-24 15:33:19"));
    EXPECT_EQ(viewer().page.pageStart, log.starts[19999]);
}

TEST_F(TimeBisectionTest, LinesEndedByCrLfOrALoneCrAreLinesToo)
{
    for (const char* end : {"\r\n", "\r"}) {
        SCOPED_TRACE(end[1] == '\n' ? "CR LF" : "lone CR");
        Log log;
        for (int k = 0; k < 20000; ++k)
            log.add(iso(TenOClock + k) + " event " + std::to_string(k), end);
        ASSERT_TRUE(goToTyped(log, "2026-12-24 10:30:00"));
        EXPECT_EQ(viewer().page.pageStart, log.starts[1800]);
    }
}

TEST_F(TimeBisectionTest, AUtf16LogLandsOnTheLineItsUtf8TwinLandsOn)
{
    // 20000 CR LF lines a second apart from 10:00:00, each with CJK, a surrogate pair and
    // units whose bytes read as ASCII digits ("\u3031" is 31 30 in LE) around its timestamp;
    // the UTF-16 logs start with their mark, as PowerShell writes one.
    std::vector<std::u16string> lines;
    for (int k = 0; k < 20000; ++k) {
        const std::string stamp = iso(TenOClock + k);
        lines.push_back(u"\u6771\u4EAC\u3031 " + std::u16string(stamp.begin(), stamp.end()) +
                        u" Z\u00FCrich \U0001F600\u3132 event " +
                        std::u16string(static_cast<size_t>(k % 17), u'\u00E9') + u"\r\n");
    }
    struct Case {
        const char* name;
        TextEncoding encoding;
    };
    const Case cases[] = {{"UTF-8", TextEncoding::Utf8},
                          {"UTF-16LE", TextEncoding::Utf16Le},
                          {"UTF-16BE", TextEncoding::Utf16Be}};
    struct Landing {
        const char* typed;
        size_t line;
    };
    const Landing landings[] = {{"2026-12-24 10:00:00.125", 0},
                                {"2026-12-24 10:30:00", 1800},
                                {"2026-12-24 15:33:19", 19999}};
    for (const Case& c : cases) {
        const bool bigEndian = c.encoding == TextEncoding::Utf16Be;
        Log log;
        if (isUtf16(c.encoding))
            log.text = utf16Bytes(u"\uFEFF", bigEndian);
        for (const std::u16string& line : lines) {
            log.starts.push_back(log.text.size());
            log.text += isUtf16(c.encoding) ? utf16Bytes(line, bigEndian) : utf8Of(line);
        }
        log.starts[0] = 0; // the first line holds the mark
        for (const Landing& landing : landings) {
            SCOPED_TRACE(std::string(c.name) + " " + landing.typed);
            ASSERT_TRUE(goToTyped(log, landing.typed, c.encoding)) << statusNote();
            EXPECT_EQ(viewer().page.pageStart, log.starts[landing.line]);
        }
        EXPECT_FALSE(goToTyped(log, "2026-12-24 09:59", c.encoding));
        EXPECT_STREQ(statusNote(), "before the file's first time");
        EXPECT_FALSE(goToTyped(log, "2026-12-24 15:33:20", c.encoding));
        EXPECT_STREQ(statusNote(), "after the file's last time");
    }
}
