// Dropped uri lists: which lines give local paths, and how they are decoded.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/posix/uri_list.h"

namespace
{

std::vector<std::wstring> pathsOf(const std::string& list, int capacity = DropPaths)
{
    static wchar_t paths[DropPaths][DropPathCapacity];
    const int count = filePathsOfUriList(list.data(), list.size(), "workstation", paths, capacity);
    return std::vector<std::wstring>(paths, paths + count);
}

struct ListCase {
    const char* list;
    std::vector<std::wstring> expected;
};

TEST(UriList, LocalFileUrisGiveTheirDecodedPaths)
{
    // %2F becomes a slash inside the path and %25 a percent sign, while a percent sign without two
    // hex digits stays as it is. Escapes are joined as UTF-8 bytes: %C3%BC gives one character.
    const ListCase cases[] = {
        {"file:///var/log/syslog\r\n", {L"/var/log/syslog"}},
        {"file:///var/log/syslog", {L"/var/log/syslog"}},
        {"file:///a.log\nfile:///b.log\n", {L"/a.log", L"/b.log"}},
        {"file://localhost/a.log\r\n", {L"/a.log"}},
        {"file://workstation/a.log\r\n", {L"/a.log"}},
        {"file:/a.log\r\n", {L"/a.log"}},
        {"file:///my%20logs/x%2Fy%25.log\r\n", {L"/my logs/x/y%.log"}},
        {"file:///Z%C3%BCrich.log\r\n", {L"/Z\u00fcrich.log"}},
        {"file:///50%.log\r\nfile:///ab%zz\r\n", {L"/50%.log", L"/ab%zz"}},
        // Comments, other schemes, other machines and an escaped NUL give nothing.
        {"# from a file manager\r\nfile:///a.log\r\n", {L"/a.log"}},
        {"http://example.org/a.log\r\nfile://server/a.log\r\nfile:///a%00b\r\n", {}},
        {"file://localhost\r\nfile:\r\n\r\n", {}},
        {"", {}},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(pathsOf(c.list), c.expected);
    }
}

TEST(UriList, StopsAtTheCapacity)
{
    std::string list;
    for (int i = 0; i < DropPaths + 4; ++i)
        list += "file:///log" + std::to_string(i) + "\r\n";
    EXPECT_EQ(pathsOf(list).size(), static_cast<size_t>(DropPaths));
    EXPECT_EQ(pathsOf(list, 2), (std::vector<std::wstring>{L"/log0", L"/log1"}));
}

// A path the drop cannot take whole is left out, never cut: its first 2047 characters could
// name a file that exists. The longest path that fits is taken whole, in characters of one
// byte, of two, or given as escapes; one of 2048 four-byte characters passes the decoding's
// 8192-byte room.
TEST(UriList, APathTooLongForTheDropIsLeftOutWhole)
{
    const size_t longest = DropPathCapacity - 1;
    const std::string fits(longest, 'a');
    const std::string twoByte = "\xC3\xBC"; // U+00FC
    std::string twoByteFits;
    std::string fourByteOver;
    for (size_t k = 0; k < longest; ++k)
        twoByteFits += twoByte;
    for (size_t k = 0; k <= longest; ++k)
        fourByteOver += "\xF0\x9F\x98\x80"; // U+1F600
    struct Case {
        const char* name;
        std::string list;
        size_t length; // of the one path given, 0 for none
    };
    const Case cases[] = {
        {"2047 characters", "file:///" + fits.substr(1) + "\r\n", longest},
        {"2048 characters", "file:///" + fits + "\r\n", 0},
        {"2047 characters as escapes", "file:///" + fits.substr(3) + "%61%61\r\n", longest},
        {"2048 characters as escapes", "file:///" + fits.substr(2) + "%61%61\r\n", 0},
        {"three times the capacity", "file:///" + std::string(3 * DropPathCapacity, 'a'), 0},
        {"2047 characters of two bytes", "file:/" + twoByteFits.substr(2) + "\r\n", longest},
        {"2048 characters of two bytes", "file:/" + twoByteFits + "\r\n", 0},
        {"2049 four-byte characters", "file:/" + fourByteOver + "\r\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::wstring> paths = pathsOf(c.list);
        if (c.length == 0) {
            EXPECT_TRUE(paths.empty());
            continue;
        }
        ASSERT_EQ(paths.size(), 1u);
        EXPECT_EQ(paths[0].size(), c.length);
    }
}

// A NUL ends a C string: a path holding one, raw or escaped, would open the file named by its
// first part. The entry gives nothing; the lines after it still count.
TEST(UriList, APathHoldingANulGivesNothing)
{
    using namespace std::string_literals;
    const std::vector<std::wstring> afterIt{L"/b.log"};
    EXPECT_EQ(pathsOf("file:///tmp/a.log%00.evil\r\nfile:///b.log\r\n"), afterIt);
    EXPECT_EQ(pathsOf("file:///tmp/a.log\0.evil\r\nfile:///b.log\r\n"s), afterIt);
    EXPECT_TRUE(pathsOf("file:///tmp/a.log\0"s).empty());
}

} // namespace
