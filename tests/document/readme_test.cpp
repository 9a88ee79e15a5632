// The help text shipped beside the program: plain ASCII, CR LF line ends, lines that
// fit the 89 columns of the normal window, and a key list that follows the key table.
#include <filesystem>
#include <set>
#include <string>

#include "app/key_table.h"
#include "platform/win32.h"
#include "support/fixture.h"

namespace
{

constexpr size_t WindowColumns = 89;

// data/readme.txt beside the running program, where the build copies it.
std::filesystem::path shippedReadme()
{
    wchar_t program[1024] = {};
    GetModuleFileNameW(nullptr, program, 1024);
    return std::filesystem::path(program).parent_path() / "data" / "readme.txt";
}

} // namespace

TEST(Readme, IsPlainAsciiWithCrLfLinesThatFitTheWindow)
{
    std::string text = TempFolder::read(shippedReadme());
    ASSERT_FALSE(text.empty());
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    size_t line = 1;
    size_t column = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        SCOPED_TRACE(testing::Message() << "line " << line);
        if (c == '\r') {
            ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n');
            continue;
        }
        if (c == '\n') {
            ASSERT_TRUE(i > 0 && text[i - 1] == '\r');
            ++line;
            column = 0;
            continue;
        }
        ASSERT_TRUE(c >= 0x20 && c <= 0x7E) << "byte " << static_cast<int>(c);
        ++column;
        ASSERT_LE(column, WindowColumns);
    }
}

// The KEYS list names each key of the key table once (a key and its pair, such as Down / Up,
// share a line), and typing; nothing else.
TEST(Readme, TheKeyListNamesTheKeysOfTheKeyTable)
{
    std::string text = TempFolder::read(shippedReadme());
    const size_t start = text.find("\r\nKEYS\r\n");
    ASSERT_NE(start, std::string::npos);
    std::set<std::string> listed;
    // Entries start four blanks in; the name fills the 24 columns before the description, or
    // the whole line when the description starts on the next.
    size_t line = text.find("\r\n\r\n", start) + 4;
    for (size_t end = text.find("\r\n", line); end != std::string::npos && end > line;
         line = end + 2, end = text.find("\r\n", line)) {
        const std::string entry = text.substr(line, end - line);
        if (entry.rfind("    ", 0) == 0 && entry[4] != ' ')
            listed.insert(entry.substr(4, entry.find_last_not_of(' ', 27) - 3));
    }
    std::set<std::string> named{TypingHelpName};
    for (const KeyBinding& binding : keyBindings())
        if (binding.helpName != nullptr)
            named.insert(binding.helpName);
    EXPECT_EQ(listed, named);
}
