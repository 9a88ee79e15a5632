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
    {32, ' ', 0},     {48, 0, ')'},    {49, 0, '!'},    {50, 0, '@'},     {51, 0, '#'},
    {52, 0, '$'},     {53, 0, '%'},    {54, 0, '^'},    {55, 0, '&'},     {56, 0, '*'},
    {57, 0, '('},     {106, '*', 0},   {107, '+', 0},   {109, '-', 0},    {111, '/', 0},
    {186, ';', ':'},  {187, '=', '+'}, {188, ',', '<'}, {189, '-', '_'},  {190, '.', '>'},
    {191, '/', '?'},  {192, '`', '~'}, {219, '[', '{'}, {220, '\\', '|'}, {221, ']', '}'},
    {222, '\'', '"'},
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
