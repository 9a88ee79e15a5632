// Units of a row, word units, and the sets: how a class becomes a bitmap for units below 256
// and ranges above, with any-case folding worked out once when the set is made.
#include "regex/regex_units.h"

#include "state/case_folding.h"
#include "state/utf8_decoding.h"

namespace
{

// The 256 bits lie in four 64-bit words, so unit must be below 256: 'a' (97) is bit 33 of word 1.
bool hasBit(const uint64_t* bits, char32_t unit)
{
    return (bits[unit >> 6] >> (unit & 63)) & 1;
}

void setBit(uint64_t* bits, char32_t unit)
{
    bits[unit >> 6] |= uint64_t{1} << (unit & 63);
}

bool isWordCode(char32_t code)
{
    return (code >= U'0' && code <= U'9') || (code >= U'A' && code <= U'Z') ||
           (code >= U'a' && code <= U'z') || code == U'_';
}

bool isSpaceCode(char32_t code)
{
    return code == U' ' || (code >= 0x09 && code <= 0x0D);
}

// Walks the set's own slice of the program's shared range array. The ranges need not be sorted, so
// each is tried until one holds the unit.
bool inRanges(const RegexProgram& program, const RegexSet& set, char32_t unit)
{
    for (int32_t k = 0; k < set.rangeCount; ++k) {
        const RegexRange& range = program.ranges[set.firstRange + k];
        if (unit >= range.first && unit <= range.last)
            return true;
    }
    return false;
}

// Membership before negation, by the rule stated at RegexSet.
bool holdsUnit(const RegexProgram& program, const RegexSet& set, const uint64_t* typeLow,
               char32_t unit)
{
    // Type items such as \w are tested with the unit as it stands, never folded. Above 255 only
    // the complements \D, \W and \S hold anything, and they hold every such unit.
    if (unit < 256 ? hasBit(typeLow, unit) : set.upperByType)
        return true;
    const char32_t key = program.anyCase ? regexFolded(program, unit) : unit;
    return key < 256 ? hasBit(set.foldedLow, key) : inRanges(program, set, key);
}

// Appends a unit above 255 to the set's ranges, joining the last range where it touches it.
bool addUpperUnit(RegexProgram& program, RegexSet& set, char32_t first, char32_t last)
{
    // Only the last range is tried for joining: with a tail of 0x400 to 0x40F, 0x410 extends it
    // and 0x412 starts a new range. Overlaps with earlier ranges stay, which costs space but
    // changes no answer.
    if (set.rangeCount > 0) {
        RegexRange& tail = program.ranges[set.firstRange + set.rangeCount - 1];
        if (first >= tail.first && first <= tail.last + 1) {
            tail.last = last > tail.last ? last : tail.last;
            return true;
        }
    }
    if (program.rangeCount >= RegexRangesMost)
        return false;
    program.ranges[program.rangeCount++] = {first, last};
    ++set.rangeCount;
    return true;
}

// Splits a range at 256: 0xF0 to 0x110 sets the bits 0xF0 to 0xFF and passes 0x100 to 0x110 on as
// a range. False means the program's range array is full.
bool addFoldedRange(RegexProgram& program, RegexSet& set, char32_t first, char32_t last)
{
    for (char32_t unit = first; unit <= last && unit < 256; ++unit)
        setBit(set.foldedLow, unit);
    if (last < 256)
        return true;
    return addUpperUnit(program, set, first < 256 ? 256 : first, last);
}

// In any-case mode, the folded form of every unit of the ranges joins the set.
bool addFoldings(RegexProgram& program, RegexSet& set, const RegexClassItems& items)
{
    for (int32_t k = 0; k < items.rangeCount; ++k) {
        const RegexRange& range = items.ranges[k];
        const char32_t last = program.utf8 ? range.last : (range.last > 255 ? 255 : range.last);
        for (char32_t unit = range.first; unit <= last && unit <= RegexFoldedUnitsLast; ++unit) {
            const char32_t folded = regexFolded(program, unit);
            // A unit that folds to itself is skipped, since addRegexSet has already added the
            // ranges as written.
            if (folded != unit && !addFoldedRange(program, set, folded, folded))
                return false;
        }
    }
    return true;
}

} // namespace

void setRegexFolding(RegexProgram& program)
{
    for (char32_t unit = 0; unit < 256; ++unit) {
        program.lowFold[unit] =
            program.utf8 ? simpleFold(unit) : windows1252Fold(static_cast<unsigned char>(unit));
    }
}

char32_t regexFolded(const RegexProgram& program, char32_t unit)
{
    return unit < 256 ? program.lowFold[unit] : simpleFold(unit);
}

RegexUnit regexUnitAt(const unsigned char* bytes, int32_t length, int32_t at, bool utf8)
{
    // An ASCII byte is a whole character in UTF-8 too, so it skips the decoder. In byte mode every
    // byte is a valid unit.
    if (!utf8 || bytes[at] < 0x80)
        return {bytes[at], 1, true};
    const DecodedCharacter decoded = decodeUtf8(bytes + at, length - at);
    return {decoded.code, decoded.bytes, decoded.valid};
}

bool regexAnchorHolds(RegexOp op, const RegexPlace& place)
{
    switch (op) {
    case RegexOp::LineStart:
        return place.atStart;
    case RegexOp::LineEnd:
        return place.atEnd;
    case RegexOp::WordBoundary:
        return place.wordBefore != place.wordAfter;
    case RegexOp::NotWordBoundary:
        return place.wordBefore == place.wordAfter;
    default:
        return true;
    }
}

bool regexWordUnit(const RegexUnit& unit)
{
    // An invalid byte stands for a character from 0x80, never an ASCII word character.
    return isWordCode(unit.code);
}

bool regexSetAccepts(const RegexProgram& program, const RegexSet& set, const RegexUnit& unit)
{
    // This comes before negation, so that even a negated class such as [^a] refuses an invalid
    // byte.
    if (!unit.valid)
        return false;
    // The low bitmap already has types, folding and negation worked in, so negated must not be
    // applied again here.
    if (unit.code < 256)
        return hasBit(set.low, unit.code);
    // Only units above 255 get this far, and for those holdsUnit reads upperByType instead of this
    // bitmap.
    static constexpr uint64_t noTypes[4] = {};
    return holdsUnit(program, set, noTypes, unit.code) != set.negated;
}

void addRegexTypeUnits(RegexClassItems& items, char32_t letter)
{
    const bool complement = letter >= U'A' && letter <= U'Z';
    const char32_t kind = complement ? letter + 0x20 : letter;
    for (char32_t unit = 0; unit < 256; ++unit) {
        const bool member = kind == U'd'   ? unit >= U'0' && unit <= U'9'
                            : kind == U'w' ? isWordCode(unit)
                                           : isSpaceCode(unit);
        // For \D, '5' is a member and complement is true, so its bit stays clear, while 'x' gets
        // one. Bits are only added, so several items in one class form a union.
        if (member != complement)
            setBit(items.typeLow, unit);
    }
    // Once a complement has been seen the flag stays set, so \d after \W does not clear it.
    items.upperByType = items.upperByType || complement;
}

bool addRegexSet(RegexProgram& program, const RegexClassItems& items, int16_t& index)
{
    if (program.setCount >= RegexSetsMost)
        return false;
    RegexSet set{};
    // The set's ranges must lie together from here on, so nothing else may append ranges to the
    // program until this set is finished.
    set.firstRange = program.rangeCount;
    set.negated = items.negated;
    set.upperByType = items.upperByType;
    for (int32_t k = 0; k < items.rangeCount; ++k)
        if (!addFoldedRange(program, set, items.ranges[k].first, items.ranges[k].last))
            return false;
    if (program.anyCase && !addFoldings(program, set, items))
        return false;
    // Units below 256 are decided once here, byte mode's all of them.
    for (char32_t unit = 0; unit < 256; ++unit)
        if (holdsUnit(program, set, items.typeLow, unit) != set.negated)
            setBit(set.low, unit);
    // The set is stored and counted only after every step has succeeded, so an earlier failure
    // leaves setCount as it was.
    index = static_cast<int16_t>(program.setCount);
    program.sets[program.setCount++] = set;
    return true;
}
