// Conversions between wide text and the code page the program uses, CP_ACP, which is
// Windows-1252 here: every byte is one character and every character one byte; and from wide
// text to CP_UTF8, a path's own bytes, with the escapes of utf8_paths.h turned back into the
// bytes they stand for. Counts follow Win32: -1 means NUL-terminated (the NUL is converted and
// counted), an output capacity of 0 asks for the size needed, too small a buffer gives 0.
#include <climits>
#include <cstring>

#include "platform/posix/api.h"
#include "platform/code_page_1252.h"
#include "platform/posix/utf8_paths.h"

namespace
{

// The Windows-1252 byte of a character, or -1 when it has none.
int wideToAnsi(wchar_t character)
{
    auto value = static_cast<unsigned>(character);
    if (value < 0x80 || (value >= 0xA0 && value <= 0xFF))
        return static_cast<int>(value);
    for (size_t i = 0; i < CodePage1252High.size(); ++i)
        if (CodePage1252High[i] == character)
            return 0x80 + static_cast<int>(i);
    return -1;
}

// The UTF-8 bytes of wide text; 0 when a character has no byte form or the buffer is short.
int utf8Bytes(LPCWCH wide, size_t length, LPSTR bytes, int byteCount)
{
    size_t count = 0;
    for (size_t i = 0; i < length; ++i) {
        unsigned char encoded[4];
        size_t size = encodeUtf8(wide[i], encoded);
        if (size == 0 || count + size > INT_MAX)
            return 0;
        if (byteCount > 0) {
            if (count + size > static_cast<size_t>(byteCount))
                return 0;
            std::memcpy(bytes + count, encoded, size);
        }
        count += size;
    }
    return static_cast<int>(count);
}

} // namespace

int WideCharToMultiByte(UINT codePage, DWORD, LPCWCH wide, int wideCount, LPSTR bytes,
                        int byteCount, LPCCH defaultChar, LPBOOL usedDefault)
{
    if ((codePage != CP_ACP && codePage != CP_UTF8) || wide == nullptr || wideCount == 0 ||
        wideCount < -1 || byteCount < 0 || (byteCount > 0 && bytes == nullptr))
        return 0;
    size_t length = wideCount == -1 ? std::wcslen(wide) + 1 : static_cast<size_t>(wideCount);
    if (codePage == CP_UTF8)
        return defaultChar == nullptr && usedDefault == nullptr
                   ? utf8Bytes(wide, length, bytes, byteCount)
                   : 0;
    if (length > INT_MAX || (byteCount > 0 && length > static_cast<size_t>(byteCount)))
        return 0;
    char fallback = defaultChar != nullptr ? *defaultChar : '?';
    bool unmapped = false;
    for (size_t i = 0; i < length; ++i) {
        int byte = wideToAnsi(wide[i]);
        unmapped = unmapped || byte < 0;
        if (byteCount > 0)
            bytes[i] = byte < 0 ? fallback : static_cast<char>(byte);
    }
    if (usedDefault != nullptr)
        *usedDefault = unmapped ? TRUE : FALSE;
    return static_cast<int>(length);
}

int MultiByteToWideChar(UINT codePage, DWORD, LPCCH bytes, int byteCount, LPWSTR wide,
                        int wideCount)
{
    if (codePage != CP_ACP || bytes == nullptr || byteCount == 0 || byteCount < -1 ||
        wideCount < 0 || (wideCount > 0 && wide == nullptr))
        return 0;
    const auto* text = reinterpret_cast<const unsigned char*>(bytes);
    size_t length = byteCount == -1 ? std::strlen(bytes) + 1 : static_cast<size_t>(byteCount);
    if (length > INT_MAX || (wideCount > 0 && length > static_cast<size_t>(wideCount)))
        return 0;
    for (size_t i = 0; i < length && wideCount > 0; ++i)
        wide[i] = codePage1252Character(text[i]);
    return static_cast<int>(length);
}
