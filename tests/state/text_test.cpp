// Where a folder ends in a path, under the rules its callers pass.
#include <cstring>

#include <gtest/gtest.h>

#include "state/text.h"

namespace
{

// Checks that folderPartLength counts the characters up to and including the last one its
// predicate accepts, and gives 0 when there is none. The caller's predicate decides what a
// separator is, so the same path can give different lengths, and narrow and wide text both work.
bool isSlash(char c)
{
    return c == '/';
}

bool isEitherSlash(char c)
{
    return c == '/' || c == '\\';
}

} // namespace

TEST(FolderPartLength, EndsAfterTheLastCharacterTheRuleAccepts)
{
    struct Case {
        const char* path;
        bool eitherSlash;
        size_t expected;
    };
    const Case cases[] = {
        {"", false, 0},
        {"name.log", false, 0},
        {"/", false, 1},
        {"logs/", false, 5},
        {"/var/log/app.log", false, 9},
        {"C:\\logs\\app.log", false, 0},
        {"C:\\logs\\app.log", true, 8},
        {"C:\\logs/app\\x.log", true, 12},
    };
    for (const Case& c : cases) {
        const size_t length = std::strlen(c.path);
        const size_t got = c.eitherSlash ? folderPartLength(c.path, length, isEitherSlash)
                                         : folderPartLength(c.path, length, isSlash);
        EXPECT_EQ(got, c.expected) << c.path;
    }
}

TEST(FolderPartLength, LooksOnlyAtTheGivenLength)
{
    // The path has 13 characters; passing 12 hides its final slash, so the answer is 5, after
    // "logs/", and not 13.
    const wchar_t path[] = L"logs/app.log/";
    const auto isWideSlash = [](wchar_t c) { return c == L'/'; };
    EXPECT_EQ(folderPartLength(path, 12, isWideSlash), 5u);
    EXPECT_EQ(folderPartLength(path, 0, isWideSlash), 0u);
}
