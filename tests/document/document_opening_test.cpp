// Opening and measuring the shown file, reopening and the size of a failed query.
#include <cstring>
#include <filesystem>
#include <string>

#include "document/document_opening.h"
#include "state/text.h"
#include "support/fixture.h"

namespace
{

} // namespace

using DocumentOpening = ViewerTest;

// Covers how a file is opened, how its size is measured and what a reopening resets. sizeReading
// turns an end position into a size or a failed-query note, openOnly stores the file and size in
// viewer().document, and reopenDocument opens documentPath again and also clears page rows. Most
// tests plant old values in the shared state first, so a value left untouched can be told from one
// that was set.
TEST_F(DocumentOpening, SizeFromTheEndPosition)
{
    struct Case {
        long long position;
        FileOffset size;
        bool unknown;
        uint64_t hundredths;
    };
    // Sizes above 32 bits must come through whole. A position of -1 is the failed query: size 0,
    // the unknown flag and 100 for the note.
    const Case cases[] = {
        {0, 0, false, 0},
        {100, 100, false, 0},
        {0x100000005ll, 0x100000005ull, false, 0},
        {0x7FFFFFFFFFFFFFFFll, 0x7FFFFFFFFFFFFFFFull, false, 0},
        {-1, 0, true, 100}, // no size: an empty page with the note, never offsets past the file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        SizeReading reading = sizeReading(c.position);
        EXPECT_EQ(reading.fileSize, c.size);
        EXPECT_EQ(reading.sizeUnknown, c.unknown);
        EXPECT_EQ(reading.unknownSizeHundredths, c.hundredths);
    }
}

TEST_F(DocumentOpening, MeasuresTheFile)
{
    // A flag left by an earlier file has to be cleared by a successful measurement.
    viewer().document.sizeUnknown = true;
    openOnly(temp.write("a.log", "one\r\ntwo\n"));
    const DocumentState& document = viewer().document;
    ASSERT_NE(document.file, nullptr);
    // Both line breaks count as stored: 3 + 2 + 3 + 1 bytes.
    EXPECT_EQ(document.fileSize, 9u);
    EXPECT_FALSE(document.sizeUnknown);
}

TEST_F(DocumentOpening, MeasuresPast4GiB)
{
    std::filesystem::path file = temp.write("sparse.log", "x");
    // Extends the file without writing its content. A size cut to 32 bits would read as 16.
    std::filesystem::resize_file(file, 0x100000010ull);
    openOnly(file);
    ASSERT_NE(viewer().document.file, nullptr);
    EXPECT_EQ(viewer().document.fileSize, 0x100000010ull);
}

TEST_F(DocumentOpening, EmptyFileOpens)
{
    // A stale size, so that the 0 below proves the empty file was measured.
    viewer().document.fileSize = 55;
    openOnly(temp.write("empty.log", ""));
    EXPECT_NE(viewer().document.file, nullptr);
    EXPECT_EQ(viewer().document.fileSize, 0u);
}

// A missing file and a folder cannot be opened alike.
TEST_F(DocumentOpening, UnopenableFileLeavesNoFileAndKeepsTheSize)
{
    std::filesystem::create_directory(temp.path() / "folder.log");
    for (const char* name : {"missing.log", "folder.log"}) {
        SCOPED_TRACE(name);
        // Opened again in each turn, so there is an open file to lose and a size of 10 to keep.
        openOnly(temp.write("a.log", "0123456789"));
        openOnly(temp.path() / name);
        EXPECT_EQ(viewer().document.file, nullptr);
        EXPECT_EQ(viewer().document.fileSize, 10u);
    }
}

TEST_F(DocumentOpening, ReopeningClearsTheShownRowsInTheNormalWindow)
{
    ViewerState& s = viewer();
    copyWide(s.document.documentPath, PathCapacity, temp.write("a.log", "abc").wstring().c_str());
    std::memset(s.page.rowText[0], 'r', RowBytes);
    std::memset(s.page.rowText[31], 'r', RowBytes);
    std::memset(s.page.rowText[32], 'r', RowBytes);
    s.page.loadMode = LoadMode::Current;
    s.help.helpSwitching = true;
    reopenDocument();
    EXPECT_EQ(s.page.rowText[0][0], '\0');
    // The last byte of row 31 shows that rows are cleared over their full RowBytes, not just ended
    // at the first byte.
    EXPECT_EQ(s.page.rowText[31][RowBytes - 1], '\0');
    // Row 32 lies just past the 32 rows of the normal window and is left alone.
    EXPECT_EQ(s.page.rowText[32][0], 'r');
    EXPECT_EQ(s.page.loadMode, LoadMode::Reload);
}

// A maximised page of a longer file must not lend its rows to a shorter one.
TEST_F(DocumentOpening, ReopeningClearsTheRowsWhileMaximizedToo)
{
    ViewerState& s = viewer();
    copyWide(s.document.documentPath, PathCapacity, temp.write("a.log", "abc").wstring().c_str());
    s.layout.maximized = 1;
    // With 52 rows the cleared range is 0 to 51, so row 40 must be emptied and row 52 must keep
    // its bytes.
    s.layout.rowCount = 52;
    std::memset(s.page.rowText[40], 'r', RowBytes);
    std::memset(s.page.rowText[52], 'r', RowBytes);
    s.help.helpSwitching = true;
    reopenDocument();
    EXPECT_EQ(s.page.rowText[40][0], '\0');
    EXPECT_EQ(s.page.rowText[52][0], 'r');
    EXPECT_EQ(s.page.loadMode, LoadMode::Reload);
}
