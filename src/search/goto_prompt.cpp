// The prompt's keys and text: the typed characters of the user's layout that are printable
// ASCII, at most GotoCapacity - 1 of them; Enter hands the text to the moves.
#include "search/goto_prompt.h"

#include <cstdio>

#include "paging/goto_input.h"
#include "paging/goto_moves.h"
#include "state/redraw.h"
#include "state/viewer_state.h"

namespace
{

void closePrompt()
{
    // The text and length stay as they are, so submitPrompt can still read them after closing.
    viewer().gotoPrompt.open = false;
    requestRedraw();
}

void erasePromptCharacter()
{
    GotoState& prompt = viewer().gotoPrompt;
    if (prompt.length == 0)
        return;
    // With "120" and length 3, the length drops to 2 and text[2] becomes the terminator, leaving
    // "12".
    prompt.text[--prompt.length] = '\0';
    requestRedraw();
}

void submitPrompt()
{
    GotoState& prompt = viewer().gotoPrompt;
    // Remembers the press beyond the closing, so that gotoPromptKeyUp can claim the matching
    // release.
    prompt.enterDown = true;
    closePrompt();
    goTo(gotoRequestOf(prompt.text, prompt.length));
}

} // namespace

void toggleGotoPrompt()
{
    GotoState& prompt = viewer().gotoPrompt;
    if (prompt.open) {
        closePrompt();
        return;
    }
    prompt.open = true;
    prompt.length = 0;
    prompt.text[0] = '\0';
    requestRedraw();
}

bool gotoPromptOpen()
{
    return viewer().gotoPrompt.open;
}

bool gotoPromptKeyDown(WPARAM key)
{
    if (!gotoPromptOpen())
        return false;
    switch (key) {
    case VK_ESCAPE:
        closePrompt();
        return true;
    case VK_RETURN:
        submitPrompt();
        return true;
    case VK_BACK:
        erasePromptCharacter();
        return true;
    default:
        return false;
    }
}

// Does not look at the open flag itself; the caller asks gotoPromptOpen first.
bool typeGotoCharacter(char32_t character)
{
    GotoState& prompt = viewer().gotoPrompt;
    // The range check makes the narrowing to char lossless, and the length check keeps one byte
    // for the terminator.
    if (character < U' ' || character > U'~' || prompt.length >= GotoCapacity - 1)
        return false;
    prompt.text[prompt.length++] = static_cast<char>(character);
    prompt.text[prompt.length] = '\0';
    requestRedraw();
    return true;
}

bool gotoPromptKeyUp(WPARAM key)
{
    GotoState& prompt = viewer().gotoPrompt;
    // Tests enterDown rather than open, because Enter has already closed the prompt by its
    // release.
    if (key != VK_RETURN || !prompt.enterDown)
        return false;
    // Cleared so that one press claims just one release.
    prompt.enterDown = false;
    return true;
}

void gotoPromptLine(char* line, size_t capacity)
{
    const GotoState& prompt = viewer().gotoPrompt;
    std::snprintf(line, capacity, "go to: %.*s|", static_cast<int>(prompt.length), prompt.text);
}
