// The window title: "Tavrune: " and the file-name part of the shown path, or the help
// text's title, which names the document F1 returns to.
#include "document/title.h"

#include <cstring>

#include "document/program_paths.h"
#include "state/text.h"
#include "state/viewer_state.h"

namespace
{

constexpr const wchar_t* TitlePrefix = L"Tavrune: ";
constexpr const wchar_t* HelpTitlePrefix = L"Tavrune: help (F1 returns to ";
constexpr const wchar_t* HelpTitleEnd = L")";

} // namespace

const wchar_t* fileNamePart(const wchar_t* path)
{
    return path + folderLength(path, PathCapacity);
}

void makeTitle()
{
    DocumentState& document = viewer().document;
    // A path too long to open was left empty; the command line's rule put its name here.
    if (document.documentPath[0] != L'\0') {
        std::memset(document.documentName, 0, sizeof document.documentName);
        copyWide(document.documentName, NameCapacity, fileNamePart(document.documentPath));
    }
    copyWide(document.windowTitle, NameCapacity, TitlePrefix);
    appendWide(document.windowTitle, NameCapacity, document.documentName);
}

void makeHelpTitle(const wchar_t* documentName, wchar_t* title, size_t capacity)
{
    copyWide(title, capacity, HelpTitlePrefix);
    appendWide(title, capacity, documentName);
    appendWide(title, capacity, HelpTitleEnd);
}

void showWindowTitle()
{
    const ViewerState& s = viewer();
    if (!s.help.helpShown) {
        SetWindowTextW(s.mainWindow, s.document.windowTitle);
        return;
    }
    wchar_t helpTitle[NameCapacity];
    makeHelpTitle(s.document.documentName, helpTitle, NameCapacity);
    SetWindowTextW(s.mainWindow, helpTitle);
}
