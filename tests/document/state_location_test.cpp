// The rule of where the help text and the configuration file lie: the portable layout,
// the installed layout, and the user's folder by each platform's rule.
#include <string>

#include "document/state_location.h"
#include "state/text.h"
#include "support/fixture.h"

namespace
{

// A path written with '/' in this platform's separators.
std::wstring native(std::wstring path)
{
    // Taken by reference, so the characters of the by-value copy change and the caller's string
    // does not. Where the separator is already '/', the text stays as it is.
    for (wchar_t& c : path)
        if (c == L'/')
            c = PathSeparator;
    return path;
}

// One row of the decision: the first eight fields after the name are its inputs, the last three
// the expected result. Paths are written with '/' and converted by native before use.
struct Case {
    const char* name;
    const wchar_t* programFolder;
    bool portableData;
    bool portableDataWritable;
    bool installedData;
    bool windowsRules;
    const wchar_t* localAppData;
    const wchar_t* xdgConfigHome;
    const wchar_t* home;
    const wchar_t* helpFolder;
    const wchar_t* configFolder;
    // True when the configuration goes to the user's own folder, false when it stays in the data
    // folder beside the program.
    bool perUser;
};

const wchar_t AppData[] = L"C:/Users/ann/AppData/Local";

// A data folder beside the program supplies the help text even when an installed one exists, and
// takes the configuration too if it is writable. Otherwise the configuration goes to the user's
// folder: local application data by the Windows rules, else XDG_CONFIG_HOME if absolute, else
// .config in the home folder. When none of these is set, it falls back to the data folder beside
// the program. A closing separator on an input must not be doubled.
const Case Cases[] = {
    {"portable, writable", L"/opt/tv/", true, true, false, false, L"", L"/x/cfg", L"/home/ann",
     L"/opt/tv/data/", L"/opt/tv/data/", false},
    {"portable, read-only, XDG set", L"/opt/tv/", true, false, false, false, L"", L"/x/cfg",
     L"/home/ann", L"/opt/tv/data/", L"/x/cfg/tavrune/", true},
    {"portable, read-only, XDG unset", L"/opt/tv/", true, false, false, false, L"", L"",
     L"/home/ann", L"/opt/tv/data/", L"/home/ann/.config/tavrune/", true},
    {"installed, XDG unset", L"/usr/bin/", false, false, true, false, L"", L"", L"/home/ann",
     L"/usr/share/tavrune/", L"/home/ann/.config/tavrune/", true},
    {"installed, XDG set with its separator", L"/usr/bin/", false, false, true, false, L"",
     L"/x/cfg/", L"/home/ann", L"/usr/share/tavrune/", L"/x/cfg/tavrune/", true},
    {"installed, XDG not absolute", L"/usr/bin/", false, false, true, false, L"", L"cfg",
     L"/home/ann/", L"/usr/share/tavrune/", L"/home/ann/.config/tavrune/", true},
    {"installed under /usr/local", L"/usr/local/bin/", false, false, true, false, L"", L"",
     L"/root", L"/usr/local/share/tavrune/", L"/root/.config/tavrune/", true},
    {"installed, no user folder", L"/usr/bin/", false, false, true, false, L"", L"", L"",
     L"/usr/share/tavrune/", L"/usr/bin/data/", false},
    {"portable data beats an installed help text", L"/usr/bin/", true, true, true, false, L"", L"",
     L"/home/ann", L"/usr/bin/data/", L"/usr/bin/data/", false},
    {"no data folder anywhere", L"/opt/tv/", false, false, false, false, L"", L"", L"/home/ann",
     L"/opt/tv/data/", L"/home/ann/.config/tavrune/", true},
    {"Windows, writable", L"D:/Tools/Tavrune/", true, true, false, true, AppData, L"", L"",
     L"D:/Tools/Tavrune/data/", L"D:/Tools/Tavrune/data/", false},
    {"Windows, read-only", L"C:/Program Files/Tavrune/", true, false, false, true, AppData,
     L"/x/cfg", L"/home/ann", L"C:/Program Files/Tavrune/data/",
     L"C:/Users/ann/AppData/Local/Tavrune/", true},
    {"Windows, read-only, no local application data", L"C:/Program Files/Tavrune/", true, false,
     false, true, L"", L"/x/cfg", L"/home/ann", L"C:/Program Files/Tavrune/data/",
     L"C:/Program Files/Tavrune/data/", false},
};

} // namespace

TEST(StateLocation, HelpTextAndConfigurationFolders)
{
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        // The converted strings are kept in locals so that the pointers passed to inputs stay
        // valid through the call.
        std::wstring programFolder = native(c.programFolder);
        std::wstring localAppData = native(c.localAppData);
        std::wstring xdgConfigHome = native(c.xdgConfigHome);
        std::wstring home = native(c.home);
        // The four flags stand side by side and are matched by position alone; swapping two would
        // still compile and test another rule.
        StateLocationInputs inputs{programFolder.c_str(), c.portableData, c.portableDataWritable,
                                   c.installedData,       c.windowsRules, localAppData.c_str(),
                                   xdgConfigHome.c_str(), home.c_str()};
        StateLocation location{};
        decideStateLocation(inputs, location);
        EXPECT_EQ(std::wstring(location.helpFolder), native(c.helpFolder));
        EXPECT_EQ(std::wstring(location.configFolder), native(c.configFolder));
        EXPECT_EQ(location.perUser, c.perUser);
    }
}

TEST(StateLocation, InstalledDataLiesBesideTheBinFolder)
{
    struct Folder {
        const wchar_t* programFolder;
        const wchar_t* installed;
    };
    // The last folder must be exactly bin, with a separator on both sides: /usr/sbin/ and
    // /usr/bin2/ fail on the name, and bin/ fails for want of a leading separator. The share
    // folder then takes the place of bin.
    const Folder folders[] = {
        {L"/usr/bin/", L"/usr/share/tavrune/"},
        {L"/bin/", L"/share/tavrune/"},
        {L"/usr/sbin/", L""},
        {L"/usr/bin2/", L""},
        {L"bin/", L""},
        {L"/opt/tavrune/", L""},
        {L"", L""},
    };
    for (const Folder& f : folders) {
        std::wstring programFolder = native(f.programFolder);
        SCOPED_TRACE(std::string(programFolder.begin(), programFolder.end()));
        // Starts with a character in place, so the cases without an installed folder pass only if
        // the function writes the empty string itself.
        wchar_t target[PathCapacity] = {L'x'};
        installedDataFolder(target, PathCapacity, programFolder.c_str());
        EXPECT_EQ(std::wstring(target), native(f.installed));
    }
}

TEST(StateLocation, AFolderThatDoesNotFitIsNone)
{
    std::wstring programFolder = native(L"/usr/bin/");
    // The full path has 19 characters. Cut to the 11 that fit here it would read /usr/share/, a
    // different folder, so the result must be empty instead.
    wchar_t target[12] = {};
    installedDataFolder(target, 12, programFolder.c_str());
    EXPECT_EQ(std::wstring(target), L"");

    // The home folder fits by itself with 2039 characters, but the 17 of /.config/tavrune/ bring
    // it to 2056, past the 2047 that the buffer holds beside its NUL.
    std::wstring home = L"/" + std::wstring(PathCapacity - 10, L'h');
    StateLocationInputs inputs{L"", false, false, false, false, L"", L"", home.c_str()};
    wchar_t user[PathCapacity] = {};
    userConfigFolder(user, PathCapacity, inputs);
    EXPECT_EQ(std::wstring(user), L"");
}

// "/home/ann/.config/tavrune/" is 26 characters: it needs a capacity of 27, its NUL included.
TEST(StateLocation, AUserFolderFitsOnlyWithRoomForItsNul)
{
    const std::wstring home = native(L"/home/ann");
    // The Windows flag is false and XDG_CONFIG_HOME is empty, so the path is built from the home
    // folder on each platform.
    const StateLocationInputs inputs{L"", false, false, false, false, L"", L"", home.c_str()};
    const struct {
        size_t capacity;
        const wchar_t* expected;
    } cases[] = {{27, L"/home/ann/.config/tavrune/"}, {26, L""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.capacity);
        // The buffer has its full size in both cases; only the capacity passed to the call is
        // reduced.
        wchar_t user[PathCapacity] = {};
        userConfigFolder(user, c.capacity, inputs);
        EXPECT_EQ(std::wstring(user), native(c.expected));
    }
}
