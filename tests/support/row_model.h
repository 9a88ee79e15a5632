// Where the rows of a file start, worked out from the line-end rule alone, for tests that
// hold the loader, the line steps and the find to it: a line ends at LF, CR LF or a lone CR,
// and a line is shown in pieces of rowBytes bytes (one empty row for an empty line).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ModelLine {
    uint64_t start;
    uint64_t length; // its text, the line end excluded
};

// The lines of the bytes, in order; bytes after the last line end form a last line.
std::vector<ModelLine> modelLines(const std::string& bytes);

// The start of every row, in order, for rows of rowBytes bytes.
std::vector<uint64_t> modelRowStarts(const std::string& bytes, uint64_t rowBytes);
