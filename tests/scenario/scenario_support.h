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

// Lines of 200 bytes, "row NNNN" then letters, so every page is wider than the window: line k
// starts at byte 201 k.
std::string wideLines(int count);

// The numbered files of the scenarios are numberedLines(count, "line ", 4): "line 0000\n",
// "line 0001\n", ..., so line k starts at byte 10 k.
constexpr FileOffset numberedLineStart(int line)
{
    return static_cast<FileOffset>(line) * 10;
}
