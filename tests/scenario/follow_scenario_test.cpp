// F5 and the follow mode's wake-ups driven through the headless backend over a log that the
// test grows, truncates, rotates by rename and deletes: the page and size after each wake-up,
// with follow on and off, at the end and scrolled away, during an export flash and with the
// help text shown. Each case runs woken by the poll's tick with the notices lost, by a fed
// change notice or an overflow with the poll switched off, and by the tick of a refused watch.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "document/follow.h"
#include "document/follow_wake.h"
#include "document/follow_watch.h"
#include "scenario/scenario_support.h"
#include "search/export_flash.h"
#include "state/status_note.h"
#include "state/text.h"
#include "support/utf16_text.h"

namespace fs = std::filesystem;

namespace
{

constexpr int Rows = 32;

// Ctrl goes down before the key and up after it, so the key is taken as a chord. The pump at the
// end lets the program act before the caller checks anything.
void pressCtrl(int virtualKey)
{
    headlessKeyDown(VK_CONTROL);
    headlessKeyPress(virtualKey);
    headlessKeyUp(VK_CONTROL);
    headlessPump();
}

// The text without its line end, as a row shows it. Numbers start at 0, so the last line of a
// 100-line log is lineText(99).
std::string lineText(int line)
{
    return numberedLine(line, "line ", 4);
}

// The stream closes on return, so the bytes are in the file before a wake-up looks for them.
// Append mode creates a missing file, which the rename, delete and not-yet-written cases rely on,
// and binary mode keeps CR and LF as given.
void append(const fs::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::app);
    out << bytes;
}

// Lines "line NNNN" from first on, as the numbered files of the scenarios hold them.
std::string linesFrom(int first, int count)
{
    std::string text;
    for (int k = first; k < first + count; ++k)
        text += lineText(k) + '\n';
    return text;
}

} // namespace

// Runs the program on a log in the temporary folder, and serves directly the cases that set their
// own clock and notices. A test starts through followLog, or by startOn and switchFollowOn where
// the log must begin in another state, then changes the file and compares the page with
// expectEndOf.
class FollowScenario : public ScenarioTest
{
  protected:
    // Starts on a log of count numbered lines and switches follow on.
    void followLog(int count)
    {
        log = temp.write("app.log", linesFrom(0, count));
        ASSERT_TRUE(startOn(log));
        switchFollowOn();
    }

    // Virtual so that followLog, shared by both fixtures, also runs the watch set-up that
    // FollowWakeScenario puts before the F5.
    virtual void switchFollowOn()
    {
        press(VK_F5);
        ASSERT_TRUE(viewer().follow.on);
    }

    // The page holds the last Rows lines of a log of count numbered lines, the last at the bottom.
    static void expectEndOf(int count)
    {
        EXPECT_EQ(viewer().page.pageEnd, viewer().document.fileSize);
        EXPECT_EQ(rowText(Rows - 1), lineText(count - 1));
        EXPECT_EQ(rowText(0), lineText(count - Rows));
    }

    // The file the test changes. It need not be the one shown: after a drop the program shows
    // another file while this still names the first.
    fs::path log;
};

// How a case's changes reach the follow mode.
enum class WakeWay {
    TickWithNoticesLost, // the watch stands but tells nothing: the poll's tick
    Notice,              // a notice naming the shown file; the poll never ticks
    Overflow,            // notices that overflowed; the poll never ticks
    TickOfRefusedWatch,  // no watch could be set up: the poll's tick
};

// The result becomes part of a test's name, so it must be unique and hold only letters, digits and
// underscores. The last way breaks out to the return below, which leaves no path without a value.
std::string nameOf(WakeWay way)
{
    switch (way) {
    case WakeWay::TickWithNoticesLost:
        return "TickWithNoticesLost";
    case WakeWay::Notice:
        return "Notice";
    case WakeWay::Overflow:
        return "Overflow";
    case WakeWay::TickOfRefusedWatch:
        break;
    }
    return "TickOfRefusedWatch";
}

// Runs each TEST_P once for each WakeWay with the same body. The test changes the file and calls
// tick, which feeds whatever notice the way calls for and then moves the clock just far enough for
// the program to look.
class FollowWakeScenario : public FollowScenario, public ::testing::WithParamInterface<WakeWay>
{
  protected:
    void SetUp() override
    {
        FollowScenario::SetUp();
        // Set before the test switches follow on. With the poll off, a notice case can pass only
        // through its notice, not through a tick that happened to find the change.
        if (byNotices())
            setenv("TAVRUNE_FOLLOW_WAKE", "notices", 1);
    }
    void TearDown() override
    {
        // The environment belongs to the whole process, so a value left here would switch the poll
        // off for later tests too.
        unsetenv("TAVRUNE_FOLLOW_WAKE");
        FollowScenario::TearDown();
    }

    void switchFollowOn() override
    {
        // Must come before the F5, since the watch is set up as follow goes on.
        refuseFolderWatches(GetParam() == WakeWay::TickOfRefusedWatch);
        FollowScenario::switchFollowOn();
        // Proves that the case really runs in its own way; otherwise a refused watch that was set
        // up after all would go unnoticed.
        EXPECT_EQ(watching(), GetParam() != WakeWay::TickOfRefusedWatch);
    }

    bool byNotices() const
    {
        return GetParam() == WakeWay::Notice || GetParam() == WakeWay::Overflow;
    }

    // What the system would tell of a change to the shown file, not yet taken.
    void tellChange() const
    {
        if (GetParam() == WakeWay::Notice) {
            // The name comes from the shown document and not from log, so after a drop the notice
            // names the dropped file.
            const fs::path shown(viewer().document.documentPath);
            // A change to a neighbour in the same folder comes first; it must not keep the notice
            // behind it from being heard.
            feedDirectoryChange(L"other.txt", FILE_ACTION_MODIFIED);
            feedDirectoryChange(shown.filename().wstring().c_str(), FILE_ACTION_MODIFIED);
        } else if (GetParam() == WakeWay::Overflow) {
            // An overflow names no file, so the program has to look at its log without being told
            // that it changed.
            feedDirectoryOverflow();
        }
    }

    // The program idles until the change has been seen: a frame after a notice, a tick else.
    HeadlessPump wakeUp(uint32_t idleMs = FollowPollMilliseconds)
    {
        tellChange();
        // The idle time given counts only for the ways that tick. With the poll off a frame is
        // enough, as that is the longest a notice waits.
        return headlessAdvance(byNotices() ? FollowFrameMilliseconds : idleMs);
    }
    // The program is busy meanwhile: the wake-up waits for the next pump.
    void wakeWhileBusy()
    {
        tellChange();
        // Moves the clock without pumping, so the wake-up falls due but is handled only together
        // with what the test queues next.
        headlessSkipTime(byNotices() ? FollowFrameMilliseconds : FollowPollMilliseconds);
    }
    void tick() { wakeUp(); }
};

// The way's name ends the test's name, as in
// EachWay/FollowWakeScenario.ATruncatedLogIsReadAgainFromTheStart/Notice, so a failure tells which
// way broke.
INSTANTIATE_TEST_SUITE_P(EachWay, FollowWakeScenario,
                         ::testing::Values(WakeWay::TickWithNoticesLost, WakeWay::Notice,
                                           WakeWay::Overflow, WakeWay::TickOfRefusedWatch),
                         [](const ::testing::TestParamInfo<WakeWay>& way) {
                             return nameOf(way.param);
                         });

TEST_F(FollowScenario, F5GoesToTheEndAndMarksTheStatusBar)
{
    log = temp.write("app.log", linesFrom(0, 100));
    ASSERT_TRUE(startOn(log));
    EXPECT_EQ(rowText(0), lineText(0));
    // At the end already, so the line-number mark beside the follow mark stays the same.
    pressWith(VK_CONTROL, VK_NEXT);
    const int before = markPixels();
    press(VK_F5);
    EXPECT_TRUE(viewer().follow.on);
    expectEndOf(100);
    EXPECT_GT(markPixels(), before + 20) << "the follow mark is drawn";
    press(VK_F5);
    EXPECT_FALSE(viewer().follow.on);
    EXPECT_EQ(markPixels(), before) << "the mark goes with follow";
}

TEST_P(FollowWakeScenario, AppendedLinesShowAtTheBottomAtTheNextTick)
{
    followLog(100);
    append(log, linesFrom(100, 5));
    tick();
    // Lines are 10 bytes with their LF, so 105 of them end at byte 1050.
    EXPECT_EQ(viewer().document.fileSize, numberedLineStart(105));
    expectEndOf(105);
    append(log, linesFrom(105, 40));
    tick();
    expectEndOf(145);
}

TEST_P(FollowWakeScenario, ALastLineWrittenInPiecesShowsWhole)
{
    followLog(100);
    append(log, "half a");
    tick();
    EXPECT_EQ(rowText(Rows - 1), "half a");
    // The rest of a line already on the page: its row has to be read again rather than a new row
    // added. The LF that ends it must not open an empty row at the bottom either.
    append(log, " line\n");
    tick();
    EXPECT_EQ(rowText(Rows - 1), "half a line");
    EXPECT_EQ(rowText(Rows - 2), lineText(99));
}

// A progress line rewritten with CRs as it is followed: each state is a line of its own, so
// the bottom row shows the latest, and a CR LF that arrives in two writes ends one line.
TEST_P(FollowWakeScenario, AProgressLineRewrittenWithCrsShowsItsLatestState)
{
    followLog(100);
    append(log, "copy 10%");
    tick();
    EXPECT_EQ(rowText(Rows - 1), "copy 10%");
    append(log, "\rcopy 60%\rcopy 100%");
    tick();
    EXPECT_EQ(rowText(Rows - 1), "copy 100%");
    EXPECT_EQ(rowText(Rows - 2), "copy 60%");
    EXPECT_EQ(rowText(Rows - 3), "copy 10%");
    // The CR ends the line at one wake-up and its LF comes at the next. Counted as a second line
    // end, the LF would put an empty row between "copy 100%" and "done".
    append(log, "\r");
    tick();
    append(log, "\ndone\r\n");
    tick();
    EXPECT_EQ(rowText(Rows - 1), "done");
    EXPECT_EQ(rowText(Rows - 2), "copy 100%") << "its CR LF is one line end";
    EXPECT_EQ(viewer().page.pageEnd, viewer().document.fileSize);
}

TEST_P(FollowWakeScenario, AShortLogFillsItsPageAsItGrows)
{
    followLog(3);
    append(log, linesFrom(3, 2));
    tick();
    // Five lines do not fill 32 rows, so the page stays at the top of the file and grows
    // downwards, ending at byte 50.
    EXPECT_EQ(viewer().page.pageStart, 0u);
    EXPECT_EQ(rowText(4), lineText(4));
    EXPECT_EQ(viewer().page.pageEnd, numberedLineStart(5));
}

TEST_P(FollowWakeScenario, ScrolledAwayThePageStaysAndTheSizeFollows)
{
    followLog(100);
    // Leaves the end of the log, which is what holds the page still; follow itself stays on.
    pressCtrl(VK_PRIOR);
    append(log, linesFrom(100, 10));
    tick();
    EXPECT_EQ(viewer().page.pageStart, 0u);
    EXPECT_EQ(rowText(0), lineText(0));
    EXPECT_EQ(viewer().document.fileSize, numberedLineStart(110));
    EXPECT_TRUE(viewer().follow.on) << "scrolling does not end follow";

    pressCtrl(VK_NEXT);
    expectEndOf(110);
    append(log, linesFrom(110, 3));
    tick();
    SCOPED_TRACE("back at the end, following resumes");
    expectEndOf(113);
}

TEST_P(FollowWakeScenario, ATruncatedLogIsReadAgainFromTheStart)
{
    followLog(100);
    fs::resize_file(log, numberedLineStart(40));
    tick();
    EXPECT_EQ(viewer().document.fileSize, numberedLineStart(40));
    expectEndOf(40);

    fs::resize_file(log, 0);
    tick();
    EXPECT_EQ(viewer().document.fileSize, 0u);
    for (int32_t row = 0; row < Rows; ++row)
        EXPECT_EQ(rowText(row), "") << "row " << row << " of an emptied log";

    append(log, linesFrom(300, 50));
    tick();
    expectEndOf(350);
    // Emptied and written again before one wake-up, so the program never sees size 0: it finds 20
    // bytes where it knew 500.
    fs::resize_file(log, 0);
    append(log, linesFrom(600, 2));
    tick();
    EXPECT_EQ(rowText(0), lineText(600)) << "the new bytes, not what the old ones were";
    EXPECT_EQ(rowText(1), lineText(601));
    EXPECT_EQ(rowText(2), "");
}

TEST_P(FollowWakeScenario, ALogRotatedByRenameIsFollowedAtItsPath)
{
    followLog(100);
    // Copied before the rename, to compare with the value after the program has opened the new
    // file.
    const std::wstring exportPath = viewer().document.exportPath;
    fs::rename(log, temp.path() / "app.log.1");
    // The old name is free after the rename, so this makes a new file there while the program may
    // still hold the renamed one open.
    append(log, linesFrom(500, 3));
    tick();
    EXPECT_EQ(viewer().document.fileSize, numberedLineStart(3));
    EXPECT_EQ(rowText(0), lineText(500));
    EXPECT_EQ(rowText(2), lineText(502));
    EXPECT_EQ(rowText(3), "") << "nothing of the rotated log stays below";
    EXPECT_EQ(std::wstring(headlessTitle()), L"Tavrune: app.log");
    EXPECT_EQ(std::wstring(viewer().document.exportPath), exportPath);

    append(log, linesFrom(503, 40));
    tick();
    EXPECT_EQ(rowText(Rows - 1), lineText(542)) << "the new file is followed in turn";
}

TEST_P(FollowWakeScenario, ADeletedLogStaysShownUntilItsPathNamesAFileAgain)
{
    followLog(100);
    fs::remove(log);
    tick();
    EXPECT_STREQ(statusNote(), "app.log was deleted; showing what was read");
    // At the end already, so the key leaves the page alone and only clears the note. The file is
    // still missing at the next wake-up, which must not say so again.
    press(VK_DOWN);
    tick();
    EXPECT_STREQ(statusNote(), "") << "said once, until the next key";
    expectEndOf(100);
    press(VK_UP);
    EXPECT_EQ(rowText(Rows - 1), lineText(98)) << "the open file still reads";

    // A new file under the old name. The page had been moved off the end, yet it changes to the
    // new file, whose single line is 10 bytes.
    append(log, linesFrom(700, 1));
    tick();
    EXPECT_EQ(rowText(0), lineText(700));
    EXPECT_EQ(viewer().document.fileSize, numberedLineStart(1));
}

TEST_P(FollowWakeScenario, TheDeletedNoteGoesWhenTheNameComesBack)
{
    followLog(100);
    fs::remove(log);
    tick();
    EXPECT_STREQ(statusNote(), "app.log was deleted; showing what was read");
    // No key is pressed in between, so only the file's return can have cleared the note.
    append(log, linesFrom(700, 1));
    tick();
    EXPECT_STREQ(statusNote(), "");
    EXPECT_EQ(rowText(0), lineText(700));
}

TEST_P(FollowWakeScenario, AnUnchangedLogCostsNoReadAndNoPaint)
{
    followLog(100);
    // One wake-up before the counting starts, so that anything left over from switching on is not
    // charged to the eight below.
    tick();
    // Without the stream's buffer, any read of the log would have to call the kernel.
    std::fflush(viewer().document.file);
    const int presents = headlessPresentCount();
    const long long first = readCallsSoFar();
    // Asking for the count may itself cost reads. Two calls in a row give that cost, and the eight
    // wake-ups must add nothing to it.
    const long long countingCost = readCallsSoFar() - first;
    ASSERT_GE(first, 0);
    const long long before = readCallsSoFar();
    // In the notice ways the program is told eight times of a change that did not happen, and must
    // find that out without reading or painting.
    for (int k = 0; k < 8; ++k)
        tick();
    EXPECT_EQ(readCallsSoFar() - before, countingCost);
    EXPECT_EQ(headlessPresentCount(), presents);
}

TEST_P(FollowWakeScenario, WithFollowOffNothingLooksAtTheFile)
{
    followLog(100);
    press(VK_F5);
    append(log, linesFrom(100, 5));
    // Ten poll periods for the ways that tick; the notice ways feed their notice all the same, and
    // it must not wake the program either.
    HeadlessPump pump = wakeUp(10 * FollowPollMilliseconds);
    EXPECT_EQ(pump.dispatched, 0) << "no timer runs";
    EXPECT_EQ(viewer().document.fileSize, numberedLineStart(100));
    EXPECT_EQ(rowText(Rows - 1), lineText(99));

    press(VK_F5);
    SCOPED_TRACE("switching on catches up at once");
    expectEndOf(105);
}

TEST_F(FollowScenario, AHeldF5SwitchesOnce)
{
    log = temp.write("app.log", linesFrom(0, 100));
    ASSERT_TRUE(startOn(log));
    headlessKeyDown(VK_F5, 5);
    headlessPump();
    EXPECT_TRUE(viewer().follow.on);
    // The key has to come up first, so that the next press counts as a new one and not as a repeat
    // of the held key.
    headlessKeyUp(VK_F5);
    press(VK_F5);
    EXPECT_FALSE(viewer().follow.on);
}

TEST_P(FollowWakeScenario, TheExportFlashHoldsThePageUntilItEnds)
{
    followLog(100);
    headlessKeyPress(VK_RETURN);
    headlessPump();
    ASSERT_TRUE(viewer().search.exportFlash);
    append(log, linesFrom(100, 5));
    tick();
    // The flash must outlast the wake-up, or the row check after it would prove nothing.
    EXPECT_TRUE(viewer().search.exportFlash);
    EXPECT_EQ(rowText(Rows - 1), lineText(99)) << "the flashed rows stay the exported ones";

    // Nothing is fed here: in the notice ways the change was told once, during the flash, and the
    // program must still act on it when the flash ends.
    headlessAdvance(ExportFlashMilliseconds);
    EXPECT_FALSE(viewer().search.exportFlash);
    expectEndOf(105);
}

TEST_F(FollowScenario, F5DoesNothingOverTheHelpText)
{
    log = temp.write("app.log", linesFrom(0, 100));
    ASSERT_TRUE(startOn(log));
    press(VK_F1);
    press(VK_F5);
    EXPECT_FALSE(viewer().follow.on);
}

TEST_P(FollowWakeScenario, BackFromTheHelpTextThePageCatchesUpWithTheEnd)
{
    followLog(100);
    press(VK_F1);
    const std::string helpRow = rowText(0);
    append(log, linesFrom(100, 5));
    tick();
    EXPECT_EQ(rowText(0), helpRow) << "the help text stays while it is shown";
    // Closing the help text brings the page to the new end by itself, with no wake-up after it.
    press(VK_F1);
    expectEndOf(105);
}

TEST_P(FollowWakeScenario, KeysBetweenTicksKeepTheirOrder)
{
    followLog(100);
    // Not pumped yet: "e", the due wake-up and "r" are all waiting when the single pump below
    // runs, so a lost or swapped key would show in the search text.
    headlessType(L"e");
    append(log, linesFrom(100, 5));
    wakeWhileBusy();
    headlessType(L"r");
    headlessPump();
    EXPECT_EQ(std::string(viewer().search.searchText), "er");
    expectEndOf(105);
}

TEST_P(FollowWakeScenario, ALogThatDoesNotExistYetIsShownOnceWritten)
{
    log = temp.path() / "later.log";
    ASSERT_TRUE(startOn(log));
    // No file is open, yet follow can be switched on and waits for the path to appear.
    EXPECT_EQ(viewer().document.file, nullptr);
    switchFollowOn();
    tick();
    EXPECT_EQ(rowText(0), "");
    append(log, linesFrom(0, 40));
    tick();
    expectEndOf(40);
    EXPECT_EQ(std::wstring(headlessTitle()), L"Tavrune: later.log");
}

TEST_P(FollowWakeScenario, ADroppedLogIsFollowedInTurn)
{
    followLog(100);
    const fs::path other = temp.write("other.log", linesFrom(300, 50));
    const std::wstring path = other.wstring();
    const wchar_t* paths[] = {path.c_str()};
    ASSERT_TRUE(headlessDropFiles(paths, 1));
    headlessPump();
    EXPECT_EQ(rowText(0), lineText(300)) << "a drop still opens at the top";
    EXPECT_TRUE(viewer().follow.on);
    // The drop opened at the top, and follow moves the page only from the end.
    pressCtrl(VK_NEXT);
    append(other, linesFrom(350, 2));
    append(log, linesFrom(100, 9));
    tick();
    SCOPED_TRACE("the dropped log is the one followed");
    EXPECT_EQ(rowText(Rows - 1), lineText(351));
}

TEST_P(FollowWakeScenario, ALogStartedEmptyIsToldItsEncodingOnceItsTextArrives)
{
    log = temp.write("new.log", "");
    ASSERT_TRUE(startOn(log));
    switchFollowOn();
    EXPECT_EQ(viewer().document.encoding, TextEncoding::Utf8) << "nothing invalid yet";
    // A UTF-16 little-endian byte order mark, then the text. The file holds U+00FC as the bytes FC
    // 00, while rowText gives it in UTF-8 as C3 BC.
    append(log, "\xFF\xFE" + utf16Bytes(u"Z\u00FCrich \u041C\u043E\u0441\u043A\u0432\u0430\r\n"));
    tick();
    EXPECT_EQ(viewer().document.encoding, TextEncoding::Utf16Le);
    EXPECT_EQ(rowText(0), "Z\xC3\xBCrich \xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0")
        << "the page reads the new encoding";
}

TEST_F(FollowScenario, NoticesWithinAFrameMergeIntoOneLookAtItsEnd)
{
    // This fixture does not set the switch itself, so the test does, and clears it at its end. A
    // poll tick here could otherwise take the lines before the frame is over.
    setenv("TAVRUNE_FOLLOW_WAKE", "notices", 1);
    followLog(100);
    const uint64_t followed = headlessNow();
    headlessAdvance(20);
    append(log, linesFrom(100, 1));
    feedDirectoryChange(L"app.log", FILE_ACTION_MODIFIED);
    headlessPump();
    EXPECT_EQ(viewer().document.fileSize, numberedLineStart(101)) << "a frame after: at once";

    // Notices at 4, 8 and 12 ms after the look above, all inside its frame.
    for (int k = 1; k <= 3; ++k) {
        headlessAdvance(4);
        append(log, linesFrom(100 + k, 1));
        feedDirectoryChange(L"app.log", FILE_ACTION_MODIFIED);
        headlessPump();
    }
    EXPECT_EQ(viewer().document.fileSize, numberedLineStart(101)) << "within the frame: waits";
    // 12 ms of the frame are gone, so this stops one millisecond short of its end, and the next
    // step reaches it exactly. The one look there takes all three lines, making 104.
    headlessAdvance(FollowFrameMilliseconds - 12 - 1);
    EXPECT_EQ(viewer().document.fileSize, numberedLineStart(101)) << "a millisecond before";
    headlessAdvance(1);
    EXPECT_EQ(headlessNow(), followed + 20 + FollowFrameMilliseconds);
    expectEndOf(104);
    unsetenv("TAVRUNE_FOLLOW_WAKE");
}

TEST_F(FollowScenario, ThePollStretchesForAQuietLogWhileNoticesKeepUp)
{
    followLog(100);
    EXPECT_TRUE(watching());
    EXPECT_EQ(viewer().follow.pollMilliseconds, FollowPollMilliseconds);
    // 10 s less one period of 250 ms: one tick before the log counts as quiet.
    headlessAdvance(FollowQuietAfterMilliseconds - FollowPollMilliseconds);
    EXPECT_EQ(viewer().follow.pollMilliseconds, FollowPollMilliseconds) << "9.75 s quiet";
    headlessAdvance(FollowPollMilliseconds);
    EXPECT_EQ(viewer().follow.pollMilliseconds, FollowQuietMilliseconds) << "10 s quiet";

    append(log, linesFrom(100, 1));
    feedDirectoryChange(L"app.log", FILE_ACTION_MODIFIED);
    headlessAdvance(FollowFrameMilliseconds);
    expectEndOf(101);
    EXPECT_EQ(viewer().follow.pollMilliseconds, FollowPollMilliseconds) << "changed again";
    // The first tick past 10 s of quiet stretches the period.
    headlessAdvance(FollowQuietAfterMilliseconds + FollowPollMilliseconds);
    EXPECT_EQ(viewer().follow.pollMilliseconds, FollowQuietMilliseconds) << "quiet again";

    // No notice is fed for this change, so only the stretched poll can find it, within one of its
    // longer periods.
    append(log, linesFrom(101, 1));
    headlessAdvance(FollowQuietMilliseconds);
    expectEndOf(102);
    // Twice the quiet time, which would have stretched the period had the notices not missed a
    // change.
    headlessAdvance(2 * FollowQuietAfterMilliseconds);
    EXPECT_EQ(viewer().follow.pollMilliseconds, FollowPollMilliseconds)
        << "a change the poll found first: notices are behind, the poll stays at 250 ms";
    append(log, linesFrom(102, 1));
    feedDirectoryChange(L"app.log", FILE_ACTION_MODIFIED);
    headlessAdvance(FollowQuietAfterMilliseconds + FollowPollMilliseconds);
    expectEndOf(103);
    EXPECT_EQ(viewer().follow.pollMilliseconds, FollowQuietMilliseconds)
        << "a notice told the next change: stretched again once quiet";

    press(VK_F5);
    EXPECT_FALSE(watching()) << "follow off: no watch";
    EXPECT_EQ(headlessAdvance(10 * FollowQuietMilliseconds).dispatched, 0) << "and no tick";
}

TEST_F(FollowScenario, WithoutNoticesThePollStaysAtAQuarterSecondAndTellsWhyOnce)
{
    log = temp.write("app.log", linesFrom(0, 100));
    ASSERT_TRUE(startOn(log));
    refuseFolderWatches(true);
    press(VK_F5);
    EXPECT_FALSE(watching());
    EXPECT_STREQ(statusNote(), "follow polls every 250 ms: no change notices here");
    // Quiet for 20 s, twice what stretches the poll when a watch stands.
    headlessAdvance(2 * FollowQuietAfterMilliseconds);
    EXPECT_EQ(viewer().follow.pollMilliseconds, FollowPollMilliseconds) << "never stretched";
    append(log, linesFrom(100, 1));
    headlessAdvance(FollowPollMilliseconds);
    expectEndOf(101);

    // Off and on again in the same run: the watch is refused a second time, but the note does not
    // return.
    press(VK_F5);
    press(VK_F5);
    EXPECT_STREQ(statusNote(), "") << "told once a run";
}

TEST_F(FollowScenario, TheTestSwitchTurnsTheNoticesOff)
{
    setenv("TAVRUNE_FOLLOW_WAKE", "poll", 1);
    followLog(100);
    // Follow is on by now and has taken the value, so clearing it here changes nothing for this
    // test and keeps it from the next.
    unsetenv("TAVRUNE_FOLLOW_WAKE");
    EXPECT_FALSE(watching());
    EXPECT_STREQ(statusNote(), "follow polls every 250 ms: change notices off");
}
