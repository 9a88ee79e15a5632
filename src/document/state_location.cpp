// The rule of where the help text and the configuration file lie, over what the platform
// tells (state_paths.cpp gathers it). Pure: no platform calls here.
#include "document/state_location.h"

#include <cwchar>

#include "document/program_paths.h"
#include "state/text.h"

namespace
{

const wchar_t InstalledDataName[] = L"share";
const wchar_t ProgramName[] = L"tavrune";
const wchar_t WindowsProgramName[] = L"Tavrune";

bool isEmpty(const wchar_t* text)
{
    return text == nullptr || text[0] == L'\0';
}

// Appends name and a separator, after a separator of its own unless target ends with one;
// false when the result does not fit.
bool appendFolder(wchar_t* target, size_t capacity, const wchar_t* name)
{
    const wchar_t separator[2] = {PathSeparator, L'\0'};
    size_t length = wideLength(target, capacity);
    size_t added = wideLength(name, capacity) + 1;
    if (length > 0 && !isPathSeparator(target[length - 1])) {
        appendWide(target, capacity, separator);
        ++added;
    }
    appendWide(target, capacity, name);
    appendWide(target, capacity, separator);
    return length + added < capacity;
}

} // namespace

void installedDataFolder(wchar_t* target, size_t capacity, const wchar_t* programFolder)
{
    if (capacity == 0)
        return;
    target[0] = L'\0';
    size_t length = folderLength(programFolder, NameCapacity);
    // PREFIX/bin/: the last name before the trailing separator is "bin".
    if (length < 5 || !isPathSeparator(programFolder[length - 5]) ||
        std::wmemcmp(programFolder + length - 4, L"bin", 3) != 0)
        return;
    size_t prefix = length - 4;
    if (prefix > capacity - 1)
        return;
    std::wmemcpy(target, programFolder, prefix);
    target[prefix] = L'\0';
    // A folder that did not fit its buffer whole is no folder at all.
    if (!appendFolder(target, capacity, InstalledDataName) ||
        !appendFolder(target, capacity, ProgramName))
        target[0] = L'\0';
}

void userConfigFolder(wchar_t* target, size_t capacity, const StateLocationInputs& inputs)
{
    if (capacity == 0)
        return;
    target[0] = L'\0';
    bool fits = true;
    if (inputs.windowsRules) {
        if (isEmpty(inputs.localAppData))
            return;
        copyWide(target, capacity, inputs.localAppData);
        fits = appendFolder(target, capacity, WindowsProgramName);
    } else if (!isEmpty(inputs.xdgConfigHome) && isPathSeparator(inputs.xdgConfigHome[0])) {
        copyWide(target, capacity, inputs.xdgConfigHome);
        fits = appendFolder(target, capacity, ProgramName);
    } else if (!isEmpty(inputs.home)) {
        copyWide(target, capacity, inputs.home);
        fits = appendFolder(target, capacity, L".config") &&
               appendFolder(target, capacity, ProgramName);
    }
    if (!fits)
        target[0] = L'\0';
}

void decideStateLocation(const StateLocationInputs& inputs, StateLocation& location)
{
    wchar_t portable[PathCapacity] = {};
    makeDataPath(portable, PathCapacity, inputs.programFolder, L"");

    copyWide(location.helpFolder, PathCapacity, portable);
    if (!inputs.portableData && inputs.installedData)
        installedDataFolder(location.helpFolder, PathCapacity, inputs.programFolder);

    copyWide(location.configFolder, PathCapacity, portable);
    location.perUser = false;
    if (inputs.portableData && inputs.portableDataWritable)
        return;
    // Without a folder of the user's, the file stays where the portable layout keeps it.
    userConfigFolder(location.configFolder, PathCapacity, inputs);
    location.perUser = location.configFolder[0] != L'\0';
    if (!location.perUser)
        copyWide(location.configFolder, PathCapacity, portable);
}
