// Compiling the search text into a matcher and asking it about row bytes. Bytes modes compare
// through one 256-entry map (the loader's blanks, then the fold); any case over UTF-8 decodes
// each character and folds it. The literal lists the bytes a match holds at fixed offsets.
// A regular expression compiles to the engine's program: the DFA gives a row's verdict, the
// span search its marks, over the row as stored.
#include "search/matcher.h"

#include <cstring>

#include "regex/regex_compiler.h"
#include "regex/regex_dfa.h"
#include "regex/regex_spans.h"
#include "state/case_folding.h"
#include "state/utf8_decoding.h"
#include "state/viewer_state.h"

namespace
{

constexpr unsigned char Blank = 0x20;
constexpr unsigned char LineFeed = 0x0A;
constexpr unsigned char CarriageReturn = 0x0D;

// A control byte other than a line end reads as a blank (the loader stores all but a tab so).
unsigned char storedByte(unsigned char b)
{
    return b < Blank && b != LineFeed && b != CarriageReturn ? Blank : b;
}

unsigned char mappedByte(unsigned char b, MatchMode mode, bool utf8)
{
    const unsigned char stored = storedByte(b);
    if (mode == MatchMode::Exact)
        return stored;
    if (utf8)
        return stored < 0x80 ? static_cast<unsigned char>(simpleFold(stored)) : stored;
    return windows1252Fold(stored);
}

void addLiteralByte(MatchLiteral& literal, int32_t offset, const unsigned char* values,
                    int32_t count)
{
    LiteralByte& entry = literal.bytes[literal.count++];
    entry.offset = offset;
    entry.valueCount = count;
    for (int32_t k = 0; k < LiteralValuesMost; ++k)
        entry.values[k] = values[k < count ? k : 0];
    const auto differ = static_cast<unsigned char>(entry.values[0] ^ entry.values[1]);
    entry.maskable = count == 1 || (count == 2 && (differ & (differ - 1)) == 0);
    entry.mask = count == 1 ? 0 : differ;
    entry.masked = static_cast<unsigned char>(entry.values[0] | entry.mask);
}

// Adds a value unless already there; false when there is no more room.
bool addValue(unsigned char* values, int32_t& count, unsigned char value)
{
    for (int32_t k = 0; k < count; ++k)
        if (values[k] == value)
            return true;
    if (count == LiteralValuesMost)
        return false;
    values[count++] = value;
    return true;
}

// Bytes modes: every pattern byte but a blank (which control bytes match too), with the
// row bytes that map to it.
void bytesLiteral(Matcher& m)
{
    for (int32_t k = 0; k < m.patternLength; ++k) {
        if (m.pattern[k] == Blank)
            continue;
        unsigned char values[LiteralValuesMost] = {};
        int32_t count = 0;
        bool fits = true;
        for (int32_t b = 0; b < 256 && fits; ++b)
            if (m.byteMap[b] == m.pattern[k])
                fits = addValue(values, count, static_cast<unsigned char>(b));
        if (fits && count > 0)
            addLiteralByte(m.literal, k, values, count);
    }
}

// The UTF-8 forms of a folded character, their count and their common length (0: they differ).
struct EncodedForms {
    unsigned char bytes[MostCaseForms][4];
    int32_t lengths[MostCaseForms];
    int32_t count;
    int32_t shortest;
    int32_t longest;
};

EncodedForms encodedForms(char32_t folded)
{
    EncodedForms forms{};
    char32_t codes[MostCaseForms] = {};
    forms.count = caseForms(folded, codes);
    forms.shortest = 4;
    for (int32_t f = 0; f < forms.count; ++f) {
        forms.lengths[f] = encodeUtf8(codes[f], forms.bytes[f]);
        forms.shortest = forms.lengths[f] < forms.shortest ? forms.lengths[f] : forms.shortest;
        forms.longest = forms.lengths[f] > forms.longest ? forms.lengths[f] : forms.longest;
    }
    return forms;
}

// Adds the byte at `index` of every form, when the forms hold few enough values there.
void addFormsByte(MatchLiteral& literal, const EncodedForms& forms, int32_t index, int32_t offset)
{
    unsigned char values[LiteralValuesMost] = {};
    int32_t count = 0;
    for (int32_t f = 0; f < forms.count; ++f)
        if (!addValue(values, count, forms.bytes[f][index]))
            return;
    addLiteralByte(literal, offset, values, count);
}

// Any case over UTF-8: offsets are fixed up to the first character whose forms differ in
// length (the Kelvin sign for k, the long s for s); that one gives its first byte alone.
void utf8Literal(Matcher& m)
{
    int32_t offset = 0;
    for (int32_t k = 0; k < m.characterCount; ++k) {
        const EncodedForms forms = encodedForms(m.characters[k]);
        m.shortestMatch += forms.shortest;
        m.longestMatch += forms.longest;
        if (offset < 0)
            continue;
        const bool blank = m.characters[k] == Blank;
        if (forms.shortest != forms.longest) {
            if (offset == 0 && !blank)
                addFormsByte(m.literal, forms, 0, 0);
            offset = -1;
            continue;
        }
        for (int32_t j = 0; j < forms.shortest && !blank; ++j)
            addFormsByte(m.literal, forms, j, offset + j);
        offset += forms.shortest;
    }
}

// Takes one character of the text into the pattern or the folded characters.
void takeCharacter(Matcher& m, char32_t code)
{
    if (code < Blank)
        m.findable = false; // a line end or control character no stored row holds
    if (m.mode == MatchMode::AnyCase && m.utf8) {
        m.characters[m.characterCount++] = simpleFold(code);
        return;
    }
    if (m.utf8) {
        m.patternLength += encodeUtf8(code, m.pattern + m.patternLength);
        return;
    }
    const int32_t byte = windows1252Byte(code);
    if (byte < 0) {
        m.missingCharacter = true;
        m.findable = false;
        return;
    }
    m.pattern[m.patternLength++] = m.byteMap[byte];
}

// The bytes a match can start with: the first pattern byte's, or the first bytes of the
// first character's forms.
void markStarts(Matcher& m)
{
    if (!m.findable)
        return;
    if (m.mode != MatchMode::AnyCase || !m.utf8) {
        for (int32_t b = 0; b < 256; ++b)
            m.startsMatch[b] = m.byteMap[b] == m.pattern[0];
        return;
    }
    for (int32_t b = 0; b < 0x80; ++b)
        m.startsMatch[b] = m.byteMap[b] == m.characters[0];
    const EncodedForms forms = encodedForms(m.characters[0]);
    for (int32_t f = 0; f < forms.count; ++f)
        if (forms.bytes[f][0] >= 0x80)
            m.startsMatch[forms.bytes[f][0]] = true;
}

int32_t utf8AnyCaseLengthAt(const Matcher& m, const unsigned char* at, size_t available)
{
    size_t pos = 0;
    for (int32_t k = 0; k < m.characterCount; ++k) {
        if (pos >= available)
            return 0;
        char32_t code = 0;
        int32_t bytes = 1;
        if (at[pos] < 0x80) {
            code = m.byteMap[at[pos]];
        } else {
            const DecodedCharacter c = decodeUtf8(
                at + pos, static_cast<int32_t>(available - pos < 8 ? available - pos : 8));
            if (!c.valid)
                return 0;
            code = simpleFold(c.code);
            bytes = c.bytes;
        }
        if (code != m.characters[k])
            return 0;
        pos += static_cast<size_t>(bytes);
    }
    return static_cast<int32_t>(pos);
}

// A regular expression: the program, and the filter's literal from its required literal,
// whose bytes compare exactly (any case gives none).
void compileExpression(Matcher& m)
{
    const auto length = static_cast<int32_t>(std::strlen(m.source));
    compileRegex(m.source, length, m.utf8, m.mode == MatchMode::AnyCase, m.program);
    m.findable = length > 0 && m.program.error.kind == RegexErrorKind::None;
    if (!m.findable)
        return;
    for (int32_t b = 0; b < 256; ++b)
        m.byteMap[b] = storedByte(static_cast<unsigned char>(b));
    std::memcpy(m.pattern, m.program.literal, static_cast<size_t>(m.program.literalLength));
    m.patternLength = m.program.literalLength;
    m.shortestMatch = m.patternLength > 1 ? m.patternLength : 1;
    m.longestMatch = MatchSpansMost;
    bytesLiteral(m);
}

// The row with its control bytes (tabs too) read as blanks, in the scratch.
const unsigned char* storedRow(MatchScratch& scratch, const unsigned char* row, int32_t length)
{
    for (int32_t k = 0; k < length; ++k)
        scratch.row[k] = storedByte(row[k]);
    return scratch.row;
}

int32_t clampedLength(int32_t length)
{
    return length < MatchSpansMost ? length : MatchSpansMost;
}

} // namespace

void compileMatcher(Matcher& m, const char* text, MatchMode mode, MatchSyntax syntax, bool utf8)
{
    // The generation goes on counting, so that a DFA cache filled for this record's last
    // program knows it is stale.
    const uint32_t generation = m.program.generation;
    std::memset(&m, 0, sizeof m);
    m.program.generation = generation;
    std::strncpy(m.source, text, SearchCapacity - 1);
    m.mode = mode;
    m.syntax = syntax;
    m.utf8 = utf8;
    m.compiled = true;
    m.findable = true;
    if (syntax == MatchSyntax::Regex) {
        compileExpression(m);
        return;
    }
    for (int32_t b = 0; b < 256; ++b)
        m.byteMap[b] = mappedByte(static_cast<unsigned char>(b), mode, utf8);
    const auto* bytes = reinterpret_cast<const unsigned char*>(m.source);
    const auto length = static_cast<int32_t>(std::strlen(m.source));
    int32_t characters = 0;
    for (int32_t at = 0; at < length && characters < SearchLimit; ++characters) {
        const DecodedCharacter c = decodeUtf8(bytes + at, length - at);
        takeCharacter(m, c.valid ? c.code : windows1252Character(bytes[at]));
        at += c.bytes;
    }
    if (characters == 0)
        m.findable = false;
    if (mode == MatchMode::AnyCase && utf8) {
        utf8Literal(m);
    } else {
        m.shortestMatch = m.longestMatch = m.patternLength;
        bytesLiteral(m);
    }
    markStarts(m);
}

int32_t matchLengthAt(const Matcher& m, const unsigned char* at, size_t available)
{
    if (!m.findable || available < static_cast<size_t>(m.shortestMatch) || !m.startsMatch[at[0]])
        return 0;
    if (m.mode == MatchMode::AnyCase && m.utf8)
        return utf8AnyCaseLengthAt(m, at, available);
    for (int32_t k = 0; k < m.patternLength; ++k)
        if (m.byteMap[at[k]] != m.pattern[k])
            return 0;
    return m.patternLength;
}

bool nextMatch(const Matcher& m, const unsigned char* bytes, int32_t length, int32_t from,
               MatchSpan& span)
{
    if (!m.findable || from < 0)
        return false;
    for (int32_t p = from; p + m.shortestMatch <= length; ++p) {
        if (!m.startsMatch[bytes[p]])
            continue; // most places: one look-up
        const int32_t n = matchLengthAt(m, bytes + p, static_cast<size_t>(length - p));
        if (n > 0) {
            span = MatchSpan{p, n};
            return true;
        }
    }
    return false;
}

bool rowMatches(const Matcher& m, MatchScratch& scratch, const unsigned char* row, int32_t length)
{
    if (!m.findable)
        return false;
    length = clampedLength(length);
    if (m.syntax == MatchSyntax::Literal) {
        MatchSpan span{};
        return nextMatch(m, row, length, 0, span);
    }
    return regexRowMatches(m.program, scratch.dfa, storedRow(scratch, row, length), length);
}

int32_t rowMatchSpans(const Matcher& m, MatchScratch& scratch, const unsigned char* row,
                      int32_t length)
{
    if (!m.findable)
        return 0;
    length = clampedLength(length);
    if (m.syntax == MatchSyntax::Regex)
        return regexMatchSpans(m.program, scratch.threads, storedRow(scratch, row, length), length,
                               scratch.spans, MatchSpansMost)
            .count;
    int32_t count = 0;
    MatchSpan span{};
    for (int32_t from = 0; nextMatch(m, row, length, from, span); from = span.start + 1)
        scratch.spans[count++] = RegexSpan{span.start, span.start + span.length};
    return count;
}

int32_t rowMatchLengthAt(const Matcher& m, MatchScratch& scratch, const unsigned char* row,
                         int32_t length, int32_t at)
{
    const int32_t count = rowMatchSpans(m, scratch, row, length);
    for (int32_t k = 0; k < count && scratch.spans[k].start <= at; ++k)
        if (scratch.spans[k].start == at)
            return scratch.spans[k].end - at;
    return 0;
}

const Matcher& searchMatcher()
{
    ViewerState& s = viewer();
    Matcher& m = s.search.matcher;
    const MatchMode mode = s.search.anyCase ? MatchMode::AnyCase : MatchMode::Exact;
    const MatchSyntax syntax = s.search.regex ? MatchSyntax::Regex : MatchSyntax::Literal;
    if (!m.compiled || m.mode != mode || m.syntax != syntax || m.utf8 != s.document.utf8 ||
        std::strncmp(m.source, s.search.searchText, SearchCapacity) != 0)
        compileMatcher(m, s.search.searchText, mode, syntax, s.document.utf8);
    return m;
}

MatchScratch& searchScratch()
{
    return viewer().search.scratch;
}
