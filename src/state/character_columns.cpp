// The tables of the column rule: wide and fullwidth characters, combining marks and the
// invisible format controls, each a sorted list of inclusive ranges searched by halving;
// and the tab, which the column it stands at decides.
#include "state/character_columns.h"

namespace
{

// Both ends belong to the range, so a single character is written with first equal to last.
struct CodeRange {
    char32_t first;
    char32_t last;
};

// Entries must stay in rising order and must not overlap, or the halving search can miss a code.
// The gaps at 0x302A to 0x302D and 0x3099 to 0x309A leave room for marks, which characterKind
// would otherwise report as wide because it asks this table first.
constexpr CodeRange WideRanges[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x23E9, 0x23EC},
    {0x23F0, 0x23F0},   {0x23F3, 0x23F3},   {0x25FD, 0x25FE},   {0x2614, 0x2615},
    {0x2648, 0x2653},   {0x267F, 0x267F},   {0x2693, 0x2693},   {0x26A1, 0x26A1},
    {0x26AA, 0x26AB},   {0x26BD, 0x26BE},   {0x26C4, 0x26C5},   {0x26CE, 0x26CE},
    {0x26D4, 0x26D4},   {0x26EA, 0x26EA},   {0x26F2, 0x26F3},   {0x26F5, 0x26F5},
    {0x26FA, 0x26FA},   {0x26FD, 0x26FD},   {0x2705, 0x2705},   {0x270A, 0x270B},
    {0x2728, 0x2728},   {0x274C, 0x274C},   {0x274E, 0x274E},   {0x2753, 0x2755},
    {0x2757, 0x2757},   {0x2795, 0x2797},   {0x27B0, 0x27B0},   {0x27BF, 0x27BF},
    {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},   {0x2B55, 0x2B55},   {0x2E80, 0x3029},
    {0x302E, 0x303E},   {0x3041, 0x3098},   {0x309B, 0x33FF},   {0x3400, 0x4DBF},
    {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xA960, 0xA97F},   {0xAC00, 0xD7A3},
    {0xF900, 0xFAFF},   {0xFE10, 0xFE19},   {0xFE30, 0xFE6F},   {0xFF00, 0xFF60},
    {0xFFE0, 0xFFE6},   {0x16FE0, 0x16FE4}, {0x17000, 0x18AFF}, {0x1B000, 0x1B2FF},
    {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF}, {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A},
    {0x1F200, 0x1F2FF}, {0x1F300, 0x1F64F}, {0x1F680, 0x1F6FF}, {0x1F7E0, 0x1F7EB},
    {0x1F90C, 0x1F9FF}, {0x1FA70, 0x1FAFF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

constexpr CodeRange MarkRanges[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489},   {0x0591, 0x05BD}, {0x05BF, 0x05BF}, {0x05C1, 0x05C2},
    {0x05C4, 0x05C5}, {0x05C7, 0x05C7},   {0x0610, 0x061A}, {0x064B, 0x065F}, {0x0670, 0x0670},
    {0x06D6, 0x06DC}, {0x06DF, 0x06E4},   {0x06E7, 0x06E8}, {0x06EA, 0x06ED}, {0x0711, 0x0711},
    {0x0730, 0x074A}, {0x07A6, 0x07B0},   {0x0901, 0x0902}, {0x093C, 0x093C}, {0x0941, 0x0948},
    {0x094D, 0x094D}, {0x0951, 0x0957},   {0x0962, 0x0963}, {0x0981, 0x0981}, {0x09BC, 0x09BC},
    {0x09C1, 0x09C4}, {0x09CD, 0x09CD},   {0x0A01, 0x0A02}, {0x0A3C, 0x0A3C}, {0x0A41, 0x0A51},
    {0x0B01, 0x0B01}, {0x0B3C, 0x0B3C},   {0x0BCD, 0x0BCD}, {0x0C3E, 0x0C40}, {0x0CBC, 0x0CBC},
    {0x0D41, 0x0D44}, {0x0E31, 0x0E31},   {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E}, {0x0EB1, 0x0EB1},
    {0x0EB4, 0x0EBC}, {0x0EC8, 0x0ECD},   {0x0F71, 0x0F7E}, {0x1160, 0x11FF}, {0x1AB0, 0x1AFF},
    {0x1DC0, 0x1DFF}, {0x20D0, 0x20FF},   {0x302A, 0x302D}, {0x3099, 0x309A}, {0xFE00, 0xFE0F},
    {0xFE20, 0xFE2F}, {0xE0100, 0xE01EF},
};

constexpr CodeRange HiddenRanges[] = {
    {0x200B, 0x200F}, {0x2028, 0x202E}, {0x2060, 0x2064}, {0xFEFF, 0xFEFF}};

// Each step drops the half that cannot hold the code. In HiddenRanges, 0x2010 is below entry 1,
// then above entry 0, so low becomes 1 while high is 0 and the search ends without a match.
template <int N> constexpr bool inRanges(const CodeRange (&ranges)[N], char32_t code)
{
    int low = 0;
    int high = N - 1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        if (code < ranges[middle].first)
            high = middle - 1;
        else if (code > ranges[middle].last)
            low = middle + 1;
        else
            return true;
    }
    return false;
}

} // namespace

CharacterKind characterKind(char32_t code)
{
    // The tab must be picked out first, since the shortcut for codes below 0x0300 would call it
    // narrow.
    if (code == U'\t')
        return CharacterKind::Tab;
    // Latin, Greek and Cyrillic letters and the common ideographs need no table search.
    if (code < 0x0300 || (code >= 0x0370 && code < 0x0483))
        return CharacterKind::Narrow;
    // Repeats an entry of WideRanges to spare the search; a change to that entry alone would have
    // no effect.
    if (code >= 0x4E00 && code <= 0x9FFF)
        return CharacterKind::Wide;
    if (inRanges(WideRanges, code))
        return CharacterKind::Wide;
    if (inRanges(MarkRanges, code))
        return CharacterKind::Mark;
    if (inRanges(HiddenRanges, code))
        return CharacterKind::Hidden;
    // A code in none of the tables counts as narrow, unassigned ones included.
    return CharacterKind::Narrow;
}

CharacterKind decodedKind(const DecodedCharacter& character)
{
    // For an invalid sequence the code is not looked at, so each such piece still gets a visible
    // column.
    return character.valid ? characterKind(character.code) : CharacterKind::Narrow;
}

// The column is counted from 0 and must not be negative, or the tab's remainder would give more
// than 8.
int32_t characterColumns(CharacterKind kind, int64_t column)
{
    switch (kind) {
    case CharacterKind::Narrow:
        return 1;
    case CharacterKind::Wide:
        return 2;
    case CharacterKind::Mark:
        // Of two marks that open a row, the first takes a column and the second, now at column 1,
        // joins it.
        return column > 0 ? 0 : 1;
    case CharacterKind::Hidden:
        return 0;
    case CharacterKind::Tab:
        // At column 0 or 8 a tab takes 8 columns, at column 5 it takes 3, and at column 7 just 1.
        return static_cast<int32_t>(TabStop - column % TabStop);
    }
    return 1;
}

int64_t utf8Columns(const char* bytes, int32_t length)
{
    // Where char is signed, bytes from 0x80 up would be negative and pass the ASCII test below, so
    // they are read as unsigned.
    const auto* text = reinterpret_cast<const unsigned char*>(bytes);
    int64_t columns = 0;
    for (int32_t at = 0; at < length;) {
        // Runs of ASCII, the bulk of most logs, take a column a byte without decoding.
        if (text[at] < 0x80 && text[at] != '\t') {
            ++columns;
            ++at;
            continue;
        }
        const DecodedCharacter c = decodeUtf8(text + at, length - at);
        // The running total is also the column the character stands at: for an "a", a tab and a
        // wide character it goes 1, 8, 10.
        columns += characterColumns(decodedKind(c), columns);
        at += c.bytes;
    }
    return columns;
}

int64_t byteColumns(const char* bytes, int32_t length)
{
    int64_t columns = 0;
    for (int32_t at = 0; at < length; ++at)
        columns += bytes[at] == '\t' ? TabStop - columns % TabStop : 1;
    // The same tab rule as in characterColumns: "ab", a tab and "c" give 2, 8, then 9.
    return columns;
}
