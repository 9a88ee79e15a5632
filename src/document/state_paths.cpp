// What the state location rule needs to know, asked of the platform: whether the program's
// data folder exists and can be written, whether an installed help text lies beside the
// program's prefix, and the user's folders from the environment.
#include "document/state_paths.h"

#include "document/program_paths.h"
#include "document/state_location.h"
#include "platform/win32.h"
#include "state/text.h"

namespace
{

bool isFolder(const wchar_t* path)
{
    DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool isFile(const wchar_t* path)
{
    DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Creates a file of this process's own name in the folder, deleted as it is closed, so the
// probe never leaves a file behind and two starting viewers do not meet.
bool canCreateFileIn(const wchar_t* folder)
{
    wchar_t probe[PathCapacity] = {};
    copyWide(probe, PathCapacity, folder);
    appendWide(probe, PathCapacity, L"probe-");
    appendNumber(probe, PathCapacity, GetCurrentProcessId());
    appendWide(probe, PathCapacity, L".tmp");
    HANDLE file = CreateFileW(probe, GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}

// An environment variable's value; empty when unset or longer than the buffer.
void readEnvironment(const wchar_t* name, wchar_t* value, DWORD capacity)
{
    DWORD length = GetEnvironmentVariableW(name, value, capacity);
    if (length == 0 || length >= capacity)
        value[0] = L'\0';
}

} // namespace

bool makeFolders(const wchar_t* folder)
{
    wchar_t prefix[PathCapacity] = {};
    size_t length = wideLength(folder, PathCapacity);
    // Each prefix that ends before a separator, the drive or the root failing harmlessly.
    for (size_t end = 1; end < length; ++end) {
        if (!isPathSeparator(folder[end]))
            continue;
        std::wmemcpy(prefix, folder, end);
        prefix[end] = L'\0';
        if (!isFolder(prefix))
            CreateDirectoryW(prefix, nullptr);
    }
    return isFolder(folder);
}

void locateStateFiles()
{
    DocumentState& document = viewer().document;
    wchar_t portable[PathCapacity] = {};
    makeDataPath(portable, PathCapacity, document.programFolder, L"");
    wchar_t installedHelp[PathCapacity] = {};
    installedDataFolder(installedHelp, PathCapacity, document.programFolder);
    bool installedPlace = installedHelp[0] != L'\0';
    appendWide(installedHelp, PathCapacity, L"readme.txt");
    wchar_t localAppData[PathCapacity] = {};
    wchar_t xdgConfigHome[PathCapacity] = {};
    wchar_t home[PathCapacity] = {};
    readEnvironment(L"LOCALAPPDATA", localAppData, PathCapacity);
    readEnvironment(L"XDG_CONFIG_HOME", xdgConfigHome, PathCapacity);
    readEnvironment(L"HOME", home, PathCapacity);

    StateLocationInputs inputs{};
    inputs.programFolder = document.programFolder;
    inputs.portableData = isFolder(portable);
    inputs.portableDataWritable = inputs.portableData && canCreateFileIn(portable);
    inputs.installedData = installedPlace && isFile(installedHelp);
    inputs.windowsRules = PathSeparator == L'\\';
    inputs.localAppData = localAppData;
    inputs.xdgConfigHome = xdgConfigHome;
    inputs.home = home;
    StateLocation location{};
    decideStateLocation(inputs, location);

    copyWide(document.readmePath, PathCapacity, location.helpFolder);
    appendWide(document.readmePath, PathCapacity, L"readme.txt");
    copyWide(document.configPath, PathCapacity, location.configFolder);
    appendWide(document.configPath, PathCapacity, L"config.txt");
    if (location.perUser)
        makeFolders(location.configFolder);
}
