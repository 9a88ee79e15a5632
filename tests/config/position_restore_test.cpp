// The restore of the stored page position: the decision, and the round trip through
// the configuration file.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "config/config_reading.h"
#include "config/config_saving.h"
#include "config/fingerprint.h"
#include "config/position_restore.h"
#include "document/program_paths.h"
#include "state/text.h"
#include "support/fixture.h"

namespace
{

const FingerprintSamples Stored = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
const char* const StoredLine = "1 2 3 4 5 6 7 8 9 10 \r";

bool restores(const StoredDocument& document, const char* line, const FingerprintSamples& now)
{
    return storedDocumentMatches(document) && fingerprintMatches(line, now);
}

} // namespace

using PositionRestore = ViewerTest;

TEST_F(PositionRestore, Decision)
{
    struct Case {
        const char* name;
        const char* currentPath;
        FileOffset currentSize;
        const char* storedPath;
        FileOffset storedSize;
        const char* line;
        FingerprintSamples now;
        bool restores;
    };
    const char* path = "C:\\logs\\app.log";
    const char* line9 = "C:\\logs\\app.log\r";
    const Case cases[] = {
        {"same file unchanged", path, 1500, line9, 1500, StoredLine, Stored, true},
        {"same file grown", path, 2000, line9, 1500, StoredLine, Stored, true},
        {"same file truncated", path, 1499, line9, 1500, StoredLine, Stored, false},
        {"copied to another folder", "D:\\backup\\app.log", 1500, line9, 1500, StoredLine, Stored,
         true},
        {"copied and grown", "D:\\backup\\app.log", 2000, line9, 1500, StoredLine, Stored, false},
        {"folder in another letter case", "C:\\LOGS\\app.log", 1500, line9, 1500, StoredLine,
         Stored, true},
        {"folder in another letter case, grown", "C:\\LOGS\\app.log", 2000, line9, 1500, StoredLine,
         Stored, false},
        {"file name in another letter case", "C:\\logs\\APP.log", 1500, line9, 1500, StoredLine,
         Stored, false},
        {"stored path continues after the current one", path, 1500, "C:\\logs\\app.log.1\r", 1500,
         StoredLine, Stored, true},
        {"stored path shorter than the current one", path, 1500, "C:\\logs\\app\r", 1500,
         StoredLine, Stored, false},
        {"forward slashes, other folder", "/srv/app.log", 1500, "/home/u/app.log\r", 1500,
         StoredLine, Stored, true},
        {"another file", "C:\\logs\\other.log", 1500, line9, 1500, StoredLine, Stored, false},
        {"a sampled byte changed",
         path,
         1500,
         line9,
         1500,
         StoredLine,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 11},
         false},
        {"a sample at the old end, file unchanged",
         path,
         1500,
         line9,
         1500,
         "1 2 -1 -1 -1 6 7 8 9 10 \r",
         {1, 2, -1, -1, -1, 6, 7, 8, 9, 10},
         true},
        {"a sample at the old end, file grown",
         path,
         1600,
         line9,
         1500,
         "1 2 -1 -1 -1 6 7 8 9 10 \r",
         {1, 2, 48, 48, 48, 6, 7, 8, 9, 10},
         false},
        {"placeholder against zero bytes",
         path,
         1500,
         line9,
         1500,
         "                                       \r",
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         true},
        {"placeholder against other bytes",
         path,
         1500,
         line9,
         1500,
         "                                       \r",
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 65},
         false},
        {"nine tokens",
         path,
         1500,
         line9,
         1500,
         "1 2 3 4 5 6 7 8 9 \r",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 0},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoredDocument document{c.currentPath, static_cast<int32_t>(std::strlen(c.currentPath)),
                                c.currentSize, c.storedPath, c.storedSize};
        EXPECT_EQ(restores(document, c.line, c.now), c.restores);
    }
}

// With no ANSI path at start the full-path test compares nothing and passes.
TEST_F(PositionRestore, EmptyCurrentPathPassesThePathTest)
{
    StoredDocument document{"", 0, 1500, "C:\\logs\\app.log\r", 1500};
    EXPECT_TRUE(storedDocumentMatches(document));
    document.storedSize = 1501;
    EXPECT_FALSE(storedDocumentMatches(document));
}

TEST_F(PositionRestore, FingerprintMatch)
{
    struct Case {
        const char* line;
        FingerprintSamples now;
        bool matches;
    };
    const Case cases[] = {
        {"1 2 3 4 5 6 7 8 9 10 \r", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, true},
        {"1 2 3 4 5 6 7 8 9 10 \r", {1, 2, 3, 4, 5, 6, 7, 8, 9, 11}, false},
        {"-1 -1 -1 -1 -1 48 48 48 48 48 \r", {-1, -1, -1, -1, -1, 48, 48, 48, 48, 48}, true},
        {"-1 -1 -1 -1 -1 -1 -1 -1 -1 -1 \r", {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, false},
        {"1 2 3 4 5 6 7 8 9 \r", {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(fingerprintMatches(c.line, c.now), c.matches);
    }
}

TEST_F(PositionRestore, ExpectedValues)
{
    struct Case {
        const char* line;
        bool complete;
        FingerprintSamples values;
    };
    const Case cases[] = {
        {"1 2 3 4 5 6 7 8 9 10 ", true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"255 -1 0 0 0 9 9 9 9 9 \r", true, {255, -1, 0, 0, 0, 9, 9, 9, 9, 9}},
        {"1234 -123 2 3 4 5 6 7 8 9 ", true, {123, -12, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"1  3 4 5 6 7 8 9 10 ", true, {1, 0, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"1 2 3 4 5 6 7 8 9 10 11 12 ", true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"1 2 3 4 5 6 7 8 9 10\r", false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        FingerprintSamples values{};
        EXPECT_EQ(expectedSamples(c.line, values), c.complete);
        EXPECT_EQ(values, c.values);
    }
}

namespace
{

// A log saved at some page, then opened again at the next start.
class SavedPosition : public ViewerTest
{
  protected:
    void SetUp() override
    {
        ViewerTest::SetUp();
        std::string bytes(5000, '.');
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>('0' + i % 10);
        log = temp.write("app.log", bytes);
        config = temp.path() / "config.txt";
        ViewerState& s = viewer();
        copyWide(s.document.configPath, PathCapacity, config.wstring().c_str());
        showFile(log);
        s.page.pageStart = 3000;
        s.layout.columnOffset = 5;
        s.layout.maximized = 1;
        saveConfig();
        resetViewerState();
    }

    // The first start: configuration read, the file opened and measured, the restore.
    // A flag raised after the reading stands for an opening that is not the first start.
    void start(bool* raisedFlag = nullptr)
    {
        ViewerState& s = viewer();
        copyWide(s.document.configPath, PathCapacity, config.wstring().c_str());
        readConfig();
        if (raisedFlag != nullptr)
            *raisedFlag = true;
        showFile(log);
        s.document.documentPathAnsiLength =
            makeAnsiPath(s.document.documentPathAnsi, PathCapacity, s.document.documentPath);
        restorePosition();
    }

    // Replaces the first occurrence of a text in the saved configuration file.
    void editConfig(const std::string& from, const std::string& to)
    {
        std::string text = TempFolder::read(config);
        size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, from.size(), to);
        temp.write("config.txt", text);
    }

    std::filesystem::path log;
    std::filesystem::path config;
};

} // namespace

TEST_F(SavedPosition, GrownLogComesBackAtItsPage)
{
    std::ofstream(log, std::ios::binary | std::ios::app) << "appended line\r\n";
    start();
    EXPECT_EQ(viewer().page.pageStart, 3000u);
    EXPECT_EQ(viewer().layout.columnOffset, 5);
}

TEST_F(SavedPosition, RewrittenLogStartsAtTheTop)
{
    std::string bytes = TempFolder::read(log);
    bytes[3001] = 'x';
    temp.write("app.log", bytes);
    start();
    EXPECT_EQ(viewer().page.pageStart, 0u);
    EXPECT_EQ(viewer().layout.columnOffset, 0);
}

TEST_F(SavedPosition, NotAfterADropOrDuringAnOpeningThatIsNotTheFirst)
{
    struct Case {
        const char* name;
        bool* flag;
    };
    ViewerState& s = viewer();
    const Case cases[] = {
        {"configuration done", &s.document.configDone},
        {"F1 switch", &s.help.helpSwitching},
        {"drop", &s.document.dropOpening},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetViewerState();
        start(c.flag);
        EXPECT_EQ(s.page.pageStart, 0u);
        EXPECT_EQ(s.layout.columnOffset, 0);
    }
}

TEST_F(SavedPosition, NotWithoutAnOpenFile)
{
    ViewerState& s = viewer();
    copyWide(s.document.configPath, PathCapacity, config.wstring().c_str());
    readConfig();
    restorePosition();
    EXPECT_EQ(s.page.pageStart, 0u);
}

// Line 6 is left truly empty (a CR alone would read as page 0), and the fingerprint is
// made to fit page 0, so only the empty line holds the position back.
TEST_F(SavedPosition, NotWithAnEmptyPageLine)
{
    editConfig("\r\n3000\r\n", "\r\n\n");
    editConfig("56 57 48 49 50 48 48 48 48 48 ", "48 49 50 50 50 48 48 48 48 48 ");
    start();
    EXPECT_EQ(viewer().page.pageStart, 0u);
    EXPECT_EQ(viewer().layout.columnOffset, 0);
}

// A hand-edited negative column comes back as column 0.
TEST_F(SavedPosition, NegativeColumnIsZero)
{
    editConfig("\r\n5\r\n", "\r\n-9\r\n");
    start();
    EXPECT_EQ(viewer().page.pageStart, 3000u);
    EXPECT_EQ(viewer().layout.columnOffset, 0);
}

// A stored page start at or past the end of an unchanged file opens at the top, although its
// samples match: at the end a page is blank and no move leaves it.
TEST_F(SavedPosition, NotAtOrPastTheEndOfTheFile)
{
    const std::pair<const char*, const char*> cases[] = {
        {"5000", "56 57 -1 -1 -1 48 48 48 48 48 "},
        {"5001", "57 -1 -1 -1 -1 48 48 48 48 48 "},
        {"9000", "-1 -1 -1 -1 -1 48 48 48 48 48 "},
    };
    const std::string saved = TempFolder::read(config);
    for (const auto& [page, fingerprint] : cases) {
        SCOPED_TRACE(page);
        resetViewerState();
        temp.write("config.txt", saved);
        editConfig("\r\n3000\r\n", std::string("\r\n") + page + "\r\n");
        editConfig("56 57 48 49 50 48 48 48 48 48 ", fingerprint);
        start();
        EXPECT_EQ(viewer().page.pageStart, 0u);
    }
}
