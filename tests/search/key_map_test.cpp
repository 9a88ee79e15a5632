// The key map and the typing of the search text: character keys, the case from Caps Lock
// and Shift, the 255-character limit, Backspace and codes no key table covers.
#include <string>

#include "search/key_map.h"
#include "search/page_rows.h"
#include "search/search_text.h"
#include "support/fixture.h"

using namespace rows_test;

namespace
{

// Each test starts with the base fixture set up and the key map built on top of it. The tests then
// either ask the map about single key codes or type keys and read the whole search text back, so a
// dropped key and a wrongly typed one both show in the final string.
class KeyMapTest : public ViewerTest
{
  protected:
    void SetUp() override
    {
        ViewerTest::SetUp();
        buildKeyMap();
    }
};

// Codes that would look ordinary if cut to fewer bits: 256 + 'A' has the low byte of 'A', and
// 0x10000 + '1' has the low 16 bits of '1'. A lookup has to compare the full WPARAM.
constexpr WPARAM BeyondTable[] = {256, 256 + 'A', 0x10000 + '1', ~WPARAM{0}};

TEST_F(KeyMapTest, CharacterKeysAreLettersDigitsAndTableKeys)
{
    // Both edges of the letter range are here: 64 and 91 lie just outside 'A' (65) to 'Z' (90).
    const std::pair<WPARAM, bool> cases[] = {
        {'A', true}, {'Z', true},  {'0', true},  {'9', true},  {32, true},   {106, true},
        {107, true}, {109, true},  {111, true},  {186, true},  {192, true},  {219, true},
        {222, true}, {64, false},  {91, false},  {96, false},  {105, false}, {110, false},
        {8, false},  {13, false},  {16, false},  {27, false},  {33, false},  {40, false},
        {45, false}, {112, false}, {193, false}, {255, false}, {0, false},
    };
    for (const auto& [key, expected] : cases) {
        SCOPED_TRACE(key);
        EXPECT_EQ(isCharacterKey(key), expected);
    }
    for (WPARAM key : BeyondTable) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(isCharacterKey(key));
    }
}

struct TableCase {
    WPARAM key;
    char lower;
    // 0 means the key types nothing in that case, so 32 gives a blank in lower case but no
    // character in upper.
    char upper;
};

TEST_F(KeyMapTest, EveryKeyTypesItsCharacterInBothCases)
{
    const TableCase cases[] = {
        {'A', 'a', 'A'}, {'M', 'm', 'M'},  {'Z', 'z', 'Z'}, {'0', '0', ')'},  {'1', '1', '!'},
        {'2', '2', '@'}, {'3', '3', '#'},  {'4', '4', '$'}, {'5', '5', '%'},  {'6', '6', '^'},
        {'7', '7', '&'}, {'8', '8', '*'},  {'9', '9', '('}, {32, ' ', 0},     {106, '*', 0},
        {107, '+', 0},   {109, '-', 0},    {111, '/', 0},   {186, ';', ':'},  {187, '=', '+'},
        {188, ',', '<'}, {189, '-', '_'},  {190, '.', '>'}, {191, '/', '?'},  {192, '`', '~'},
        {219, '[', '{'}, {220, '\\', '|'}, {221, ']', '}'}, {222, '\'', '"'}, {96, 0, 0},
        {105, 0, 0},     {110, 0, 0},      {13, 0, 0},      {255, 0, 0},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(typedCharacter(c.key, false), c.lower);
        EXPECT_EQ(typedCharacter(c.key, true), c.upper);
    }
    for (WPARAM key : BeyondTable) {
        SCOPED_TRACE(key);
        EXPECT_EQ(typedCharacter(key, false), 0);
        EXPECT_EQ(typedCharacter(key, true), 0);
    }
}

struct CaseStateCase {
    bool capsLock;
    bool shift;
    std::string typed; // letter a, digit 3, ; key, Space, keypad +
};

TEST_F(KeyMapTest, CapsLockAndShiftChooseTheCaseOfEveryKey)
{
    const CaseStateCase cases[] = {
        {false, false, "a3; +"},
        {false, true, "A#:"},
        {true, false, "A#:"},
        {true, true, "a3; +"},
    };
    for (const CaseStateCase& c : cases) {
        SCOPED_TRACE(std::string("caps ") + (c.capsLock ? "on" : "off") + ", shift " +
                     (c.shift ? "held" : "up"));
        // Typed characters append, so every case needs an empty text first. The map is built again
        // after the reset, the same order as in SetUp.
        resetViewerState();
        buildKeyMap();
        // The two states cancel out: either one alone gives upper case, both together give lower.
        // In upper case Space and 107 have no character, so five keys leave only "A#:".
        bool upper = isUpperCase(c.capsLock, c.shift);
        for (WPARAM key : {WPARAM{'A'}, WPARAM{'3'}, WPARAM{186}, WPARAM{32}, WPARAM{107}})
            typeSearchKeyInCase(key, upper);
        EXPECT_EQ(searchString(), c.typed);
    }
}

TEST_F(KeyMapTest, TypingFollowsShiftDown)
{
    // typeSearchKey takes no case from its caller, and the expected text holds only with Caps Lock
    // off. GetKeyState is also nonzero while the key is held down, which skips the test too.
    if (GetKeyState(VK_CAPITAL) != 0)
        GTEST_SKIP() << "Caps Lock is on";
    InputState& input = viewer().input;
    typeSearchKey('A');
    input.shiftDown = true;
    typeSearchKey('B');
    input.shiftDown = false;
    typeSearchKey('3');
    input.shiftDown = true;
    typeSearchKey('3');
    EXPECT_EQ(searchString(), "aB3#");
}

TEST_F(KeyMapTest, SearchTextHolds255Characters)
{
    // Two keys more than fit: the surplus is dropped and the first 255 stay.
    for (int k = 0; k < 257; ++k)
        typeSearchKeyInCase('X', false);
    EXPECT_EQ(searchString(), std::string(255, 'x'));
    typeSearchKeyInCase('1', true);
    EXPECT_EQ(searchString(), std::string(255, 'x'));
    // One erase frees one place, and the next key fills it: 254 x and "!".
    eraseSearchChar();
    typeSearchKeyInCase('1', true);
    EXPECT_EQ(searchString(), std::string(254, 'x') + "!");
}

TEST_F(KeyMapTest, BackspaceRemovesTheLastCharacter)
{
    eraseSearchChar();
    EXPECT_EQ(searchString(), "");
    setSearch("abc");
    eraseSearchChar();
    EXPECT_EQ(searchString(), "ab");
    typeSearchKeyInCase(190, false);
    EXPECT_EQ(searchString(), "ab.");
    // Four erases for three characters, so the last one meets an empty text.
    eraseSearchChar();
    eraseSearchChar();
    eraseSearchChar();
    eraseSearchChar();
    EXPECT_EQ(searchString(), "");
}

TEST_F(KeyMapTest, CodesBeyondTheTableTypeNothing)
{
    // Starting with text shows an unwanted erase as well as an unwanted character.
    setSearch("ab");
    for (WPARAM key : BeyondTable) {
        SCOPED_TRACE(key);
        typeSearchKey(key);
        typeSearchKeyInCase(key, false);
        typeSearchKeyInCase(key, true);
    }
    EXPECT_EQ(searchString(), "ab");
}

} // namespace
