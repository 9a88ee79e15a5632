// Wide text one character at a time: a surrogate pair is one character where wchar_t is 16
// bits (the Windows build) and a single unit is always one; a lone surrogate stands for itself.
#include <gtest/gtest.h>

#include "state/wide_decoding.h"

namespace
{

constexpr bool Utf16 = sizeof(wchar_t) == 2;

} // namespace

TEST(WideDecoding, DecodesOneCharacterAndSaysHowManyUnitsItTook)
{
    struct Case {
        const char* name;
        std::wstring text;
        char32_t code;
        size_t units;
    };
    // U+1F600 is D83D DE00 in UTF-16.
    const std::wstring pair =
        Utf16 ? std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)} : std::wstring{wchar_t(0x1F600)};
    const Case cases[] = {
        {"ASCII", L"a", U'a', 1},
        {"Latin-1", L"\u00FC", U'\u00FC', 1},
        {"beyond the BMP", pair, U'\U0001F600', Utf16 ? 2u : 1u},
        {"a high surrogate without its low half", {wchar_t(0xD83D), L'x'}, 0xD83D, 1},
        {"a lone low surrogate", {wchar_t(0xDE00)}, 0xDE00, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WideCharacter character = decodeWide(c.text.data(), c.text.size());
        EXPECT_EQ(character.code, c.code);
        EXPECT_EQ(character.units, c.units);
    }
}

TEST(WideDecoding, AHighSurrogateCutByTheTextsEndStandsAlone)
{
    const wchar_t high = static_cast<wchar_t>(0xD83D);
    const WideCharacter character = decodeWide(&high, 1);
    EXPECT_EQ(character.code, 0xD83Du);
    EXPECT_EQ(character.units, 1u);
}

TEST(WideDecoding, TypedUnitsCompleteAPairAcrossTwoMessages)
{
    wchar_t pending = 0;
    EXPECT_EQ(typedCharacterOf(L'a', pending), U'a');
    EXPECT_EQ(pending, 0);
    if (!Utf16) {
        EXPECT_EQ(typedCharacterOf(static_cast<wchar_t>(0x1F600), pending), U'\U0001F600');
        return;
    }
    EXPECT_EQ(typedCharacterOf(static_cast<wchar_t>(0xD83D), pending), 0u);
    EXPECT_EQ(typedCharacterOf(static_cast<wchar_t>(0xDE00), pending), U'\U0001F600');
    EXPECT_EQ(pending, 0);
    // A high surrogate followed by another character: the pair is dropped, the character kept.
    EXPECT_EQ(typedCharacterOf(static_cast<wchar_t>(0xD83D), pending), 0u);
    EXPECT_EQ(typedCharacterOf(L'b', pending), U'b');
    EXPECT_EQ(pending, 0);
}
