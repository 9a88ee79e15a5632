// The regular-expression engine against PCRE2 (Linux only; PCRE2 is the reference, never part
// of the program): random patterns of the supported syntax over random rows, in byte and
// UTF-8 mode, exact and any case. Row verdicts (the DFA's and the span search's) and the
// non-empty spans of global matching must agree for every case.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "regex/regex_compiler.h"
#include "regex/regex_dfa.h"
#include "regex/regex_spans.h"
#include "state/case_folding.h"

namespace
{

// Builds random patterns and rows from fixed seeds, runs them through both engines and compares
// the results. Generator writes a pattern as code points; encoded() turns it into UTF-8 for
// compileRegex and into the mode's own encoding for PCRE2. For each row referenceOutcome()
// collects PCRE2's verdict and spans, which are held against regexMatchSpans and regexRowMatches.
// The program, cache, threads and span buffer are shared by all cases, and program is refilled for
// each pattern before its rows are searched.
RegexProgram program;
// Not reset here when program is recompiled for the next pattern.
RegexDfaCache cache;
RegexThreads threads;
// The longest row is 3002 bytes: 2998, still below the greatest length drawn, plus one four-byte
// character. It cannot hold more non-empty spans than bytes, so the buffer needs at least that
// many places for the comparison to be complete.
RegexSpan spans[RegexPatternLimit * 40];

struct Mode {
    bool utf8;
    bool anyCase;
};

// The characters patterns and rows are made of: a few that fold, a few that do not, per mode.
// In byte mode with any case only ASCII letters appear in patterns (see the known differences).
const std::vector<char32_t>& patternAlphabet(const Mode& mode)
{
    // Holds both cases of U+00E9 and the three sigmas, which fold together, beside U+65E5, which
    // has no case.
    static const std::vector<char32_t> utf8Letters = {
        U'a', U'b',      U'c',      U'A',      U'B',      U'x',      U'1',      U'_',     U' ',
        U'-', U'\u00E9', U'\u00C9', U'\u03A3', U'\u03C3', U'\u03C2', U'\u0436', U'\u65E5'};
    // Each letter here needs a Windows-1252 byte. U+0160 and U+20AC have bytes (8A and 80) that
    // differ from their code points, so a missing conversion shows up.
    static const std::vector<char32_t> byteLetters = {
        U'a', U'b', U'c', U'A',      U'B',      U'x',      U'1',
        U'_', U' ', U'-', U'\u00E9', U'\u00C9', U'\u0160', U'\u20AC'};
    static const std::vector<char32_t> asciiLetters = {U'a', U'b', U'c', U'A', U'B',
                                                       U'x', U'1', U'_', U' ', U'-'};
    if (mode.utf8)
        return utf8Letters;
    return mode.anyCase ? asciiLetters : byteLetters;
}

// Patterns and rows draw from the same random sequence. Adding, removing or reordering a single
// draw therefore changes everything generated after it in that mode.
struct Generator {
    std::mt19937 random;
    Mode mode;

    // Gives 0 to count - 1; count must be above zero, as it is the divisor.
    int32_t below(int32_t count)
    {
        return static_cast<int32_t>(random() % static_cast<uint32_t>(count));
    }

    char32_t letter()
    {
        const auto& alphabet = patternAlphabet(mode);
        return alphabet[static_cast<size_t>(below(static_cast<int32_t>(alphabet.size())))];
    }

    // A letter that may end a class range: any but '-'.
    char32_t rangeEnd()
    {
        const char32_t end = letter();
        return end == U'-' ? U'x' : end;
    }

    void hexEscape(std::u32string& out)
    {
        static const char digits[] = "0123456789abcdef";
        const int32_t value = mode.anyCase && !mode.utf8 ? below(128) : below(256);
        // Nothing has been appended yet, so drawing again leaves no half-written escape behind.
        if (value == '\n' || value == '\r')
            return hexEscape(out);
        out += U"\\x";
        // For example 233 gives 233 / 16 = 14 and 233 % 16 = 9, which is \xe9.
        out += static_cast<char32_t>(digits[value / 16]);
        out += static_cast<char32_t>(digits[value % 16]);
    }

    void classItem(std::u32string& out)
    {
        // Cases 0 to 4 are the special items; the remaining three values of eight give a single
        // letter.
        switch (below(8)) {
        case 0:
            out += U"\\d";
            break;
        case 1:
            out += below(2) == 0 ? U"\\w" : U"\\W";
            break;
        case 2:
            out += below(2) == 0 ? U"\\s" : U"\\D";
            break;
        case 3: {
            char32_t first = rangeEnd();
            char32_t last = rangeEnd();
            // A range must ascend in the mode's own order or it does not compile. In byte mode
            // U+20AC is byte 80 and U+00E9 is byte E9, so the range from the first to the second
            // is in order although the code points descend.
            const bool ordered =
                mode.utf8 ? first <= last : windows1252Byte(first) <= windows1252Byte(last);
            if (!ordered)
                std::swap(first, last);
            out += first;
            out += U'-';
            out += last;
            break;
        }
        case 4:
            out += below(2) == 0 ? U"a-z" : U"0-9";
            break;
        default: {
            const char32_t single = letter();
            // Left bare between two other items, a '-' would join them into a range, perhaps a
            // descending one.
            if (single == U'-')
                out += U"\\-";
            else
                out += single;
            break;
        }
        }
    }

    void atom(std::u32string& out, int32_t depth)
    {
        // Values from 10 up open a group. Past depth 2 only 0 to 9 can come, so groups nest at
        // most three deep and the recursion ends.
        const int32_t choice = below(depth > 2 ? 10 : 16);
        if (choice < 5) {
            out += letter();
        } else if (choice == 5) {
            out += U'.';
        } else if (choice == 6) {
            static const char32_t* escapes[] = {U"\\d", U"\\w", U"\\s", U"\\D", U"\\W",
                                                U"\\S", U"\\.", U"\\t", U"\\\\"};
            out += escapes[below(9)];
        } else if (choice == 7) {
            out += U'[';
            if (below(3) == 0)
                out += U'^';
            for (int32_t count = 1 + below(3); count > 0; --count)
                classItem(out);
            out += U']';
        } else if (choice == 8) {
            hexEscape(out);
        } else if (choice == 9) {
            static const char32_t* anchors[] = {U"^", U"$", U"\\b", U"\\B"};
            out += anchors[below(4)];
            // Leaves without a quantifier, because the parser refuses a repeated anchor such as
            // "^*" as having nothing to repeat.
            return;
        } else {
            out += below(2) == 0 ? U"(" : U"(?:";
            // Inside a group the alternation may come out empty, so "()" and "(|a)" are tried too.
            alternation(out, depth + 1);
            out += U')';
            // PCRE2 10.42 may take a pattern with a {0} group for anchored (the known
            // differences), so groups are repeated otherwise.
            quantifier(out, false);
            return;
        }
        quantifier(out, true);
    }

    void quantifier(std::u32string& out, bool zeroCount)
    {
        // "{0}" has to stay last: without zeroCount the draw covers only the first seven entries.
        static const char32_t* quantifiers[] = {U"*",     U"+",    U"?",     U"{2}",
                                                U"{0,2}", U"{1,}", U"{2,3}", U"{0}"};
        // Two atoms in three stay unrepeated; of the quantifiers added, one in three is made lazy
        // below.
        if (below(3) != 0)
            return;
        out += quantifiers[below(zeroCount ? 8 : 7)];
        if (below(3) == 0)
            out += U'?';
    }

    void concatenation(std::u32string& out, int32_t depth)
    {
        // At depth 0 a branch has one to four atoms, so the whole pattern is never empty; deeper
        // it has none to three.
        for (int32_t count = below(4) + (depth == 0 ? 1 : 0); count > 0; --count)
            atom(out, depth);
    }

    void alternation(std::u32string& out, int32_t depth)
    {
        concatenation(out, depth);
        // Each further branch comes with a chance of one in four, so the loop ends by itself.
        while (below(4) == 0) {
            out += U'|';
            concatenation(out, depth);
        }
    }

    // Row bytes: pattern letters, ASCII, control bytes and, per mode, high bytes or valid
    // UTF-8 (see the known differences); a long row now and then. Never CR or LF.
    std::string row()
    {
        std::string bytes;
        // One row in about a hundred has 1000 to 2999 bytes, the others 0 to 23, empty rows
        // included. The last character is appended whole, so a row may end up to three bytes
        // longer than drawn.
        const int32_t length = below(100) == 0 ? 1000 + below(2000) : below(24);
        while (static_cast<int32_t>(bytes.size()) < length) {
            const int32_t choice = below(10);
            if (choice < 5) {
                appendCharacter(bytes, letter());
            } else if (choice < 7) {
                bytes += static_cast<char>("abcxyzAZ09 _-."[below(14)]);
            } else if (choice == 7) {
                bytes += static_cast<char>("\x01\x09\x0b\x0c\x1b\x7f"[below(6)]);
            } else if (mode.utf8) {
                static const char* extras[] = {"\xC3\xA9", "\xCE\xA3", "\xE2\x82\xAC",
                                               "\xF0\x9F\x98\x80"};
                // Whole sequences of two to four bytes keep the row valid UTF-8. PCRE2 answers an
                // invalid subject with an error, and the row would then count as undecided instead
                // of being compared.
                bytes += extras[below(4)];
            } else {
                bytes += static_cast<char>(0x80 + below(128));
            }
        }
        return bytes;
    }

    void appendCharacter(std::string& bytes, char32_t character) const
    {
        if (!mode.utf8) {
            bytes += static_cast<char>(windows1252Byte(character));
            return;
        }
        appendUtf8(bytes, character);
    }

    // Takes codes up to U+FFFF, in at most three bytes; the alphabets go no higher than U+65E5.
    // U+03A3 shows the two-byte form: C0 | 0E = CE, then 80 | 23 = A3.
    static void appendUtf8(std::string& bytes, char32_t code)
    {
        if (code < 0x80) {
            bytes += static_cast<char>(code);
        } else if (code < 0x800) {
            bytes += static_cast<char>(0xC0 | (code >> 6));
            bytes += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            bytes += static_cast<char>(0xE0 | (code >> 12));
            bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
};

std::string encoded(const std::u32string& text, bool utf8)
{
    std::string bytes;
    for (const char32_t character : text) {
        if (utf8)
            Generator::appendUtf8(bytes, character);
        else
            bytes += static_cast<char>(windows1252Byte(character));
    }
    return bytes;
}

// The comparison includes undecided, but undecided rows are skipped before it, so only the verdict
// and the spans can differ.
struct Outcome {
    bool undecided; // the reference gave up (its backtracking limit)
    bool matched;
    std::vector<std::pair<int32_t, int32_t>> spans;
    bool operator==(const Outcome&) const = default;
};

// Global matching as PCRE2's own demonstration does it: after an empty match, a non-empty
// anchored match at the same place, else one character on.
Outcome referenceOutcome(const pcre2_code* code, pcre2_match_data* data,
                         pcre2_match_context* limits, const std::string& row, bool utf8)
{
    Outcome outcome{};
    const auto* subject = reinterpret_cast<PCRE2_SPTR>(row.data());
    size_t offset = 0;
    uint32_t options = 0;
    for (;;) {
        const int rc = pcre2_match(code, subject, row.size(), offset, options, data, limits);
        // Any error other than "no match", the match limit among them, ends the walk and discards
        // the row as a basis for comparison.
        if (rc < 0 && rc != PCRE2_ERROR_NOMATCH) {
            outcome.undecided = true;
            break;
        }
        if (rc < 0) {
            // With no options this was a full search from offset, so nothing further matches. With
            // options set only the retry at one place failed, and the search goes on behind it
            // unless the row has ended.
            if (options == 0 || offset >= row.size())
                break;
            ++offset;
            // Steps over continuation bytes, since PCRE2 refuses a start inside a character. From
            // a two-byte character at 0 the offset goes to 1 and then to 2.
            while (utf8 && offset < row.size() && (row[offset] & 0xC0) == 0x80)
                ++offset;
            options = 0;
            continue;
        }
        const PCRE2_SIZE* vector = pcre2_get_ovector_pointer(data);
        outcome.matched = true;
        // An empty match makes the row match but leaves no span.
        if (vector[1] > vector[0])
            outcome.spans.emplace_back(static_cast<int32_t>(vector[0]),
                                       static_cast<int32_t>(vector[1]));
        offset = vector[1];
        // Without these options an empty match would be found again at the same offset for ever.
        // For "a*" on "ba": empty at 0, the retry at 0 fails, on to 1, the span 1-2, empty at 2,
        // the retry fails at the row's end and the loop stops.
        options = vector[0] == vector[1] ? PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED : 0;
    }
    return outcome;
}

std::string shown(const std::string& bytes)
{
    std::string out;
    for (const char byte : bytes) {
        // Unsigned, so that bytes from 80 up print as two hex digits rather than as a negative
        // number.
        const auto value = static_cast<unsigned char>(byte);
        if (value >= 0x20 && value < 0x7F) {
            out += byte;
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", value);
            out += escape;
        }
    }
    return out;
}

// Puts a space before each span, as in " 0-3 5-7", so the text can follow a word directly and is
// empty when there are none.
std::string shownSpans(const Outcome& outcome)
{
    std::string text;
    for (const auto& [start, end] : outcome.spans) {
        text += ' ';
        text += std::to_string(start);
        text += '-';
        text += std::to_string(end);
    }
    return text;
}

TEST(RegexAgreement, RandomPatternsAndRowsAgreeWithPcre2)
{
    constexpr int32_t patternsPerMode = 5000;
    constexpr int32_t rowsPerPattern = 6;
    int32_t cases = 0;
    int32_t failures = 0;
    int32_t undecided = 0;
    // Room for four pairs is enough for any pattern, because only the first, the whole match, is
    // read. With more groups than fit pcre2_match returns 0, which the walk takes as a match.
    pcre2_match_data* data = pcre2_match_data_create(4, nullptr);
    // A backtracking budget per search keeps the reference's time within the test's.
    pcre2_match_context* limits = pcre2_match_context_create(nullptr);
    pcre2_set_match_limit(limits, 20000);
    const Mode modes[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    for (const Mode& mode : modes) {
        // The seeds are 7, 8, 9 and 10 for the four modes in order, so each run makes the same
        // cases and a failure can be repeated.
        Generator generator{std::mt19937(mode.utf8 * 2 + mode.anyCase + 7), mode};
        // The failures are counted over all modes and no new pattern is made after ten. The rows
        // of the current pattern still run to their end, so up to 15 may be reported.
        for (int32_t made = 0; made < patternsPerMode && failures < 10; ++made) {
            std::u32string text;
            do {
                text.clear();
                generator.alternation(text, 0);
            } while (text.size() > static_cast<size_t>(RegexPatternLimit));
            // Our compiler reads the pattern as UTF-8 even in byte mode, whereas PCRE2 needs it in
            // the encoding of the rows.
            const std::string ours = encoded(text, true);
            const std::string theirs = encoded(text, mode.utf8);
            compileRegex(ours.data(), static_cast<int32_t>(ours.size()), mode.utf8, mode.anyCase,
                         program);
            const uint32_t options =
                (mode.utf8 ? PCRE2_UTF : 0) | (mode.anyCase ? PCRE2_CASELESS : 0);
            int errorCode = 0;
            PCRE2_SIZE errorOffset = 0;
            pcre2_code* code =
                pcre2_compile(reinterpret_cast<PCRE2_SPTR>(theirs.data()), theirs.size(), options,
                              &errorCode, &errorOffset, nullptr);
            const std::string context = "pattern " + shown(ours) +
                                        (mode.utf8 ? " utf8" : " bytes") +
                                        (mode.anyCase ? " any case" : "");
            // The generator writes only supported syntax, so a refusal by either side is a
            // failure, even when both refuse.
            if (code == nullptr || program.error.kind != RegexErrorKind::None) {
                ADD_FAILURE() << context << ": compiled by PCRE2 " << (code != nullptr)
                              << ", by ours " << (program.error.kind == RegexErrorKind::None);
                ++failures;
                // May be null here, which pcre2_code_free accepts.
                pcre2_code_free(code);
                continue;
            }
            for (int32_t k = 0; k < rowsPerPattern; ++k) {
                // Drawn before the reference decides, so an undecided row does not shift the cases
                // after it.
                const std::string row = generator.row();
                const auto* bytes = reinterpret_cast<const unsigned char*>(row.data());
                const auto length = static_cast<int32_t>(row.size());
                const Outcome expected = referenceOutcome(code, data, limits, row, mode.utf8);
                if (expected.undecided) {
                    ++undecided;
                    continue;
                }
                Outcome actual{};
                const RegexSpans found = regexMatchSpans(program, threads, bytes, length, spans,
                                                         static_cast<int32_t>(std::size(spans)));
                actual.matched = found.matched;
                for (int32_t s = 0; s < found.count; ++s)
                    actual.spans.emplace_back(spans[s].start, spans[s].end);
                const bool dfa = regexRowMatches(program, cache, bytes, length);
                ++cases;
                // Both searches must agree with PCRE2: the span search on verdict and spans, the
                // DFA on the verdict alone.
                if (actual == expected && dfa == expected.matched)
                    continue;
                ++failures;
                ADD_FAILURE() << context << " row " << shown(row) << ": PCRE2 " << expected.matched
                              << " DFA " << dfa << " spans " << actual.matched << "; PCRE2"
                              << shownSpans(expected) << " | ours" << shownSpans(actual);
            }
            pcre2_code_free(code);
        }
    }
    pcre2_match_data_free(data);
    pcre2_match_context_free(limits);
    // The loops can give at most 4 * 5000 * 6 = 120,000 cases. The lower bound keeps the test from
    // passing when many rows were skipped.
    EXPECT_GE(cases, 100000);
    // Only the backtracking reference may give up, and rarely.
    EXPECT_LT(undecided, cases / 200);
    std::printf("%d cases, %d the reference left undecided\n", cases, undecided);
}

} // namespace
