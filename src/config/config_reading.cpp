// Reading at start: the first 4096 bytes of the configuration file, split into eleven
// lines at LF (a line keeps the CR of a CR LF end) and the saved settings after them, and the
// values applied before the window is created. Lines 6 to 10 are kept for the position restore.
#include "config/config_reading.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>

#include "config/saved_settings.h"
#include "state/utf8_decoding.h"
#include "state/viewer_state.h"

namespace
{

constexpr int32_t MinLineLimit = 32;
constexpr int32_t MaxLineLimit = 8192;
constexpr int32_t ScreenMargin = 50; // a stored position must lie this far inside the screen

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Skips white space and the sign; tells whether the number is negative.
const char* digitsOf(const char* text, bool& negative)
{
    while (isBlank(*text))
        ++text;
    negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    return text;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool lineEmpty(int line)
{
    return viewer().config.lineLengths[line] == 0;
}

int32_t lineNumber(int line)
{
    return leadingNumber(viewer().config.lines[line]);
}

// Whether an LF ends the search text's line: saved settings follow, and a CR before that LF
// (text mode on Windows) belongs to the line's end, not to the text.
bool searchLineEnded()
{
    const ConfigRecord& config = viewer().config;
    int lines = 0;
    for (size_t i = 0; i < config.rawLength; ++i)
        lines += config.raw[i] == '\n' ? 1 : 0;
    return lines >= ConfigLines;
}

// The stored search text (UTF-8) comes back whole, up to the characters the text holds;
// an invalid sequence ends it, so the text stays valid UTF-8.
void applySearchText()
{
    ViewerState& s = viewer();
    std::memset(s.search.searchText, 0, sizeof s.search.searchText);
    const auto* line = reinterpret_cast<const unsigned char*>(s.config.lines[SearchLine]);
    int32_t length = s.config.lineLengths[SearchLine];
    if (length > 0 && line[length - 1] == '\r' && searchLineEnded())
        --length;
    int32_t taken = 0;
    for (int32_t characters = 0; taken < length && characters < SearchLimit; ++characters) {
        const DecodedCharacter c = decodeUtf8(line + taken, length - taken);
        if (!c.valid || taken + c.bytes > SearchCapacity - 1)
            break;
        taken += c.bytes;
    }
    std::memcpy(s.search.searchText, line, static_cast<size_t>(taken));
}

void applyLineLimit()
{
    LayoutState& layout = viewer().layout;
    if (!lineEmpty(LineLimitLine))
        layout.lineLimit = lineNumber(LineLimitLine);
    if (layout.lineLimit < MinLineLimit || layout.lineLimit > MaxLineLimit)
        layout.lineLimit = DefaultLineLimit;
}

// Both coordinates must lie inside the screen, or the window stays centred.
void applyWindowPosition()
{
    LayoutState& layout = viewer().layout;
    int32_t x = lineEmpty(LeftLine) ? 0 : lineNumber(LeftLine);
    int32_t y = lineEmpty(TopLine) ? 0 : lineNumber(TopLine);
    if (x > 0 && x < layout.screenWidth - ScreenMargin && y > 0 &&
        y < layout.screenHeight - ScreenMargin) {
        layout.initialLeft = x;
        layout.initialTop = y;
    }
    layout.windowLeft = layout.initialLeft;
    layout.windowTop = layout.initialTop;
}

// An empty line 4 keeps the start value -1, which counts as a shown cursor row.
void applyCursorRow()
{
    LayoutState& layout = viewer().layout;
    int32_t shown = lineEmpty(CursorLine) ? layout.cursorRow : lineNumber(CursorLine);
    layout.cursorRow = shown != 0 ? layout.rowCount / 2 : -1;
}

void applyMaximized()
{
    LayoutState& layout = viewer().layout;
    int32_t value = lineEmpty(MaximizedLine) ? layout.maximized : lineNumber(MaximizedLine);
    layout.maximized = value != 0 ? 1 : 0;
}

// Only a file with a size is a configuration file: a pipe or a terminal in its place (one
// that the size query fails on) is one that cannot be opened.
bool measurable(FILE* file)
{
    const bool sized = _fseeki64(file, 0, SEEK_END) == 0 && _ftelli64(file) >= 0;
    return sized && _fseeki64(file, 0, SEEK_SET) == 0;
}

} // namespace

int32_t leadingNumber(const char* text)
{
    bool negative = false;
    const char* p = digitsOf(text, negative);
    constexpr int64_t Bound = static_cast<int64_t>(INT32_MAX) + 1;
    int64_t value = 0;
    for (; isDigit(*p); ++p)
        value = std::min<int64_t>(value * 10 + (*p - '0'), Bound);
    if (negative)
        return static_cast<int32_t>(-value);
    return static_cast<int32_t>(std::min<int64_t>(value, INT32_MAX));
}

uint64_t leadingOffset(const char* text)
{
    bool negative = false;
    const char* p = digitsOf(text, negative);
    uint64_t value = 0;
    for (; isDigit(*p); ++p) {
        auto digit = static_cast<uint64_t>(*p - '0');
        value = value > (UINT64_MAX - digit) / 10 ? UINT64_MAX : value * 10 + digit;
    }
    return negative ? 0 - value : value;
}

void splitConfig()
{
    ConfigRecord& config = viewer().config;
    std::memset(config.lines, 0, sizeof config.lines);
    std::memset(config.lineLengths, 0, sizeof config.lineLengths);
    int line = 0;
    // The first ten lines come from the first ConfigBytes bytes, as an older reader takes
    // them; the search text's line may run on past them by a whole search text, and the saved
    // settings after it may reach further.
    const size_t limit = size_t{ConfigBytes} + size_t{SearchCapacity};
    for (size_t i = 0; i < config.rawLength && i < limit && line < ConfigLines; ++i) {
        const char byte = config.raw[i];
        if (line < SearchLine && i >= static_cast<size_t>(ConfigBytes))
            break;
        if (byte == '\0')
            continue;
        if (byte == '\n') {
            ++line;
            continue;
        }
        int32_t& length = config.lineLengths[line];
        if (length < ConfigBytes - 1)
            config.lines[line][length++] = byte;
    }
}

void readConfig()
{
    ViewerState& s = viewer();
    if (s.document.configDone)
        return;
    FILE* in = nullptr;
    if (_wfopen_s(&in, s.document.configPath, L"rb") != 0 || in == nullptr)
        return;
    if (!measurable(in)) {
        fclose(in);
        return;
    }
    std::memset(s.config.raw, 0, sizeof s.config.raw);
    s.config.rawLength = fread_s(s.config.raw, sizeof s.config.raw, 1, sizeof s.config.raw, in);
    fclose(in);
    splitConfig();
    applySearchText();
    applyLineLimit();
    applyWindowPosition();
    applyCursorRow();
    applyMaximized();
    applySettings(savedSettings(), s.config.raw, s.config.rawLength);
}
