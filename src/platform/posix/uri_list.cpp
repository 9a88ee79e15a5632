// Reading a dropped text/uri-list: line by line, the local "file:" URIs decoded into paths,
// the other lines skipped.
#include "platform/posix/uri_list.h"

#include <cstring>

#include "platform/posix/utf8_paths.h"

namespace
{

// Room for the bytes of the longest path a drop can hand over, whatever its characters.
char pathBytes[4 * DropPathCapacity + 1];

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The length is checked first because text is a slice of the list and need not end in NUL.
bool startsWith(const char* text, size_t length, const char* prefix)
{
    const size_t prefixLength = std::strlen(prefix);
    return length >= prefixLength && std::strncmp(text, prefix, prefixLength) == 0;
}

// The path part of a file URI on this machine, or null.
const char* localPathOf(const char* uri, size_t length, const char* hostName, size_t* pathLength)
{
    if (!startsWith(uri, length, "file:"))
        return nullptr;
    const char* at = uri + 5;
    const char* end = uri + length;
    if (end - at >= 2 && at[0] == '/' && at[1] == '/') {
        const char* host = at + 2;
        const char* slash =
            static_cast<const char*>(std::memchr(host, '/', static_cast<size_t>(end - host)));
        if (slash == nullptr)
            return nullptr;
        const auto hostLength = static_cast<size_t>(slash - host);
        // Host names are compared case by case, and a null hostName leaves only the empty host and
        // localhost as local.
        const bool local = hostLength == 0 ||
                           (hostLength == 9 && std::strncmp(host, "localhost", 9) == 0) ||
                           (hostName != nullptr && std::strlen(hostName) == hostLength &&
                            std::strncmp(host, hostName, hostLength) == 0);
        if (!local)
            return nullptr;
        at = slash;
    }
    // Only an absolute path passes, so file:a is refused.
    if (at == end || *at != '/')
        return nullptr;
    *pathLength = static_cast<size_t>(end - at);
    return at;
}

// Decodes %XX escapes into pathBytes; false for a NUL, raw or escaped, and for a path with
// more bytes than pathBytes holds: a cut path could name another file.
bool decodePath(const char* path, size_t length)
{
    size_t out = 0;
    for (size_t i = 0; i < length; ++i) {
        char c = path[i];
        if (c == '%' && i + 2 < length && hexValue(path[i + 1]) >= 0 &&
            hexValue(path[i + 2]) >= 0) {
            c = static_cast<char>(hexValue(path[i + 1]) * 16 + hexValue(path[i + 2]));
            i += 2;
        }
        if (c == '\0' || out == sizeof pathBytes - 1)
            return false;
        pathBytes[out++] = c;
    }
    pathBytes[out] = '\0';
    return true;
}

} // namespace

int filePathsOfUriList(const char* list, size_t length, const char* hostName,
                       wchar_t (*paths)[DropPathCapacity], int capacity)
{
    int count = 0;
    size_t at = 0;
    while (at < length && count < capacity) {
        const char* line = list + at;
        const void* newline = std::memchr(line, '\n', length - at);
        size_t lineLength = newline != nullptr
                                ? static_cast<size_t>(static_cast<const char*>(newline) - line)
                                : length - at;
        at += lineLength + 1;
        if (lineLength > 0 && line[lineLength - 1] == '\r')
            --lineLength;
        if (lineLength == 0 || line[0] == '#')
            continue;
        size_t pathLength = 0;
        const char* path = localPathOf(line, lineLength, hostName, &pathLength);
        if (path == nullptr || !decodePath(path, pathLength))
            continue;
        // A path longer than a drop takes is left out whole, never cut.
        if (pathBytesToWide(pathBytes, paths[count], DropPathCapacity) >= DropPathCapacity)
            continue;
        ++count;
    }
    return count;
}
