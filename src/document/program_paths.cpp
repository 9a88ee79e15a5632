// The program folder, the data paths beside the program and the command-line rule.
// The "program folder" ends with its separator; the "data paths" are the help text and
// the configuration file in its "data" folder.
#include "document/program_paths.h"

#include <algorithm>
#include <cstring>

#include "state/text.h"
#include "state/viewer_state.h"

namespace
{

constexpr size_t NoArgumentLength = 2; // a command line this short names no file

} // namespace

size_t folderLength(const wchar_t* path, size_t capacity)
{
    return folderPartLength(
        path, wideLength(path, capacity), [](wchar_t c) { return c == PathSeparator; });
}

void setProgramFolder(const wchar_t* programPath)
{
    DocumentState& document = viewer().document;
    size_t length = folderLength(programPath, NameCapacity);
    if (length > NameCapacity - 1)
        length = NameCapacity - 1;
    std::memset(document.programFolder, 0, sizeof document.programFolder);
    std::wmemcpy(document.programFolder, programPath, length);
    document.programFolderLength = static_cast<int32_t>(length);
}

void findProgramFolder()
{
    wchar_t programPath[NameCapacity] = {};
    GetModuleFileNameW(nullptr, programPath, NameCapacity);
    setProgramFolder(programPath);
}

void makeDataPath(wchar_t* target, size_t capacity, const wchar_t* folder, const wchar_t* name)
{
    const wchar_t separator[2] = {PathSeparator, L'\0'};
    copyWide(target, capacity, folder);
    appendWide(target, capacity, L"data");
    appendWide(target, capacity, separator);
    appendWide(target, capacity, name);
}

// A command line holding a quote anywhere loses its first and last characters.
CommandDocument commandLineDocument(const wchar_t* commandLine, wchar_t* path, size_t capacity)
{
    size_t n = wideLength(commandLine, CommandCapacity);
    if (n <= NoArgumentLength || capacity == 0)
        return CommandDocument::None;
    bool quoted = std::wmemchr(commandLine, L'"', n) != nullptr;
    const wchar_t* first = quoted ? commandLine + 1 : commandLine;
    size_t count = quoted ? n - 2 : n;
    CommandDocument result = CommandDocument::Named;
    if (count > capacity - 1) {
        result = CommandDocument::TooLong;
        size_t name = count;
        while (name > 0 && !isPathSeparator(first[name - 1]))
            --name;
        first += name;
        count = std::min(count - name, capacity - 1);
    }
    std::wmemcpy(path, first, count);
    path[count] = L'\0';
    return result;
}

void takeCommandLine()
{
    DocumentState& document = viewer().document;
    const CommandDocument named =
        commandLineDocument(document.commandPath, document.documentPath, PathCapacity);
    if (named == CommandDocument::Named)
        return;
    if (named == CommandDocument::TooLong) {
        copyWide(document.documentName, NameCapacity, document.documentPath);
        document.documentPath[0] = L'\0';
        return;
    }
    document.readmeAtStart = true;
    copyWide(document.documentPath, PathCapacity, document.readmePath);
}

int32_t makeAnsiPath(char* target, int32_t capacity, const wchar_t* path)
{
    if (capacity <= 0)
        return 0;
    std::memset(target, 0, static_cast<size_t>(capacity));
    int wideCount = static_cast<int>(wideLength(path, PathCapacity));
    if (wideCount == 0)
        return 0;
    int length = WideCharToMultiByte(PathCodePage, 0, path, wideCount, target, capacity - 1,
                                     nullptr, nullptr);
    // A form that does not fit is not kept in part.
    if (length <= 0) {
        std::memset(target, 0, static_cast<size_t>(capacity));
        return 0;
    }
    return length;
}
