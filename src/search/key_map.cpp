// The fixed table of characters per virtual key (the US English layout) and the rules that
// turn a key and the case state into one typed character. Letters and digits come from
// their own rules; the table gives the unshifted and shifted character of the other keys.
#include "search/key_map.h"

#include <cstring>

#include "state/viewer_state.h"

namespace
{

constexpr WPARAM KeyCount = 256;

struct KeyCharacters {
    uint8_t key;
    char unshifted;
    char shifted;
};

constexpr KeyCharacters KeyTable[] = {
    {VK_SPACE, ' ', 0},
    {'0', 0, ')'},
    {'1', 0, '!'},
    {'2', 0, '@'},
    {'3', 0, '#'},
    {'4', 0, '$'},
    {'5', 0, '%'},
    {'6', 0, '^'},
    {'7', 0, '&'},
    {'8', 0, '*'},
    {'9', 0, '('},
    {VK_MULTIPLY, '*', 0},
    {VK_ADD, '+', 0},
    {VK_SUBTRACT, '-', 0},
    {VK_DIVIDE, '/', 0},
    {VK_OEM_1, ';', ':'},
    {VK_OEM_PLUS, '=', '+'},
    {VK_OEM_COMMA, ',', '<'},
    {VK_OEM_MINUS, '-', '_'},
    {VK_OEM_PERIOD, '.', '>'},
    {VK_OEM_2, '/', '?'},
    {VK_OEM_3, '`', '~'},
    {VK_OEM_4, '[', '{'},
    {VK_OEM_5, '\\', '|'},
    {VK_OEM_6, ']', '}'},
    {VK_OEM_7, '\'', '"'},
};

bool isLetterKey(WPARAM key)
{
    return key >= 'A' && key <= 'Z';
}

bool isDigitKey(WPARAM key)
{
    return key >= '0' && key <= '9';
}

} // namespace

void buildKeyMap()
{
    SearchState& search = viewer().search;
    std::memset(search.keyMap, 0, sizeof search.keyMap);
    for (const KeyCharacters& entry : KeyTable) {
        search.keyMap[entry.key][0] = entry.unshifted;
        search.keyMap[entry.key][1] = entry.shifted;
    }
}

bool isCharacterKey(WPARAM virtualKey)
{
    if (virtualKey >= KeyCount)
        return false;
    return isLetterKey(virtualKey) || isDigitKey(virtualKey) ||
           viewer().search.keyMap[virtualKey][0] != 0;
}

bool isUpperCase(bool capsLock, bool shift)
{
    return capsLock != shift;
}

char typedCharacter(WPARAM virtualKey, bool upper)
{
    if (virtualKey >= KeyCount)
        return 0;
    char key = static_cast<char>(virtualKey);
    if (isLetterKey(virtualKey))
        return upper ? key : static_cast<char>(key + 32);
    const char* characters = viewer().search.keyMap[virtualKey];
    if (isDigitKey(virtualKey))
        return upper ? characters[1] : key;
    return upper ? characters[1] : characters[0];
}
