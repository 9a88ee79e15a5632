// The filter view's gatherings on the scan pool, driven through the headless backend: keys
// answered within 20 ms while the workers walk a log's rows upwards, and the upward gathering
// ended by a new search text, a drop and a truncation while its chunks are in flight (these
// run under ThreadSanitizer too).
#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/entry.h"
#include "search/filter_running.h"
#include "scenario/key_wait_support.h"
#include "scenario/scenario_support.h"

namespace fs = std::filesystem;

namespace
{

// "first", then `rows` lines "row NNNNNNNN ok" of 16 bytes: the opposite view of "ok" keeps
// the first line alone, so an upward gathering from the end walks every row of the file.
fs::path writeOkLog(const TempFolder& temp, int rows)
{
    std::string text = "first\n";
    text.reserve(text.size() + static_cast<size_t>(rows) * 16);
    char line[32];
    for (int k = 0; k < rows; ++k) {
        std::snprintf(line, sizeof line, "row %08d ok\n", k);
        text += line;
    }
    return temp.write("ok.log", text);
}

constexpr int ManyRows = 8 << 20; // 128 MiB: many slices of the pool's answers

// Shift+F4 on "ok", then Ctrl+End: the page is gathered upwards from the file's end, on the
// pool once the first read has chosen the literal bytes.
void gatherUpFromTheEnd()
{
    type("ok");
    pressWith(VK_SHIFT, VK_F4);
    headlessKeyUp(VK_F4);
    headlessPump();
    headlessKeyDown(VK_CONTROL);
    headlessKeyPress(VK_END);
    headlessKeyUp(VK_CONTROL);
    headlessPump();
    for (int slices = 0; viewer().filter.skip.pool.scan == 0 && slices < 1000; ++slices)
        runFilterSlice();
}

} // namespace

class FilterPoolScenario : public ScenarioTest
{
};

// While the workers walk the rows above the page, the loop waits for their answers a slice at
// a time: a turn ends within 20 ms and a key fed between turns is answered within 20 ms while
// the gathering goes on (the middle ones, as the find's scenario holds them on a shared
// machine). The page then holds the one kept row.
TEST_F(FilterPoolScenario, AKeyIsAnsweredWithin20MsWhileTheUpwardGatheringRuns)
{
    ASSERT_TRUE(startOn(writeOkLog(temp, ManyRows)));
    gatherUpFromTheEnd();
    ASSERT_NE(viewer().filter.skip.pool.scan, 0u) << "the pool takes the gathering";
    const KeyWaits waits = keyWaitsWhile(filterGathering);
    EXPECT_TRUE(waits.keptRunning) << "the keys let the gathering go on";
    ASSERT_EQ(waits.answers.size(), 5u) << "the gathering outlasts the keys";
    EXPECT_LT(share(waits.turns, 0.5), 20.0);
    EXPECT_LT(share(waits.answers, 0.5), 20.0);
    headlessPump();
    EXPECT_EQ(rowText(0), "first");
    EXPECT_EQ(rowText(1), "");
}

// A change while the upward gathering's chunks are in flight, and a check of the page's rows
// once the loop has nothing left to do.
using PageRows = std::vector<std::string>;
struct UpCancelCase {
    const char* name;
    std::function<void(const fs::path& log, const fs::path& other)> act;
    std::function<void(const PageRows& rows)> check;
};

void PrintTo(const UpCancelCase& c, std::ostream* out)
{
    *out << c.name;
}

class FilterUpCancelScenario : public ScenarioTest,
                               public ::testing::WithParamInterface<UpCancelCase>
{
};

TEST_P(FilterUpCancelScenario, EndsTheUpwardGatheringsChunks)
{
    const fs::path other = temp.write("other.log", "other first\nother ok\n");
    const fs::path log = writeOkLog(temp, ManyRows / 8);
    ASSERT_TRUE(startOn(log));
    gatherUpFromTheEnd();
    ASSERT_NE(viewer().filter.skip.pool.scan, 0u) << "the pool takes the gathering";
    ASSERT_TRUE(filterGathering());
    GetParam().act(log, other);
    headlessPump();
    EXPECT_EQ(runMessageLoop(), -1) << "the loop ends once nothing is left to do";
    EXPECT_FALSE(filterGathering());
    PageRows rows;
    for (int32_t row = 0; row < viewer().layout.rowCount; ++row)
        rows.push_back(rowText(row));
    GetParam().check(rows);
}

INSTANTIATE_TEST_SUITE_P(
    EachChange, FilterUpCancelScenario,
    ::testing::Values(
        // "okx": every row is kept, gathered again from the page's first row, the file's start.
        UpCancelCase{"a new text", [](const fs::path&, const fs::path&) { headlessType(L"x"); },
                     [](const PageRows& rows) {
                         EXPECT_EQ(rows[0], "first");
                         EXPECT_EQ(rows[1], "row 00000000 ok");
                     }},
        UpCancelCase{"a drop",
                     [](const fs::path&, const fs::path& other) {
                         const std::wstring path = other.wstring();
                         const wchar_t* paths[] = {path.c_str()};
                         headlessDropFiles(paths, 1);
                     },
                     [](const PageRows& rows) {
                         EXPECT_EQ(std::wstring(viewer().document.documentName), L"other.log");
                         EXPECT_EQ(rows[0], "other first");
                         EXPECT_EQ(rows[1], "");
                     }},
        // The file keeps its first line and one row: no row of the bytes gone shows.
        UpCancelCase{"a truncation",
                     [](const fs::path& log, const fs::path&) { fs::resize_file(log, 6 + 16); },
                     [](const PageRows& rows) {
                         for (const std::string& row : rows)
                             EXPECT_TRUE(row.empty() || row == "first") << row;
                     }}),
    [](const ::testing::TestParamInfo<UpCancelCase>& param) {
        std::string name;
        for (const char c : std::string(param.param.name))
            if (c != ' ')
                name += c;
        return name;
    });
