// Finding the help text and the configuration file on POSIX: the installed and portable
// layouts seen from a program folder, the user's folder from HOME and XDG_CONFIG_HOME, the
// folders made when missing, and the writability probe that leaves nothing behind.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>

#include "document/program_paths.h"
#include "document/state_paths.h"
#include "platform/win32.h"
#include "support/fixture.h"

namespace fs = std::filesystem;

namespace
{

// Sets or unsets an environment variable for one test and puts the old value back.
class ScopedVariable
{
  public:
    // Keeps the name pointer without copying the text, so the string must outlive the object; the
    // tests pass literals.
    ScopedVariable(const char* variable, const std::optional<std::string>& value) : name(variable)
    {
        // The old value is copied into a string before the change, because setenv or unsetenv may
        // invalidate what getenv returned.
        if (const char* old = std::getenv(name))
            previous = old;
        // No value removes the variable, which differs from setting it to an empty string.
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable()
    {
        if (previous)
            setenv(name, previous->c_str(), 1);
        else
            unsetenv(name);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    const char* name;
    // Empty when the variable did not exist before, in which case the destructor removes it.
    std::optional<std::string> previous;
};

void useProgramFolder(const fs::path& folder)
{
    // Passes the path of a program inside the folder, not the folder itself; the file need not
    // exist.
    setProgramFolder((folder / "tavrune").wstring().c_str());
}

bool isEmptyFolder(const fs::path& folder)
{
    // The directory test comes first because is_empty throws on a missing path.
    return fs::is_directory(folder) && fs::is_empty(folder);
}

} // namespace

using StateFiles = ViewerTest;

TEST_F(StateFiles, InstalledProgramKeepsItsConfigurationInTheUsersFolder)
{
    // The installed layout: bin beside share/tavrune, where the help text lies, and no data folder
    // next to the program.
    fs::path prefix = temp.path() / "usr";
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share" / "tavrune");
    temp.write("usr/share/tavrune/readme.txt", "help\r\n");
    fs::path home = temp.path() / "home";
    fs::create_directories(home);
    struct Case {
        const char* name;
        std::optional<std::string> xdgConfigHome;
        fs::path configFolder;
    };
    // A relative XDG_CONFIG_HOME counts as unset, so the last case expects the same folder as the
    // first.
    const Case cases[] = {
        {"XDG_CONFIG_HOME unset", std::nullopt, home / ".config" / "tavrune"},
        {"XDG_CONFIG_HOME set", (temp.path() / "xdg" / "deep").string(),
         temp.path() / "xdg" / "deep" / "tavrune"},
        {"XDG_CONFIG_HOME not absolute", std::string("relative"), home / ".config" / "tavrune"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first and last case share this folder; without the removal the last would find it
        // already made and prove nothing about its creation or mode.
        fs::remove_all(home / ".config");
        ScopedVariable homeVariable("HOME", home.string());
        ScopedVariable xdgVariable("XDG_CONFIG_HOME", c.xdgConfigHome);
        useProgramFolder(prefix / "bin");
        locateStateFiles();
        const DocumentState& document = viewer().document;
        EXPECT_EQ(fs::path(document.readmePath), prefix / "share" / "tavrune" / "readme.txt");
        EXPECT_EQ(fs::path(document.configPath), c.configFolder / "config.txt");
        // The folder is made, but neither the configuration file nor a probe file is in it.
        EXPECT_TRUE(isEmptyFolder(c.configFolder));
        struct stat status {
        };
        ASSERT_EQ(stat(c.configFolder.c_str(), &status), 0);
        // The mask drops the file type bits and leaves the permissions: access for the owner
        // alone.
        EXPECT_EQ(status.st_mode & 0777, 0700u);
    }
}

TEST_F(StateFiles, WritablePortableDataFolderKeepsEverythingAndNoProbeIsLeft)
{
    // A data folder beside the program selects the portable layout. It has no readme.txt, yet the
    // path below is still expected to point there.
    fs::create_directories(temp.path() / "program" / "data");
    fs::path home = temp.path() / "home";
    ScopedVariable homeVariable("HOME", home.string());
    ScopedVariable xdgVariable("XDG_CONFIG_HOME", std::nullopt);
    useProgramFolder(temp.path() / "program");
    locateStateFiles();
    const DocumentState& document = viewer().document;
    fs::path data = temp.path() / "program" / "data";
    EXPECT_EQ(fs::path(document.readmePath), data / "readme.txt");
    EXPECT_EQ(fs::path(document.configPath), data / "config.txt");
    EXPECT_TRUE(isEmptyFolder(data));
    // The test never creates home, so its absence shows that the user's folder was not touched.
    EXPECT_FALSE(fs::exists(home));
}

TEST_F(StateFiles, MakeFoldersMakesEveryMissingFolder)
{
    fs::path deep = temp.path() / "a" / "b c" / "d";
    EXPECT_TRUE(makeFolders((deep.wstring() + L"/").c_str()));
    EXPECT_TRUE(fs::is_directory(deep));
    // Folders that already exist count as success, so the call can be repeated.
    EXPECT_TRUE(makeFolders((deep.wstring() + L"/").c_str()));

    temp.write("file", "x");
    // A regular file stands where a parent folder is needed, so nothing can be made below it.
    EXPECT_FALSE(makeFolders((temp.path() / "file" / "sub").wstring().append(L"/").c_str()));
}

TEST_F(StateFiles, ProbeFileDeletesItselfAndNeverReplacesAFile)
{
    fs::path probe = temp.path() / "probe.tmp";
    HANDLE file = CreateFileW(probe.wstring().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // The name is gone while the handle is still open, so a program that dies before closing
    // leaves no probe behind.
    EXPECT_FALSE(fs::exists(probe));
    EXPECT_TRUE(CloseHandle(file));

    temp.write("probe.tmp", "kept");
    // CREATE_NEW fails on an existing file, and the delete flag must not take effect on that
    // failure: the content has to survive.
    EXPECT_EQ(CreateFileW(probe.wstring().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                          FILE_FLAG_DELETE_ON_CLOSE, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(TempFolder::read(probe), "kept");
    temp.write("folder-file", "x");
    EXPECT_EQ(CreateFileW((temp.path() / "folder-file" / "p").wstring().c_str(), GENERIC_WRITE, 0,
                          nullptr, CREATE_NEW, 0, nullptr),
              INVALID_HANDLE_VALUE);
}

TEST(EnvironmentVariable, LengthOrTheRoomNeeded)
{
    ScopedVariable set("TAVRUNE_TEST_VALUE", std::string("/home/\xC3\xA9"));
    ScopedVariable empty("TAVRUNE_TEST_EMPTY", std::string(""));
    ScopedVariable unset("TAVRUNE_TEST_UNSET", std::nullopt);
    wchar_t value[16] = {L'x'};
    // The value has 8 bytes but 7 wide characters, because the accented letter takes two bytes;
    // the result counts characters without the terminator.
    EXPECT_EQ(GetEnvironmentVariableW(L"TAVRUNE_TEST_VALUE", value, 16), 7u);
    EXPECT_EQ(std::wstring(value), L"/home/\u00e9");
    // Seven characters do not fit in 7 places with a terminator, so the result is the room needed,
    // 8, and no longer the length.
    EXPECT_EQ(GetEnvironmentVariableW(L"TAVRUNE_TEST_VALUE", value, 7), 8u);
    // An empty and an unset variable both give 0, so the result alone cannot tell them apart.
    EXPECT_EQ(GetEnvironmentVariableW(L"TAVRUNE_TEST_EMPTY", value, 16), 0u);
    EXPECT_EQ(GetEnvironmentVariableW(L"TAVRUNE_TEST_UNSET", value, 16), 0u);
}
