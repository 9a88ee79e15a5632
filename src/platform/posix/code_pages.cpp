// Conversions between wide text and the two code pages the program uses: CP_ACP, which is
// Windows-1252 (every byte is one character), and CP_UTF8 with the path escapes of
// utf8_paths.h. Counts follow Win32: -1 means NUL-terminated (the NUL is converted and
// counted), an output capacity of 0 asks for the size needed, too small a buffer gives 0.
#include <climits>
#include <cstring>

#include "platform/posix/api.h"
#include "platform/posix/code_page_1252.h"
#include "platform/posix/utf8_paths.h"

namespace
{
constexpr unsigned char ReplacementUtf8[3] = {0xEF, 0xBF, 0xBD};

// The Windows-1252 byte of a character, or -1 when it has none.
int wideToAnsi(wchar_t character)
{
    auto value = static_cast<unsigned>(character);
    if (value < 0x80 || (value >= 0xA0 && value <= 0xFF))
        return static_cast<int>(value);
    for (int i = 0; i < 32; ++i)
        if (kCodePage1252High[static_cast<size_t>(i)] == character)
            return 0x80 + i;
    return -1;
}

bool knownCodePage(UINT codePage)
{
    return codePage == CP_ACP || codePage == CP_UTF8;
}

// The bytes of one character in the code page; sets *unmapped when the default stood in.
size_t encodeCharacter(UINT codePage, wchar_t character, char fallback, unsigned char* out,
                       bool* unmapped)
{
    if (codePage == CP_UTF8) {
        size_t size = encodeUtf8(character, out);
        if (size != 0)
            return size;
        std::memcpy(out, ReplacementUtf8, sizeof ReplacementUtf8);
        return sizeof ReplacementUtf8;
    }
    int byte = wideToAnsi(character);
    if (byte < 0) {
        *unmapped = true;
        out[0] = static_cast<unsigned char>(fallback);
    } else {
        out[0] = static_cast<unsigned char>(byte);
    }
    return 1;
}
} // namespace

int WideCharToMultiByte(UINT codePage, DWORD, LPCWCH wide, int wideCount, LPSTR bytes,
                        int byteCount, LPCCH defaultChar, LPBOOL usedDefault)
{
    if (!knownCodePage(codePage) || wide == nullptr || wideCount == 0 || wideCount < -1 ||
        byteCount < 0 || (byteCount > 0 && bytes == nullptr))
        return 0;
    if (codePage == CP_UTF8 && (defaultChar != nullptr || usedDefault != nullptr))
        return 0;
    size_t length = wideCount == -1 ? std::wcslen(wide) + 1 : static_cast<size_t>(wideCount);
    char fallback = defaultChar != nullptr ? *defaultChar : '?';
    bool unmapped = false;
    size_t count = 0;
    for (size_t i = 0; i < length; ++i) {
        unsigned char encoded[4];
        size_t size = encodeCharacter(codePage, wide[i], fallback, encoded, &unmapped);
        if (count + size > INT_MAX)
            return 0;
        if (byteCount > 0) {
            if (count + size > static_cast<size_t>(byteCount))
                return 0;
            std::memcpy(bytes + count, encoded, size);
        }
        count += size;
    }
    if (usedDefault != nullptr)
        *usedDefault = unmapped ? TRUE : FALSE;
    return static_cast<int>(count);
}

int MultiByteToWideChar(UINT codePage, DWORD, LPCCH bytes, int byteCount, LPWSTR wide,
                        int wideCount)
{
    if (!knownCodePage(codePage) || bytes == nullptr || byteCount == 0 || byteCount < -1 ||
        wideCount < 0 || (wideCount > 0 && wide == nullptr))
        return 0;
    const auto* text = reinterpret_cast<const unsigned char*>(bytes);
    size_t length = byteCount == -1 ? std::strlen(bytes) + 1 : static_cast<size_t>(byteCount);
    if (length > INT_MAX)
        return 0;
    size_t count = 0;
    for (size_t i = 0; i < length; ++count) {
        wchar_t character = 0;
        size_t used = 1;
        if (codePage == CP_UTF8)
            used = decodeUtf8(text + i, length - i, &character);
        else
            character = codePage1252Character(text[i]);
        if (wideCount > 0) {
            if (count >= static_cast<size_t>(wideCount))
                return 0;
            wide[count] = character;
        }
        i += used;
    }
    return static_cast<int>(count);
}
