// The configuration text built from the state.
#include <cstring>
#include <string>

#include "config/config_text.h"
#include "support/fixture.h"

namespace
{

// Checks the text that configText builds from the viewer state and a fingerprint handed in by the
// caller. Each test fills the state with setPlainRun, changes what it is about and compares the
// whole text, so a line that moves or vanishes is caught as well as a wrong value. Lines end with
// a bare LF here, whereas the saved file has CR LF. The text and its terminator must fit in
// ConfigBytes; the path is the one line given up when they do not.
const char* const Fingerprint = "48 49 50 51 52 10 10 10 10 10 ";

std::string textOfState(const char* fingerprint = Fingerprint)
{
    char text[ConfigBytes] = {};
    size_t length = configText(text, sizeof text, fingerprint);
    // The returned length leaves out the terminator, and its match with strlen shows that no zero
    // byte sits inside the text.
    EXPECT_EQ(length, std::strlen(text));
    return text;
}

// A state as a plain run leaves it: normal window, a cursor row, a search text.
void setPlainRun()
{
    // The numbers differ from line to line, so two swapped lines would be noticed. The file size
    // is above 4294967295, so cutting it to 32 bits would show. Cursor row 16 is written as the
    // flag 1, not as 16.
    ViewerState& s = viewer();
    s.layout.lineLimit = 4096;
    s.layout.windowLeft = 510;
    s.layout.windowTop = 218;
    s.layout.cursorRow = 16;
    s.layout.maximized = 0;
    s.page.pageStart = 123456;
    s.layout.columnOffset = 7;
    s.document.fileSize = 9876543210ull;
    std::strcpy(s.document.documentPathAnsi, "C:\\logs\\app.log");
    std::strcpy(s.search.searchText, "error 42");
}

} // namespace

using ConfigText = ViewerTest;

TEST_F(ConfigText, EveryLineInItsPlace)
{
    struct Case {
        const char* name;
        void (*change)();
        std::string text;
    };
    const Case cases[] = {
        {"plain", [] {},
         "4096\n510\n218\n1\n0\n123456\n7\n9876543210\nC:\\logs\\app.log\n" +
             std::string(Fingerprint) + "\nerror 42"},
        {"maximized, no cursor row, negative position",
         [] {
             // The position is still taken from windowLeft while maximized, and a negative one
             // keeps its sign: -4 is a valid place for a window partly off the screen.
             viewer().layout.maximized = 1;
             viewer().layout.cursorRow = -1;
             viewer().layout.windowLeft = -4;
         },
         "4096\n-4\n218\n0\n1\n123456\n7\n9876543210\nC:\\logs\\app.log\n" +
             std::string(Fingerprint) + "\nerror 42"},
        {"cursor on row 0", [] { viewer().layout.cursorRow = 0; },
         "4096\n510\n218\n1\n0\n123456\n7\n9876543210\nC:\\logs\\app.log\n" +
             std::string(Fingerprint) + "\nerror 42"},
        {"empty search text", [] { viewer().search.searchText[0] = '\0'; },
         "4096\n510\n218\n1\n0\n123456\n7\n9876543210\nC:\\logs\\app.log\n" +
             std::string(Fingerprint) + "\n"},
        {"failed size query",
         [] {
             // An unknown size is written as a plain 0 and the line is kept, because leaving it
             // out would shift the path and everything after it.
             viewer().document.sizeUnknown = true;
             viewer().document.fileSize = 0;
             viewer().page.pageStart = 0;
         },
         "4096\n510\n218\n1\n0\n0\n7\n0\nC:\\logs\\app.log\n" + std::string(Fingerprint) +
             "\nerror 42"},
        {"15-character search text",
         [] { std::strcpy(viewer().search.searchText, "abcdefghijklmno"); },
         "4096\n510\n218\n1\n0\n123456\n7\n9876543210\nC:\\logs\\app.log\n" +
             std::string(Fingerprint) + "\nabcdefghijklmno"},
        {"a search text beyond ASCII is UTF-8",
         [] { std::strcpy(viewer().search.searchText, "Z\xC3\xBCrich \xE2\x82\xAC"); },
         "4096\n510\n218\n1\n0\n123456\n7\n9876543210\nC:\\logs\\app.log\n" +
             std::string(Fingerprint) + "\nZ\xC3\xBCrich \xE2\x82\xAC"},
        {"a search text of 40 characters",
         [] {
             std::strcpy(viewer().search.searchText, "0123456789abcdefghij0123456789abcdefghij");
         },
         "4096\n510\n218\n1\n0\n123456\n7\n9876543210\nC:\\logs\\app.log\n" +
             std::string(Fingerprint) + "\n0123456789abcdefghij0123456789abcdefghij"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetViewerState();
        // The plain state is set after the reset and before the change, so each case differs from
        // it only by its own lambda.
        setPlainRun();
        c.change();
        EXPECT_EQ(textOfState(), c.text);
    }
}

TEST_F(ConfigText, ANSIBytesOfThePathAreWrittenAsTheyAre)
{
    setPlainRun();
    // Neither byte is valid UTF-8 in this place, so any conversion on the way would alter the path
    // and the search below would fail.
    std::strcpy(viewer().document.documentPathAnsi, "C:\\caf\xe9\\\x80.log");
    EXPECT_NE(textOfState().find("\nC:\\caf\xe9\\\x80.log\n"), std::string::npos);
}

// A path that brings the text to 1023 bytes fits; one byte more and the path line is
// left empty while every other line keeps its value.
TEST_F(ConfigText, TextThatDoesNotFitIsWrittenWithoutThePath)
{
    setPlainRun();
    std::string rest =
        "4096\n510\n218\n1\n0\n123456\n7\n9876543210\n\n" + std::string(Fingerprint) + "\nerror 42";
    // The other lines take 77 bytes, which leaves 1023 - 77 = 946 for the path.
    size_t fitting = ConfigBytes - 1 - rest.size();

    std::string path(fitting, 'p');
    std::strcpy(viewer().document.documentPathAnsi, path.c_str());
    std::string fits = textOfState();
    EXPECT_EQ(fits.size(), static_cast<size_t>(ConfigBytes - 1));
    EXPECT_NE(fits.find("\n" + path + "\n"), std::string::npos);

    // At 947 bytes the text would be 1024 long with no room for the terminator. The path is
    // dropped whole, not shortened, since a cut path would name another file.
    path.push_back('p');
    std::strcpy(viewer().document.documentPathAnsi, path.c_str());
    EXPECT_EQ(textOfState(), rest);
}

// A file name may hold LF or CR where the file system allows it: written, it would split line
// 9 and shift the lines after it, so the path line is left empty instead.
TEST_F(ConfigText, APathWithALineEndGivesAnEmptyPathLine)
{
    for (const char* path : {"/logs/app\nlog", "/logs/app\rlog", "\n"}) {
        SCOPED_TRACE(path);
        setPlainRun();
        std::strcpy(viewer().document.documentPathAnsi, path);
        EXPECT_EQ(textOfState(), "4096\n510\n218\n1\n0\n123456\n7\n9876543210\n\n" +
                                     std::string(Fingerprint) + "\nerror 42");
    }
}

TEST_F(ConfigText, LongestPathGivesAnEmptyPathLine)
{
    setPlainRun();
    std::memset(viewer().document.documentPathAnsi, 'q', PathCapacity - 1);
    // memset writes no terminator, so it is set here; the path then fills its buffer completely.
    viewer().document.documentPathAnsi[PathCapacity - 1] = '\0';
    std::string text = textOfState();
    EXPECT_EQ(text, "4096\n510\n218\n1\n0\n123456\n7\n9876543210\n\n" + std::string(Fingerprint) +
                        "\nerror 42");
}
