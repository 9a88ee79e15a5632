// The rows of a file by the line-end rule, written out byte by byte without the viewer's code.
#include "support/row_model.h"

std::vector<ModelLine> modelLines(const std::string& bytes)
{
    std::vector<ModelLine> lines;
    uint64_t start = 0;
    for (uint64_t k = 0; k < bytes.size(); ++k) {
        const char b = bytes[k];
        if (b != '\n' && b != '\r')
            continue;
        lines.push_back({start, k - start});
        if (b == '\r' && k + 1 < bytes.size() && bytes[k + 1] == '\n')
            ++k;
        start = k + 1;
    }
    if (start < bytes.size())
        lines.push_back({start, bytes.size() - start});
    return lines;
}

std::vector<uint64_t> modelRowStarts(const std::string& bytes, uint64_t rowBytes)
{
    std::vector<uint64_t> starts;
    for (const ModelLine& line : modelLines(bytes)) {
        starts.push_back(line.start);
        for (uint64_t piece = rowBytes; piece < line.length; piece += rowBytes)
            starts.push_back(line.start + piece);
    }
    return starts;
}
