// The help text shipped beside the program: plain ASCII, CR LF line ends, lines that
// fit the 89 columns of the normal window.
#include <filesystem>
#include <string>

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
