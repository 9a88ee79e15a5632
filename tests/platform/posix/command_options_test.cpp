// The Linux program's options: only the exact --help and --version are options, everything
// else is a path; their texts, and a failed write reported as a failure.
#include <cstdio>
#include <regex>
#include <sstream>
#include <string>

#include "app/key_table.h"
#include "platform/posix/command_options.h"
#include "support/fixture.h"

namespace
{

// Runs the option against a temporary file and returns what was written. The checks are EXPECT
// because ASSERT cannot be used in a function that returns a value.
std::string printed(CommandOption option)
{
    FILE* out = std::tmpfile();
    EXPECT_NE(out, nullptr);
    EXPECT_TRUE(printCommandOption(option, out));
    // A stream that was written must be repositioned before it is read.
    std::rewind(out);
    std::string text;
    // The int keeps EOF apart from every byte value.
    for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out))
        text += static_cast<char>(c);
    std::fclose(out);
    return text;
}

} // namespace

TEST(CommandOptions, OnlyTheExactOptionsAreOptions)
{
    struct Case {
        const char* argument;
        CommandOption option;
    };
    // "--help=1" and "--versions" begin with an option, so a comparison of prefixes would fail
    // here; "./--help" is how a file of that name can be opened.
    const Case cases[] = {
        {nullptr, CommandOption::Path},
        {"--help", CommandOption::Help},
        {"--version", CommandOption::Version},
        {"./--help", CommandOption::Path},
        {"--HELP", CommandOption::Path},
        {"-h", CommandOption::Path},
        {"--help=1", CommandOption::Path},
        {"--versions", CommandOption::Path},
        {"", CommandOption::Path},
        {"/var/log/syslog", CommandOption::Path},
    };
    for (const Case& c : cases) {
        // The null case needs a text of its own, as a null pointer cannot be traced as a string.
        SCOPED_TRACE(c.argument == nullptr ? "no argument" : c.argument);
        EXPECT_EQ(commandOption(c.argument), c.option);
    }
}

TEST(CommandOptions, UsageAndVersionTexts)
{
    std::string usage = printed(CommandOption::Help);
    // Searching backwards from position 0 can match only at the start.
    EXPECT_EQ(usage.rfind("Usage: tavrune [FILE]\n", 0), 0u);
    std::istringstream lines(usage);
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(line.size(), 80u) << line;
    EXPECT_NE(usage.find("~/.config/tavrune/config.txt"), std::string::npos);
    // Every key of the key table, from the help text's own list.
    for (const KeyBinding& binding : keyBindings()) {
        if (binding.helpName != nullptr) {
            // The line break and the indent tie the name to the start of a list line, so a mention
            // inside a sentence does not count.
            EXPECT_NE(usage.find(std::string("\n    ") + binding.helpName), std::string::npos)
                << binding.helpName;
        }
    }
    // regex_match must cover the whole text, so the final line break is required and nothing may
    // follow it.
    EXPECT_TRUE(std::regex_match(printed(CommandOption::Version),
                                 std::regex("tavrune [0-9]+\\.[0-9]+\\.[0-9]+\n")));
}

TEST(CommandOptions, AFailedWriteIsAFailure)
{
    // Every write to /dev/full fails for lack of space. Stdio may hold a short text in its buffer,
    // so the failure is seen only if the function flushes before it returns.
    FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    EXPECT_FALSE(printCommandOption(CommandOption::Version, full));
    std::fclose(full);
}
