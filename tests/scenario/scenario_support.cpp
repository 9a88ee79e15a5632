// The scenario fixture: a lock on the shared data folder, a fresh window layer and state,
// and the start-up of the viewer exactly as the program's entry runs it.
#include "scenario/scenario_support.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "app/entry.h"
#include "display/status_bar.h"
#include "document/document_opening.h"
#include "platform/posix/utf8_paths.h"
#include "platform/shared/scan_pool.h"
#include "search/scan_workers.h"
#include "state/page_grid.h"

namespace fs = std::filesystem;

namespace
{

// The workers of every scenario, whatever the machine's cores: the scans take the pool's
// path as on a machine of more than two cores (the program's entry keeps a running pool).
constexpr int32_t ScenarioWorkers = 4;

void removeConfigFile(const fs::path& file)
{
    std::error_code ignored;
    fs::remove(file, ignored);
}

} // namespace

fs::path ScenarioTest::dataFolder()
{
    return fs::read_symlink("/proc/self/exe").parent_path() / "data";
}

fs::path ScenarioTest::configFile()
{
    return dataFolder() / "config.txt";
}

// Scenario processes run side by side under ctest -j: the lock gives each test the data
// folder, and its configuration file, to itself.
void ScenarioTest::SetUp()
{
    fs::create_directories(dataFolder());
    const fs::path lock = dataFolder() / ".scenario-lock";
    lockHandle = ::open(lock.c_str(), O_CREAT | O_RDWR, 0644);
    ASSERT_GE(lockHandle, 0);
    ASSERT_EQ(::flock(lockHandle, LOCK_EX), 0);
    removeConfigFile(configFile());
    headlessStart();
    resetViewerState();
    ASSERT_TRUE(scanWorkerCount() == ScenarioWorkers || startScanWorkers(ScenarioWorkers));
}

void ScenarioTest::TearDown()
{
    closeDocument();
    if (viewer().rowFont != nullptr)
        DeleteObject(viewer().rowFont);
    headlessStart();
    resetViewerState();
    removeConfigFile(configFile());
    if (lockHandle >= 0) {
        ::flock(lockHandle, LOCK_UN);
        ::close(lockHandle);
    }
    lockHandle = -1;
}

bool ScenarioTest::start(const std::wstring& commandLine, int showCommand)
{
    initProcessStartValues();
    if (!startViewer(nullptr, commandLine.c_str(), showCommand))
        return false;
    headlessPump();
    return true;
}

// The path's bytes become wide text as the program's entry converts its argument, so names
// that are not valid in the C locale reach the viewer too.
bool ScenarioTest::startOn(const fs::path& file, int showCommand)
{
    std::wstring wide(file.native().size() + 1, L'\0');
    wide.resize(pathBytesToWide(file.c_str(), wide.data(), wide.size()));
    return start(L"\"" + wide + L"\"", showCommand);
}

bool ScenarioTest::startWithoutFile(int showCommand)
{
    return start(L"", showCommand);
}

std::string ScenarioTest::rowText(int32_t row)
{
    const PageState& page = viewer().page;
    const int32_t stored = page.rowLength[row] - 2;
    return stored > 0 ? std::string(page.rowText[row], static_cast<size_t>(stored)) : std::string();
}

POINT ScenarioTest::cellCenter(int32_t row, int32_t column)
{
    return {column * ColumnWidth + ColumnWidth / 2, RowTop + row * RowHeight + RowHeight / 2};
}

void ScenarioTest::pointAt(int32_t row, int32_t column)
{
    const POINT point = cellCenter(row, column);
    headlessMovePointerToClient(point.x, point.y);
}

int ScenarioTest::pixelsOtherThan(COLORREF color, RECT area)
{
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (headlessPixel(x, y) != color)
                ++count;
    return count;
}

RECT ScenarioTest::rowBand(int32_t row)
{
    RECT client{};
    GetClientRect(headlessMainWindow(), &client);
    const int top = RowTop + row * RowHeight;
    return {0, top, client.right, top + RowHeight};
}

// Lines of 200 bytes, "row NNNN" then letters, so every page is wider than the window.
bool cellHas(int row, int column, COLORREF color)
{
    for (int y = rowTop(row); y < rowTop(row) + 18; ++y)
        for (int x = cellLeft(column); x < cellLeft(column) + 10; ++x)
            if (headlessPixel(x, y) == color)
                return true;
    return false;
}

COLORREF rowBackground(int row, int blankColumn)
{
    return headlessPixel(cellLeft(blankColumn) + 5, rowTop(row) + 9);
}

bool statusInk(int left, int right)
{
    for (int y = 0; y < 18; ++y)
        for (int x = left; x < right; ++x)
            if (headlessPixel(x, StatusTop + y) != gradientColor(y))
                return true;
    return false;
}

int markPixels()
{
    int count = 0;
    for (int y = StatusTop; y < StatusTop + 18; ++y)
        for (int x = 184; x < 304; ++x)
            count += headlessPixel(x, y) == White ? 1 : 0;
    return count;
}

void press(int virtualKey, int times)
{
    for (int i = 0; i < times; ++i) {
        headlessKeyPress(virtualKey);
        headlessPump();
    }
}

void pressWith(int modifier, int virtualKey)
{
    headlessKeyDown(modifier);
    headlessKeyPress(virtualKey);
    headlessKeyUp(modifier);
    headlessPump();
}

void type(const char* letters)
{
    for (const char* p = letters; *p != '\0'; ++p) {
        headlessKeyDown(*p - 'a' + 'A');
        const wchar_t character[] = {static_cast<wchar_t>(*p), L'\0'};
        headlessType(character);
        headlessKeyUp(*p - 'a' + 'A');
    }
    headlessPump();
}

long long readCallsSoFar()
{
    std::ifstream io("/proc/self/io");
    std::string name;
    long long value = 0;
    while (io >> name >> value)
        if (name == "syscr:")
            return value;
    return -1;
}

std::filesystem::path writeHoledLog(const TempFolder& temp, const char* name, const char* head,
                                    uintmax_t size, const char* tail)
{
    const std::filesystem::path file = temp.path() / name;
    {
        std::ofstream out(file, std::ios::binary);
        out << head;
    }
    std::filesystem::resize_file(file, size - std::char_traits<char>::length(tail));
    std::ofstream out(file, std::ios::binary | std::ios::app);
    out << tail;
    return file;
}

std::string wideLines(int count)
{
    std::string text;
    for (int line = 0; line < count; ++line) {
        char head[16];
        std::snprintf(head, sizeof head, "row %04d ", line);
        std::string row = head;
        row.resize(200, static_cast<char>('a' + line % 26));
        text += row + "\n";
    }
    return text;
}
