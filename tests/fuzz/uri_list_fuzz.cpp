// A libFuzzer target for the decoding of dropped uri lists, built with -DTAVRUNE_FUZZ=ON by
// clang and never run by the test command (tests/fuzz/README.md). Two checks per input: the
// input as a whole list gives paths that fit a drop, each starting at '/'; and the input as
// the escaped path of one file URI gives that path exactly, or nothing when it holds a NUL or
// is too long for a drop: a cut path or one ended early at a NUL must never come out.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "platform/posix/uri_list.h"
#include "platform/posix/utf8_paths.h"

namespace
{

wchar_t paths[DropPaths][DropPathCapacity];
char escaped[8 + 3 * 65536];
char back[4 * DropPathCapacity + 1];

void fail(const char* what)
{
    std::fprintf(stderr, "uri_list_fuzz: %s\n", what);
    std::abort();
}

void checkWholeList(const uint8_t* data, size_t size)
{
    const int count =
        filePathsOfUriList(reinterpret_cast<const char*>(data), size, "host", paths, DropPaths);
    if (count < 0 || count > DropPaths)
        fail("a count outside the capacity");
    for (int k = 0; k < count; ++k)
        if (paths[k][0] != L'/' || std::wcslen(paths[k]) >= DropPathCapacity)
            fail("a path that does not start at '/' or does not fit");
}

// "file:///" and every input byte as %XX: the one path must be '/' and the input, whole.
void checkOneEscapedPath(const uint8_t* data, size_t size)
{
    if (size > 65536)
        return;
    size_t length = 0;
    std::memcpy(escaped, "file:///", 8);
    length = 8;
    for (size_t k = 0; k < size; ++k)
        length += static_cast<size_t>(std::snprintf(escaped + length, 4, "%%%02X", data[k]));
    const int count = filePathsOfUriList(escaped, length, "host", paths, DropPaths);
    const bool holdsNul = std::memchr(data, 0, size) != nullptr;
    // Left out: a NUL, or too long for a drop (more characters than it takes, at most a
    // character a byte).
    if (count == 0 && !holdsNul && size + 1 < DropPathCapacity)
        fail("a path that fits a drop was left out");
    if (count == 0)
        return;
    if (count != 1 || holdsNul)
        fail("a path with a NUL came out, or more than one");
    if (!widePathToBytes(paths[0], back, sizeof back))
        fail("a path that does not convert back");
    if (back[0] != '/' || std::strlen(back) != size + 1 || std::memcmp(back + 1, data, size) != 0)
        fail("the path is not the input whole");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    checkWholeList(data, size);
    checkOneEscapedPath(data, size);
    return 0;
}
