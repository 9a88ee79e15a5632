// The search text as the user types and pastes it: characters are appended as UTF-8, removed one
// whole character at a time from the end, or all at once; F6 switches the matching mode. Every
// change asks for a redraw; the matcher compiles itself again at its next use.
#include "search/search_text.h"

#include "search/matching.h"
#include "state/redraw.h"
#include "state/utf8_decoding.h"
#include "state/viewer_state.h"

namespace
{

bool typeable(char32_t c)
{
    const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
    const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
    return !control && !surrogate && c <= 0x10FFFF;
}

bool continuationByte(char b)
{
    return (static_cast<unsigned char>(b) & 0xC0) == 0x80;
}

} // namespace

int32_t searchCharacterCount()
{
    const char* text = viewer().search.searchText;
    const int32_t bytes = searchLength();
    int32_t count = 0;
    for (int32_t k = 0; k < bytes; ++k)
        count += continuationByte(text[k]) ? 0 : 1;
    return count;
}

bool appendSearchCharacter(char32_t c)
{
    if (!typeable(c) || searchCharacterCount() >= SearchLimit)
        return false;
    char* text = viewer().search.searchText;
    const int32_t n = searchLength();
    unsigned char encoded[4];
    const int32_t length = encodeUtf8(c, encoded);
    if (n + length > SearchCapacity - 1)
        return false;
    for (int32_t k = 0; k < length; ++k)
        text[n + k] = static_cast<char>(encoded[k]);
    text[n + length] = '\0';
    requestRedraw();
    return true;
}

void clearSearchText()
{
    viewer().search.searchText[0] = '\0';
    requestRedraw();
}

void eraseSearchChar()
{
    char* text = viewer().search.searchText;
    int32_t n = searchLength();
    if (n == 0)
        return;
    --n;
    while (n > 0 && continuationByte(text[n]))
        --n;
    text[n] = '\0';
    requestRedraw();
}

void toggleAnyCase()
{
    SearchState& search = viewer().search;
    search.anyCase = !search.anyCase;
    requestRedraw();
}

void toggleRegex()
{
    SearchState& search = viewer().search;
    search.regex = !search.regex;
    requestRedraw();
}
