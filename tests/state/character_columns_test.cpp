// The column rule of UTF-8 rows: wide, narrow, combining and hidden characters, and the
// columns of whole rows.
#include <string>

#include <gtest/gtest.h>

#include "state/character_columns.h"

namespace
{

// Many cases sit in pairs on either side of a range's edge, where a bound that is off by one would
// show: U+036F is a mark and U+0370 narrow, U+115F is wide and U+1160 a mark, U+D7A3 is wide and
// U+D7A4 narrow.
TEST(CharacterColumns, KindsFollowTheRangeTables)
{
    const std::pair<char32_t, CharacterKind> cases[] = {
        {U'a', CharacterKind::Narrow},          {U'\u00FC', CharacterKind::Narrow},
        {U'\u0416', CharacterKind::Narrow},     {U'\u2192', CharacterKind::Narrow},
        {U'\u2500', CharacterKind::Narrow},     {U'\u0300', CharacterKind::Mark},
        {U'\u036F', CharacterKind::Mark},       {U'\u0370', CharacterKind::Narrow},
        {U'\u05B4', CharacterKind::Mark},       {U'\u20DD', CharacterKind::Mark},
        {U'\uFE0F', CharacterKind::Mark},       {U'\u1100', CharacterKind::Wide},
        {U'\u115F', CharacterKind::Wide},       {U'\u1160', CharacterKind::Mark},
        {U'\u3000', CharacterKind::Wide},       {U'\u3042', CharacterKind::Wide},
        {U'\u30AB', CharacterKind::Wide},       {U'\u4E00', CharacterKind::Wide},
        {U'\u9FFF', CharacterKind::Wide},       {U'\uAC00', CharacterKind::Wide},
        {U'\uD7A3', CharacterKind::Wide},       {U'\uD7A4', CharacterKind::Narrow},
        {U'\uFF01', CharacterKind::Wide},       {U'\uFF61', CharacterKind::Narrow},
        {U'\u2705', CharacterKind::Wide},       {U'\U0001F600', CharacterKind::Wide},
        {U'\U00020000', CharacterKind::Wide},   {U'\u200B', CharacterKind::Hidden},
        {U'\u200D', CharacterKind::Hidden},     {U'\uFEFF', CharacterKind::Hidden},
        {U'\U0010FFFF', CharacterKind::Narrow},
    };
    for (const auto& [code, kind] : cases) {
        SCOPED_TRACE(static_cast<unsigned>(code));
        EXPECT_EQ(characterKind(code), kind);
    }
}

// A row's bytes and the columns the whole row takes. Also used by the tab test further down, for
// UTF-8 rows and for byte rows.
struct RowCase {
    const char* name;
    std::string bytes;
    int64_t columns;
};

// A wide character takes two columns, so "ok " and an emoji make 3 + 2 = 5. A mark takes none if
// it has a character to join, but one at the row's start, and a hidden byte-order mark gives it
// nothing to join. Bytes that form no whole character take one column each, as happens when a
// row's end cuts a sequence: "ab" and two bytes of a cut one make 4.
TEST(CharacterColumns, ARowCountsTheColumnsItsCharactersTake)
{
    const RowCase cases[] = {
        {"empty", "", 0},
        {"ASCII", "error 42", 8},
        {"two-byte letter", "Z\xC3\xBCrich", 6},
        {"Cyrillic", "\xD0\x9B\xD0\xBE\xD0\xB3", 3},
        {"CJK word", "\xE6\x97\xA5\xE5\xBF\x97", 4},
        {"four-byte emoji", "ok \xF0\x9F\x98\x80", 5},
        {"combining acute joins", "e\xCC\x81t\xC3\xA9", 3},
        {"two marks on one letter", "a\xCC\x81\xCC\xA3", 1},
        {"a mark at the row's start keeps a column", "\xCC\x81x", 2},
        {"byte-order mark hidden", "\xEF\xBB\xBFid", 2},
        {"a mark after a hidden start keeps a column", "\xEF\xBB\xBF\xCC\x81", 1},
        {"invalid bytes one column each", "a\xE2\x86 \xFF", 5},
        {"sequence cut by the row's end", "ab\xE6\x97", 4},
        {"continuation bytes starting the next row", "\x97\xA5z", 3},
        {"blanks of control bytes", "a  b", 4},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf8Columns(c.bytes.data(), static_cast<int32_t>(c.bytes.size())), c.columns);
    }
}

} // namespace

// A tab reaches the next multiple of 8 columns: from every column of a stop, after wide
// characters and marks, and in a row of tabs only; the same rule counts a row of bytes.
TEST(CharacterColumns, ATabReachesTheNextTabStop)
{
    // Sixteen starts cover two whole tab stops, so a tab is tried at every width from eight
    // columns down to one.
    for (int before = 0; before < 16; ++before) {
        SCOPED_TRACE(before);
        const std::string bytes = std::string(static_cast<size_t>(before), 'x') + "\ty";
        // The next stop lies strictly after the current column: 7 gives 8, but 8 gives 16, so a
        // tab that begins on a stop takes eight columns and never none.
        const int64_t stop = (before / 8 + 1) * 8;
        const auto length = static_cast<int32_t>(bytes.size());
        // The extra column is the y after the tab, which shows that counting goes on from the
        // stop. With ASCII bytes only, the UTF-8 rule and the byte rule must agree.
        EXPECT_EQ(utf8Columns(bytes.data(), length), stop + 1);
        EXPECT_EQ(byteColumns(bytes.data(), length), stop + 1);
    }
    // The stop depends on columns, not on bytes or characters. Four wide characters fill 4 * 2 = 8
    // columns and stand on a stop, so the tab goes to 16; x and one wide character end at 3, so it
    // goes to 8. A mark after a tab adds nothing, unlike one at the row's start.
    const RowCase cases[] = {
        {"a row of tabs only", "\t\t\t", 24},
        {"a tab alone", "\t", 8},
        {"after a wide character", "\xE6\x97\xA5\tx", 9},
        {"after four wide characters, at a stop",
         "\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5\t", 16},
        {"after a wide character that ends at column 3", "x\xE6\x97\xA5\t", 8},
        {"after a letter and its mark", "e\xCC\x81\tx", 9},
        {"a mark after a tab joins it", "\t\xCC\x81", 8},
        {"between marked letters", "a\xCC\x81\tb\xCC\x81\t", 16},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf8Columns(c.bytes.data(), static_cast<int32_t>(c.bytes.size())), c.columns);
    }
    // Here each byte other than a tab counts as one column, whatever it would mean in UTF-8: FF
    // makes 1, the tab 8, the byte 80 makes 9 and the last tab 16.
    const RowCase byteCases[] = {
        {"UTF-8 bytes count one a byte in a byte file", "\xE6\x97\xA5\t", 8},
        {"high bytes and tabs", "\xFF\t\x80\t", 16},
        {"no tab", "abc", 3},
    };
    for (const RowCase& c : byteCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(byteColumns(c.bytes.data(), static_cast<int32_t>(c.bytes.size())), c.columns);
    }
}
