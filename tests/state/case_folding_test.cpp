// The case folding against Unicode's own CaseFolding.txt (generated into
// case_folding_data.inc from Debian's unicode-data): every character of the covered blocks
// folds as the file says, the forms of each folded character are exactly those the file maps
// to it, and the Windows-1252 byte folding agrees with the characters of its bytes.
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "platform/win32.h"
#include "state/case_folding.h"

namespace
{

// One entry of the generated table. A character without an entry folds to itself, which
// expectedFold supplies.
struct Folding {
    char32_t from;
    char32_t to;
};

constexpr Folding UnicodeFoldings[] = {
#include "case_folding_data.inc"
};

// The blocks in which simpleFold is held to Unicode's table. Outside them a character is expected
// to stay as it is, even if Unicode folds it, so this must change together with the blocks that
// the folding code covers.
bool covered(char32_t code)
{
    return code <= 0x024F || (code >= 0x0370 && code <= 0x052F) ||
           (code >= 0x1C80 && code <= 0x1C8F) || (code >= 0x1E00 && code <= 0x1FFF) ||
           (code >= 0x2100 && code <= 0x214F);
}

// Filters by the character that is folded, not by its result, so a result may lie outside the
// covered blocks: U+023A folds to U+2C65.
std::map<char32_t, char32_t> coveredFoldings()
{
    std::map<char32_t, char32_t> foldings;
    for (const Folding& f : UnicodeFoldings)
        if (covered(f.from))
            foldings[f.from] = f.to;
    return foldings;
}

char32_t expectedFold(const std::map<char32_t, char32_t>& foldings, char32_t code)
{
    const auto found = foldings.find(code);
    return found == foldings.end() ? code : found->second;
}

TEST(CaseFolding, TheFileHoldsTheScriptsCovered)
{
    // A sanity check of the generated data, so an empty table cannot pass the tests below.
    EXPECT_GT(coveredFoldings().size(), 600u);
}

// Checks both directions. A covered character must fold as the table says, and one outside the
// blocks must not fold at all: its expected value is itself, so it reaches the comparison only
// when it is about to fail.
TEST(CaseFolding, EveryCoveredCharacterFoldsAsUnicodeSays)
{
    const auto foldings = coveredFoldings();
    int failures = 0;
    // The range runs past U+214F, the end of the last covered block, to catch foldings where there
    // should be none. Ten failures end the loop, so a broken table does not flood the output.
    for (char32_t code = 0; code <= 0x2FFF && failures < 10; ++code) {
        const char32_t expected = covered(code) ? expectedFold(foldings, code) : code;
        if (covered(code) || simpleFold(code) != code) {
            EXPECT_EQ(static_cast<uint32_t>(simpleFold(code)), static_cast<uint32_t>(expected))
                << std::hex << "U+" << static_cast<uint32_t>(code);
            failures += simpleFold(code) != expected ? 1 : 0;
        }
    }
}

// Turns the table round: each covered character joins the set of the one it folds to, so k
// collects k, K and the Kelvin sign. Characters without case are included and must yield only
// themselves.
TEST(CaseFolding, FormsAreEveryCharacterFoldingToTheSame)
{
    const auto foldings = coveredFoldings();
    std::map<char32_t, std::set<char32_t>> formsOf;
    for (char32_t code = 0; code <= 0x2FFF; ++code)
        if (covered(code))
            formsOf[expectedFold(foldings, code)].insert(code);
    for (const auto& [folded, expected] : formsOf) {
        char32_t forms[MostCaseForms] = {};
        const int32_t count = caseForms(folded, forms);
        std::set<char32_t> got(forms, forms + count);
        std::set<char32_t> wanted = expected;
        // The folded character counts as a form even when it is not covered itself, as with
        // U+2C65, which the loop above never inserts.
        wanted.insert(folded);
        EXPECT_EQ(got, wanted) << std::hex << "U+" << static_cast<uint32_t>(folded);
        EXPECT_EQ(forms[0], folded);
    }
}

// The expected byte is found by way of Unicode: byte to character, fold, then the byte that holds
// the result. 8A is U+0160, which folds to U+0161, byte 9A.
TEST(CaseFolding, Windows1252BytesFoldAsTheirCharacters)
{
    // Uses the whole table and not only the covered blocks, since the code page also has
    // characters outside them, such as the euro sign U+20AC.
    const auto all = [] {
        std::map<char32_t, char32_t> foldings;
        for (const Folding& f : UnicodeFoldings)
            foldings[f.from] = f.to;
        return foldings;
    }();
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        const char32_t folded = expectedFold(all, codePage1252Character(byte));
        // A byte stays as it is when no byte holds its folded character: the micro sign B5 folds
        // to U+03BC, which Windows-1252 lacks.
        int expected = b;
        for (int other = 0; other < 256; ++other)
            if (static_cast<char32_t>(codePage1252Character(static_cast<unsigned char>(other))) ==
                folded)
                expected = other;
        EXPECT_EQ(windows1252Fold(byte), expected) << "byte " << b;
    }
}

// Fixed values that do not depend on the generated table. They rule out a plain offset of 0x20:
// that fits C0 to E0, but 9F goes to FF, and D7 and DF, which lie beside the capitals, must stay.
TEST(CaseFolding, NamedLettersOfTheCodePage)
{
    struct Case {
        const char* name;
        unsigned char byte;
        unsigned char folded;
    };
    const Case cases[] = {
        {"A", 'A', 'a'},
        {"a stays", 'a', 'a'},
        {"A grave", 0xC0, 0xE0},
        {"S caron", 0x8A, 0x9A},
        {"Y diaeresis", 0x9F, 0xFF},
        {"OE", 0x8C, 0x9C},
        {"Z caron", 0x8E, 0x9E},
        {"sharp s stays", 0xDF, 0xDF},
        {"times sign stays", 0xD7, 0xD7},
        {"micro sign stays", 0xB5, 0xB5},
        {"digit", '7', '7'},
        {"bracket", '[', '['},
    };
    for (const Case& c : cases)
        EXPECT_EQ(windows1252Fold(c.byte), c.folded) << c.name;
}

// The way back from character to byte. The result is wider than a byte so that -1 can mean that
// the code page has no such character. U+0178 gives 9F, so the byte is not simply the low part of
// the code.
TEST(CaseFolding, CharactersOfTheCodePage)
{
    struct Case {
        char32_t code;
        int32_t byte;
    };
    const Case cases[] = {{U'a', 'a'},       {U'\u00FC', 0xFC}, {U'\u20AC', 0x80},
                          {U'\u0178', 0x9F}, {U'\u0416', -1},   {U'\u2192', -1}};
    for (const Case& c : cases)
        EXPECT_EQ(windows1252Byte(c.code), c.byte) << static_cast<uint32_t>(c.code);
}

} // namespace
