// The window title and the file-name part of the shown path.
#include <string>

#include "document/title.h"
#include "state/text.h"
#include "support/fixture.h"

using Title = ViewerTest;

TEST_F(Title, NamesTheFile)
{
    const std::wstring sep(1, PathSeparator);
    struct Case {
        std::wstring path;
        std::wstring name;
    };
    const Case cases[] = {
        {L"C:" + sep + L"logs" + sep + L"app.log", L"app.log"},
        {sep + L"var" + sep + L"log" + sep + L"syslog", L"syslog"},
        {L"app.log", L"app.log"},
        {L"logs" + sep, L""},
        {L"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path.begin(), c.path.end()));
        DocumentState& document = viewer().document;
        copyWide(document.documentPath, PathCapacity, c.path.c_str());
        makeTitle();
        EXPECT_EQ(std::wstring(document.documentName), c.name);
        EXPECT_EQ(std::wstring(document.windowTitle), L"Tavrune: " + c.name);
    }
}

// A name longer than the name and title buffers is cut, never written past them.
TEST_F(Title, LongNameIsBounded)
{
    DocumentState& document = viewer().document;
    copyWide(document.documentPath, PathCapacity, std::wstring(PathCapacity - 1, L'n').c_str());
    makeTitle();
    EXPECT_EQ(std::wstring(document.documentName), std::wstring(NameCapacity - 1, L'n'));
    EXPECT_EQ(std::wstring(document.windowTitle),
              L"Tavrune: " + std::wstring(NameCapacity - 10, L'n'));
}

// The help text's title names the document F1 goes back to, and a long name is cut to the
// buffer rather than written past it.
TEST(HelpTitle, NamesTheWayBack)
{
    struct Case {
        std::wstring name;
        size_t capacity;
        std::wstring title;
    };
    const Case cases[] = {
        {L"app.log", NameCapacity, L"Tavrune: help (F1 returns to app.log)"},
        {L"", NameCapacity, L"Tavrune: help (F1 returns to )"},
        {L"app.log", 32, L"Tavrune: help (F1 returns to ap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
        wchar_t title[NameCapacity];
        makeHelpTitle(c.name.c_str(), title, c.capacity);
        EXPECT_EQ(std::wstring(title), c.title);
    }
}
