// The program folder, the data paths, the command-line rule and the ANSI path.
#include <filesystem>
#include <string>

#include "document/program_paths.h"
#include "state/text.h"
#include "support/fixture.h"

namespace
{

// Tests how the program's folder is cut from its path, how data paths are built on it, how a
// command line names a document, and how a wide path becomes a narrow one. The functions for the
// folder and for taking the command line work on the shared viewer().document: takeCommandLine
// reads commandPath and readmePath and sets documentPath and readmeAtStart, so a test fills the
// first two before the call. The others write to a buffer passed with its capacity. Sep lets the
// same expectations hold with either platform's separator.
const std::wstring Sep(1, PathSeparator);

} // namespace

using ProgramPaths = ViewerTest;

TEST_F(ProgramPaths, FolderEndsAtTheLastSeparator)
{
    struct Case {
        std::wstring programPath;
        std::wstring folder;
    };
    // Everything after the last separator is dropped and the separator itself stays, so a file
    // name can be appended directly. A bare program name has no folder and gives the empty string.
    const Case cases[] = {
        {L"C:" + Sep + L"Tools" + Sep + L"Tavrune.exe", L"C:" + Sep + L"Tools" + Sep},
        {Sep + L"a" + Sep + L"b c" + Sep + L"tavrune", Sep + L"a" + Sep + L"b c" + Sep},
        {L"tavrune", L""},
        {L"", L""},
        {L"folder" + Sep, L"folder" + Sep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.programPath.begin(), c.programPath.end()));
        // Clears the previous case's folder, so that the cases expecting an empty one cannot pass
        // or fail by what was left there.
        resetViewerState();
        setProgramFolder(c.programPath.c_str());
        const DocumentState& document = viewer().document;
        EXPECT_EQ(std::wstring(document.programFolder), c.folder);
        // The length counts the closing separator but not the NUL.
        EXPECT_EQ(document.programFolderLength, static_cast<int32_t>(c.folder.size()));
    }
}

// The build puts data/ beside the test program, as beside the viewer.
TEST_F(ProgramPaths, ProgramFolderHoldsTheDataFolder)
{
    findProgramFolder();
    const DocumentState& document = viewer().document;
    // Must stop the test here, as the next check indexes with the length less one.
    ASSERT_GT(document.programFolderLength, 0);
    EXPECT_EQ(document.programFolder[document.programFolderLength - 1], PathSeparator);
    wchar_t readme[PathCapacity] = {};
    makeDataPath(readme, PathCapacity, document.programFolder, L"readme.txt");
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(readme)));
}

TEST_F(ProgramPaths, DataPathsLieInTheDataFolder)
{
    wchar_t path[PathCapacity] = {};
    const std::wstring folder = L"C:" + Sep + L"Tools" + Sep;
    makeDataPath(path, PathCapacity, folder.c_str(), L"config.txt");
    EXPECT_EQ(std::wstring(path), folder + L"data" + Sep + L"config.txt");
    // An empty program folder gives a path relative to the current folder, not one that starts
    // with a separator.
    makeDataPath(path, PathCapacity, L"", L"readme.txt");
    EXPECT_EQ(std::wstring(path), L"data" + Sep + L"readme.txt");
}

TEST_F(ProgramPaths, DataPathIsBoundedByItsBuffer)
{
    wchar_t path[8];
    // Eight characters hold seven and the NUL, so abcd followed by data is cut after dat.
    makeDataPath(path, 8, L"abcd", L"config.txt");
    EXPECT_EQ(std::wstring(path), L"abcddat");
}

TEST_F(ProgramPaths, CommandLineRule)
{
    using enum CommandDocument;
    struct Case {
        const wchar_t* commandLine;
        CommandDocument named;
        const wchar_t* path;
    };
    // A line shorter than three characters names nothing, which covers a pair of empty quotes.
    // With a quote anywhere in the line the first and last characters are dropped, whatever they
    // are: x"y leaves the quote alone, and a quote inside an unquoted path costs it both its ends.
    const Case cases[] = {
        {L"", None, L""},
        {L"a", None, L""},
        {L"ab", None, L""},
        {L"\"\"", None, L""},
        {L"abc", Named, L"abc"},
        {L"C:\\logs\\app.log", Named, L"C:\\logs\\app.log"},
        {L"\"C:\\my logs\\app.log\"", Named, L"C:\\my logs\\app.log"},
        {L"\"/var/log/syslog\"", Named, L"/var/log/syslog"},
        {L"\"a\"", Named, L"a"},
        {L"C:\\a\"b.log", Named, L":\\a\"b.lo"},
        {L"x\"y", Named, L"\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::wstring(c.commandLine).size());
        wchar_t path[PathCapacity] = {};
        EXPECT_EQ(commandLineDocument(c.commandLine, path, PathCapacity), c.named);
        EXPECT_EQ(std::wstring(path), std::wstring(c.path));
    }
}

// A path fills the path buffer up to its last character; a longer one is not cut to fit, as
// the cut path could name another file: only its file name is kept, for the title.
TEST_F(ProgramPaths, LongCommandLines)
{
    // The folder has 1502 characters with its two separators, so a name of 546 brings the path to
    // 2048, one more than the buffer holds beside its NUL.
    const std::wstring folder = L"/" + std::wstring(1500, L'f') + L"/";
    struct Case {
        const char* name;
        std::wstring commandLine;
        CommandDocument named;
        std::wstring path;
    };
    // The surrounding quotes do not count towards the limit: 2047 characters in quotes still fit.
    // Without a separator the whole line is the file name, and its first 2047 characters are kept.
    const Case cases[] = {
        {"past the old 1024", L"\"" + folder + L"app.log\"", CommandDocument::Named,
         folder + L"app.log"},
        {"2047 characters", L"\"" + std::wstring(2047, L'y') + L"\"", CommandDocument::Named,
         std::wstring(2047, L'y')},
        {"2048 characters, quoted", L"\"" + folder + std::wstring(546, L'n') + L"\"",
         CommandDocument::TooLong, std::wstring(546, L'n')},
        {"2048 characters, unquoted", folder + std::wstring(546, L'n'), CommandDocument::TooLong,
         std::wstring(546, L'n')},
        {"without a separator", std::wstring(3000, L'z'), CommandDocument::TooLong,
         std::wstring(2047, L'z')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wchar_t path[PathCapacity] = {};
        EXPECT_EQ(commandLineDocument(c.commandLine.c_str(), path, PathCapacity), c.named);
        EXPECT_EQ(std::wstring(path), c.path);
    }
}

TEST_F(ProgramPaths, WithoutArgumentTheHelpTextIsTheDocument)
{
    DocumentState& document = viewer().document;
    copyWide(document.readmePath, PathCapacity,
             (L"P" + Sep + L"data" + Sep + L"readme.txt").c_str());
    for (const wchar_t* commandLine : {L"", L"x", L"\"\""}) {
        copyWide(document.commandPath, PathCapacity, commandLine);
        // Reset on each pass, so that a true value afterwards comes from this call and not from
        // the pass before.
        document.readmeAtStart = false;
        takeCommandLine();
        EXPECT_TRUE(document.readmeAtStart);
        EXPECT_EQ(std::wstring(document.documentPath), L"P" + Sep + L"data" + Sep + L"readme.txt");
    }
}

TEST_F(ProgramPaths, AnArgumentIsTheDocument)
{
    DocumentState& document = viewer().document;
    copyWide(document.commandPath, PathCapacity, L"\"C:\\logs\\app.log\"");
    takeCommandLine();
    EXPECT_FALSE(document.readmeAtStart);
    EXPECT_EQ(std::wstring(document.documentPath), L"C:\\logs\\app.log");
}

TEST_F(ProgramPaths, AnsiPathAndItsLength)
{
    char ansi[PathCapacity];
    // Fills the buffer with a nonzero byte, so that a missing NUL shows up in the comparisons
    // below.
    std::memset(ansi, 'z', sizeof ansi);
    EXPECT_EQ(makeAnsiPath(ansi, PathCapacity, L"C:\\logs\\app.log"), 15);
    EXPECT_STREQ(ansi, "C:\\logs\\app.log");

    // Windows keeps its ANSI code page; elsewhere a path's narrow form is its own bytes.
    if (PathCodePage == CP_UTF8) {
        // The result counts bytes, not characters: the eight ASCII characters counted without the
        // two others are 7, and those two take 2 and 3 bytes in UTF-8, together 12.
        EXPECT_EQ(makeAnsiPath(ansi, PathCapacity, L"caf\u00e9\u4e2d.log"), 12);
        EXPECT_STREQ(ansi, "caf\xc3\xa9\xe4\xb8\xad.log");
    } else {
        // In a code page such as Windows-1252 the accented letter is the single byte 0xE9, so
        // eight characters give eight bytes.
        EXPECT_EQ(makeAnsiPath(ansi, PathCapacity, L"caf\u00e9.log"), 8);
        EXPECT_EQ(static_cast<unsigned char>(ansi[3]), 0xE9);
        EXPECT_EQ(ansi[8], '\0');
    }

    EXPECT_EQ(makeAnsiPath(ansi, PathCapacity, L""), 0);
    EXPECT_EQ(ansi[0], '\0');
}

// A shorter path leaves nothing of a longer one behind.
TEST_F(ProgramPaths, AnsiPathReplacesALongerOne)
{
    char ansi[PathCapacity];
    makeAnsiPath(ansi, PathCapacity, L"C:\\a\\long\\path\\file.log");
    makeAnsiPath(ansi, PathCapacity, L"b.log");
    EXPECT_STREQ(ansi, "b.log");
    // The NUL of the short path is at index 5. Index 6 held a letter of the longer path, so this
    // shows that the rest is cleared too, beyond what a string comparison sees.
    EXPECT_EQ(ansi[6], '\0');
}

TEST_F(ProgramPaths, AnsiPathOfTheLongestPathFits)
{
    std::wstring path(PathCapacity - 1, L'p');
    char ansi[PathCapacity];
    // The longest path fills all but the last element, which must hold the NUL.
    EXPECT_EQ(makeAnsiPath(ansi, PathCapacity, path.c_str()), PathCapacity - 1);
    EXPECT_EQ(ansi[PathCapacity - 1], '\0');
}
