// The restore of the stored page position: the stored path must name this document
// (the whole path, or only its file name when the size is exactly the same), the file
// must not have shrunk and the ten sampled bytes must be unchanged.
#include "config/position_restore.h"

#include <algorithm>
#include <cstring>

#include "config/config_reading.h"
#include "config/fingerprint.h"
#include "document/text_detection.h"
#include "state/text.h"
#include "state/viewer_state.h"

namespace
{

constexpr size_t TokenDigits = 3; // bytes of a fingerprint token that are read

bool isSeparator(char c)
{
    return c == '/' || c == '\\';
}

// The file-name part of an ANSI path; either separator counts.
const char* nameOf(const char* path)
{
    return path + folderPartLength(path, std::strlen(path), isSeparator);
}

bool fullPathMatches(const StoredDocument& d)
{
    size_t length = d.currentPathLength > 0 ? static_cast<size_t>(d.currentPathLength) : 0;
    return std::strlen(d.storedPath) >= length &&
           std::memcmp(d.currentPath, d.storedPath, length) == 0;
}

bool fileNameMatches(const StoredDocument& d)
{
    const char* name = nameOf(d.currentPath);
    size_t nameLength = std::strlen(name);
    size_t storedLength = std::strlen(d.storedPath);
    if (storedLength > 0 && d.storedPath[storedLength - 1] == '\r')
        --storedLength;
    return storedLength >= nameLength &&
           std::memcmp(d.storedPath + storedLength - nameLength, name, nameLength) == 0;
}

} // namespace

bool storedDocumentMatches(const StoredDocument& document)
{
    if (fullPathMatches(document))
        return document.storedSize <= document.currentSize;
    if (fileNameMatches(document))
        return document.storedSize == document.currentSize;
    return false;
}

bool expectedSamples(const char* line, FingerprintSamples& values)
{
    size_t taken = 0;
    const char* token = line;
    for (const char* p = line; *p != '\0' && taken < values.size(); ++p) {
        if (*p != ' ')
            continue;
        char head[TokenDigits + 1] = {};
        std::memcpy(head, token, std::min(static_cast<size_t>(p - token), TokenDigits));
        values[taken++] = leadingNumber(head);
        token = p + 1;
    }
    return taken == values.size();
}

// Samples that all lie past the end of the file tie the position to no byte of it.
bool fingerprintMatches(const char* line, const FingerprintSamples& now)
{
    FingerprintSamples expected{};
    if (!expectedSamples(line, expected) || expected != now)
        return false;
    return std::any_of(now.begin(), now.end(), [](int32_t sample) { return sample != -1; });
}

void restorePosition()
{
    ViewerState& s = viewer();
    const ConfigRecord& config = s.config;
    if (config.lineLengths[PageStartLine] == 0 || config.lineLengths[SizeLine] == 0 ||
        config.lineLengths[PathLine] == 0 || s.document.file == nullptr)
        return;
    if (s.document.configDone || s.help.helpSwitching || s.document.dropOpening)
        return;
    FileOffset pageStart = leadingOffset(config.lines[PageStartLine]);
    StoredDocument stored{s.document.documentPathAnsi, s.document.documentPathAnsiLength,
                          s.document.fileSize, config.lines[PathLine],
                          leadingOffset(config.lines[SizeLine])};
    // A page start at or past the end would show a blank page that no move leaves.
    if (!storedDocumentMatches(stored) || pageStart >= s.document.fileSize)
        return;
    FingerprintSamples now =
        readSamples(s.document.file, fingerprintOffsets(pageStart, stored.storedSize));
    if (!fingerprintMatches(config.lines[FingerprintLine], now))
        return;
    // F8's choice saved with the page comes back with it, and the page aligns to its units.
    if (s.document.storedEncodingChosen)
        useEncoding(s.document.storedEncoding, true);
    s.page.pageStart = alignedOffset(pageStart, s.document.encoding);
    // A negative column would point before the row's first byte.
    int32_t column = leadingNumber(config.lines[ColumnLine]);
    s.layout.columnOffset = column > 0 ? column : 0;
}
