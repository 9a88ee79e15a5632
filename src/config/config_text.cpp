// The configuration text: eleven lines separated by LF (CR LF once written in text
// mode), built from the state as one bounded format.
#include "config/config_text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "state/viewer_state.h"

namespace
{

constexpr const char* ConfigFormat = "%d\n%d\n%d\n%d\n%d\n%llu\n%d\n%llu\n%s\n%s\n%s";

// Returns the length the whole text needs, even when the buffer cut it, or a negative number on
// failure.
int formatConfig(char* text, size_t capacity, const char* path, const char* fingerprint)
{
    const ViewerState& s = viewer();
    // Only the cursor's presence is stored: -1 gives 0, row 7 gives 1.
    return std::snprintf(text, capacity, ConfigFormat, s.layout.lineLimit, s.layout.windowLeft,
                         s.layout.windowTop, s.layout.cursorRow != -1 ? 1 : 0, s.layout.maximized,
                         static_cast<unsigned long long>(s.page.pageStart), s.layout.columnOffset,
                         static_cast<unsigned long long>(s.document.fileSize), path, fingerprint,
                         s.search.searchText);
}

} // namespace

size_t configText(char* text, size_t capacity, const char* fingerprint)
{
    const char* path = viewer().document.documentPathAnsi;
    if (std::strpbrk(path, "\r\n") != nullptr)
        path = "";
    // The ten lines before the search text must fit the bytes an older reader takes.
    const auto tenLinesRoom = static_cast<int>(std::min(capacity, size_t{ConfigBytes}));
    const auto searchBytes = static_cast<int>(std::strlen(viewer().search.searchText));
    int length = formatConfig(text, capacity, path, fingerprint);
    if (length >= 0 &&
        (static_cast<size_t>(length) >= capacity || length - searchBytes >= tenLinesRoom))
        length = formatConfig(text, capacity, "", fingerprint);
    if (length < 0 || capacity == 0)
        return 0;
    return std::min(static_cast<size_t>(length), capacity - 1);
}
