// Renders the README's screenshot with the viewer itself: the program started in the
// headless backend on a log, a search text typed with Shift held, the cursor row shown,
// then the window's client area saved as a PNG.
// Usage: tavrune_readme_screenshot LOG SEARCH_TEXT OUTPUT.png (the search text in capitals)
#include <cstdio>
#include <cstring>

#include "app/entry.h"
#include "platform/posix/headless/headless.h"
#include "platform/posix/utf8_paths.h"
#include "state/viewer_state.h"

namespace
{

constexpr size_t CommandCapacity = 2048;

void typeCapitals(const char* text)
{
    headlessKeyDown(VK_SHIFT);
    for (const char* c = text; *c != '\0'; ++c)
        headlessKeyPress(static_cast<unsigned char>(*c));
    headlessKeyUp(VK_SHIFT);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s LOG SEARCH_TEXT OUTPUT.png\n", argv[0]);
        return 2;
    }
    static wchar_t commandLine[CommandCapacity];
    commandLine[0] = L'"';
    size_t length = pathBytesToWide(argv[1], commandLine + 1, CommandCapacity - 2);
    if (length > CommandCapacity - 3)
        return 1;
    commandLine[1 + length] = L'"';
    headlessStart();
    initProcessStartValues();
    if (!startViewer(nullptr, commandLine, SW_SHOWNORMAL))
        return 1;
    headlessPump();
    typeCapitals(argv[2]);
    headlessKeyPress(VK_INSERT);
    headlessPump();
    return headlessSavePng(argv[3]) ? 0 : 1;
}
