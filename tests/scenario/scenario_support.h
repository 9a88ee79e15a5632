// Scenario tests: the viewer started in the headless backend on a small file and driven
// with keys, the pointer, caption buttons and the fake clock, as a user would.
// The program folder is the test binary's own; its "data folder" holds the help text the
// build copies there and the configuration file a run writes at exit. Scenario tests of
// every process take turns at that folder, and each starts and ends without a config file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/posix/headless/headless.h"
#include "state/viewer_state.h"
#include "support/fixture.h"
#include "support/numbered_lines.h"

class ScenarioTest : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    static std::filesystem::path dataFolder();
    static std::filesystem::path configFile();

    // Starts the viewer as the program started with this one argument would be (the command
    // line holds the path in double quotes), then pumps until idle. False when it did not start.
    bool startOn(const std::filesystem::path& file, int showCommand = SW_SHOWNORMAL);
    // Starts it with an empty command line: the help text is shown.
    bool startWithoutFile(int showCommand = SW_SHOWNORMAL);

    // The stored bytes of a row of the page.
    static std::string rowText(int32_t row);
    // The client point in the middle of a cell of the page grid (10 x 18 cells from y = 2).
    static POINT cellCenter(int32_t row, int32_t column);
    // Moves the pointer over a cell; like every input, it runs at the next pump.
    static void pointAt(int32_t row, int32_t column);
    // Pixels in a client rectangle whose colour is not the given one.
    static int pixelsOtherThan(COLORREF color, RECT area);
    // The band of a row of the page on the client area.
    static RECT rowBand(int32_t row);

    TempFolder temp;

  private:
    bool start(const std::wstring& commandLine, int showCommand);

    int lockHandle = -1;
};

// The page's colours, and where its cells and its status bar lie on the client area.
constexpr COLORREF Black = 0x000000;
constexpr COLORREF White = 0xFFFFFF;
constexpr COLORREF Red = 0x0000FF;
constexpr COLORREF CursorBackground = 0xFFAAAA;
constexpr COLORREF CursorMatchBackground = 0xFF64AA;
constexpr COLORREF MatchBackground = 0x19AAF2;
constexpr COLORREF CursorText = 0x191919;
constexpr COLORREF FlashBackground = 0x009B00;
constexpr int FirstCellX = 5;
constexpr int StatusTop = 619 - 22;

constexpr int rowTop(int row)
{
    return 18 * row + 2;
}
constexpr int cellLeft(int column)
{
    return FirstCellX + 10 * column;
}
// Whether some pixel of a cell of a row has the colour.
bool cellHas(int row, int column, COLORREF color);
// The background a row shows in a blank cell (a column right of its text).
COLORREF rowBackground(int row, int blankColumn = 80);
// Whether text is drawn over the status bar's gradient somewhere in x = left..right - 1.
bool statusInk(int left, int right);
// White text pixels of the status bar's mark columns (18 to 29: x = 184 to 304).
int markPixels();

// Keys as a user presses them, the viewer pumped after each: a key `times` times, a key with
// a modifier (VK_SHIFT, VK_CONTROL) held, and lower-case letters typed into the search text
// (each key-down followed by the character the layout gives it).
void press(int virtualKey, int times = 1);
void pressWith(int modifier, int virtualKey);
void type(const char* letters);

// Read calls this process has made so far, as the kernel counts them (reading the count
// itself takes the same few calls every time).
long long readCallsSoFar();

// A file of `size` bytes far larger than many slices of a scan: `head`, a hole of zero bytes,
// then `tail` at its very end.
std::filesystem::path writeHoledLog(const TempFolder& temp, const char* name, const char* head,
                                    uintmax_t size, const char* tail);

// Lines of 200 bytes, "row NNNN" then letters, so every page is wider than the window: line k
// starts at byte 201 k.
std::string wideLines(int count);

// The numbered files of the scenarios are numberedLines(count, "line ", 4): "line 0000\n",
// "line 0001\n", ..., so line k starts at byte 10 k.
constexpr FileOffset numberedLineStart(int line)
{
    return static_cast<FileOffset>(line) * 10;
}
