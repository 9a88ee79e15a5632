// Dropped uri lists: which lines give local paths, and how they are decoded.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/posix/uri_list.h"

namespace
{

// Runs uri lists through filePathsOfUriList and compares the decoded local paths. The host name
// passed is fixed to "workstation", which is why that name counts as local in the cases while
// "server" does not. The buffer is static and shared by all calls, so the paths are copied into
// strings before the next call overwrites them. It has kDropPaths rows, so capacity must not be
// larger.
std::vector<std::wstring> pathsOf(const std::string& list, int capacity = kDropPaths)
{
    static wchar_t paths[kDropPaths][kDropPathCapacity];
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
    for (int i = 0; i < kDropPaths + 4; ++i)
        list += "file:///log" + std::to_string(i) + "\r\n";
    // Four more entries than fit are offered; the surplus is dropped and the first ones are kept
    // in order.
    EXPECT_EQ(pathsOf(list).size(), static_cast<size_t>(kDropPaths));
    EXPECT_EQ(pathsOf(list, 2), (std::vector<std::wstring>{L"/log0", L"/log1"}));
}

TEST(UriList, AnOverlongPathIsCutAtTheDropCapacity)
{
    const std::string name(3 * kDropPathCapacity, 'a');
    const std::vector<std::wstring> paths = pathsOf("file:///" + name + "\r\n");
    ASSERT_EQ(paths.size(), 1u);
    // One place of the capacity goes to the terminator, and the leading slash counts as part of
    // the path.
    EXPECT_EQ(paths[0].size(), static_cast<size_t>(kDropPathCapacity - 1));
}

} // namespace
