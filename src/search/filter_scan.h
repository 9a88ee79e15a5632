// The filter's rule over a block of file bytes, pure: the rows the page loader would store,
// walked from a row start, each kept when the matcher's verdict on its stored bytes is the one
// the view wants. A block is FindBlock (bytes with the offset of the first); rows are told
// apart as the loader reads them: up to a line end (LF, CR LF or a lone CR, line_ends.h) or
// rowBytes bytes, a cut right before a line's end taking that end along, the stored bytes
// ending at the first CR or LF. In a UTF-16 file (`encoding`) rows are the loader's UTF-16 rows
// (paging/utf16_rows.h), read from offsets aligned to the code units, and the matcher is asked
// about their UTF-8 form.
#pragma once

#include <cstdint>

#include "search/find_scan.h"
#include "state/matcher_record.h"
#include "state/text_encoding.h"

struct FilterRule {
    const Matcher* matcher;
    int32_t rowBytes;   // bytes of one line read, lineLimit - 1
    FileOffset fileEnd; // no row starts at or past it
    bool keepMatching;  // true: rows with a match; false: rows without one
    bool keepAll;       // an empty search text: every row is kept
    // The matching view skips to the next row with a hit as the find does (find_scan.h):
    // its literal byte looked for first and its partner, -1 for none.
    int32_t anchor;
    int32_t partner;
    MatchScratch* scratch; // the matcher's working memory for a row's verdict
    TextEncoding encoding; // a UTF-16 file's rows are walked by code units
};

// The bytes a block must hold past a row's start for the row to be decided: a line read and
// its line end, in the rule's encoding.
int32_t filterRowReach(const FilterRule& rule);

struct FilterScan {
    FileOffset next; // the first row start not looked at (`below` when a skip passed it)
    int32_t kept;    // rows written to the kept array
    bool finished;   // next reached `below` or the file's end
    // Where the rows go on past next: next itself, or the row start a skip of the matching
    // view landed on past `below`, no row before it being kept.
    FileOffset resume;
};

// Where the row that starts at `at` ends (the next row's start), when the block holds every
// byte that decides it; false when it needs a byte past the block.
bool filterRowEnd(const FilterRule& rule, const FindBlock& block, FileOffset at, FileOffset& end);

// The stored bytes of the row at `at` (wholly inside the block): up to its first CR or LF,
// rowBytes or the file's end; in a UTF-16 file the row's UTF-8 form, decoded into the
// scratch. Gives them and writes their count.
const unsigned char* filterRowText(const FilterRule& rule, const FindBlock& block, FileOffset at,
                                   int32_t& stored);

// Whether the row at `at` (wholly inside the block) is kept by the rule.
bool filterRowKept(const FilterRule& rule, const FindBlock& block, FileOffset at);

// Walks the rows from `at` (a row start inside the block) that start before `below`, writing
// the starts of kept rows to kept[0..keptMost) and stopping after the last one fits; stops
// too where the block cannot decide a row's end.
FilterScan scanFilterRows(const FilterRule& rule, const FindBlock& block, FileOffset at,
                          FileOffset below, FileOffset* kept, int32_t keptMost);

// The first row start at or after `from`: the byte after the next line feed at or after
// from - 1 (from itself at 0), in a UTF-16 file after the next LF unit at or after the unit
// before `from`; false when the block holds no such line feed.
bool lineOriginFrom(const FindBlock& block, FileOffset from, TextEncoding encoding,
                    FileOffset& origin);
