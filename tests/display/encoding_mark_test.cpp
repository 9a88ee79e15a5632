// The status line's mark of the encoding in force: which encodings it names, the choice of
// F8, its column and its cut.
#include <cstring>
#include <string>

#include "display/status_bar.h"
#include "display/status_marks.h"
#include "state/viewer_state.h"
#include "support/fixture.h"

namespace
{

using EncodingStatusMark = ViewerTest;

std::string statusHead(int32_t length)
{
    char line[StatusLineLength + 1];
    statusLine(100, 100, line);
    return std::string(line, static_cast<size_t>(length));
}

TEST(EncodingMark, NamesUtf16TextUtf8AndEveryChoiceButNotPlainAsciiOrWindows1252)
{
    struct Case {
        TextEncoding encoding;
        bool chosen;
        bool sampleAscii;
        const char* mark;
    };
    const Case cases[] = {
        {TextEncoding::Utf8, false, false, "UTF-8"},
        {TextEncoding::Utf8, false, true, ""},
        {TextEncoding::Windows1252, false, false, ""},
        {TextEncoding::Utf16Le, false, true, "UTF-16LE"},
        {TextEncoding::Utf16Be, false, false, "UTF-16BE"},
        {TextEncoding::Utf8, true, true, "UTF-8 chosen"},
        {TextEncoding::Windows1252, true, false, "1252 chosen"},
        {TextEncoding::Utf16Be, true, false, "UTF-16BE chosen"},
    };
    for (const Case& c : cases) {
        char text[EncodingMarkCapacity] = {};
        encodingMarkText(c.encoding, c.chosen, c.sampleAscii, text, sizeof text);
        EXPECT_STREQ(text, c.mark);
    }
}

TEST_F(EncodingStatusMark, StandsAtTheMarkColumnWhileItNamesTheEncoding)
{
    EXPECT_EQ(statusHead(30), " 100% 100%                    ");
    viewer().document.encoding = TextEncoding::Utf8;
    EXPECT_EQ(statusHead(30), " 100% 100%        UTF-8       ");
    viewer().document.sizeUnknown = true;
    viewer().document.unknownSizeHundredths = 100;
    EXPECT_EQ(statusHead(30), " 100% 100% (100%) UTF-8       ");
    viewer().document.encoding = TextEncoding::Utf16Le;
    viewer().document.encodingChosen = true;
    EXPECT_EQ(statusHead(40), " 100% 100% (100%) UTF-16LE chosen       ");
}

TEST_F(EncodingStatusMark, IsCutAtTheLastVisibleColumn)
{
    viewer().document.encoding = TextEncoding::Utf8;
    viewer().layout.columnCount = 20;
    EXPECT_EQ(statusHead(30), " 100% 100%        UT          ");
}

} // namespace
