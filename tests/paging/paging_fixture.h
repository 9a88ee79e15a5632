// Helpers of the paging tests: files of numbered lines, a sparse file past 4 GiB and the text
// of a stored row, all over the shown document of ViewerTest.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "paging/page_loader.h"
#include "state/viewer_state.h"
#include "support/fixture.h"
#include "support/numbered_lines.h"

namespace paging_test
{

// The numbered files of these tests are numberedLines(count, "L", 4): line k starts at 6 x k.

// The stored bytes of row i.
inline std::string rowString(int i)
{
    const PageState& page = viewer().page;
    return std::string(page.rowText[i], static_cast<size_t>(page.rowLength[i] - 2));
}

// Loads the page at start in the given mode, as a caller of loadPage does.
inline void loadAt(FileOffset start, LoadMode mode = LoadMode::Reload)
{
    viewer().page.pageStart = start;
    viewer().page.loadMode = mode;
    loadPage();
}

// Fills the row store and the load results with values no load produces.
inline void markPage()
{
    PageState& page = viewer().page;
    for (int i = 0; i < MaxRows; ++i) {
        page.rowText[i][0] = '#';
        page.rowLength[i] = 77;
    }
    page.secondRowStart = 111;
    page.pageEnd = 222;
    page.pageBytes = 333;
    page.widestRow = 444;
    page.hitEnd = true;
}

// Writes bytes at offset of a new file whose earlier bytes are a hole (zeros).
inline std::filesystem::path writeSparse(const std::filesystem::path& file, long long offset,
                                         const std::string& bytes)
{
    FILE* out = nullptr;
    _wfopen_s(&out, file.wstring().c_str(), L"wb");
    if (out == nullptr)
        return file;
    _fseeki64(out, offset, SEEK_SET);
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
    return file;
}

// A file past 4 GiB: a hole, a LF at Base - 1 that ends the hole's line, then six lines:
// alpha at Base, bravo +6, charlie +12, delta +20, echo +26, foxtrot +31, the end at +39.
constexpr FileOffset Base = 0x100000000ull + 12288;

inline std::filesystem::path writeBigFile(const TempFolder& temp)
{
    return writeSparse(temp.path() / "big.log", static_cast<long long>(Base - 1),
                       "\nalpha\nbravo\ncharlie\ndelta\necho\nfoxtrot\n");
}

// Cuts the shown file to size while its measured fileSize stays as it was.
inline void shrinkShownFile(const std::filesystem::path& file, std::uintmax_t size)
{
    DocumentState& document = viewer().document;
    std::fclose(document.file);
    document.file = nullptr;
    std::filesystem::resize_file(file, size);
    _wfopen_s(&document.file, file.wstring().c_str(), L"rb");
}

} // namespace paging_test
