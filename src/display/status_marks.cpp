// The mode marks of the status line: the encoding in force ("UTF-8", "UTF-16LE", "1252
// chosen"),
// "follow" while F5 keeps the page at the file's end, "any case" while F6 folds case,
// "regex" while F7 reads the search text as a regular expression (with where it goes wrong)
// and the filter view's mark while F4 or Shift+F4 shows only some rows.
#include "display/status_marks.h"

#include <cstdio>

#include "display/status_bar.h"
#include "search/filter_view.h"
#include "search/matcher.h"
#include "state/viewer_state.h"

const char ChosenMark[] = " chosen";
const char FollowMark[] = "follow";
const char AnyCaseMark[] = "any case";
const char RegexMark[] = "regex";

namespace
{

// What each fault of a pattern is called in the mark.
const char* faultName(RegexErrorKind kind)
{
    switch (kind) {
    case RegexErrorKind::MissingParenthesis:
        return "missing )";
    case RegexErrorKind::UnmatchedParenthesis:
        return "unmatched )";
    case RegexErrorKind::MissingBracket:
        return "missing ]";
    case RegexErrorKind::BadRange:
        return "bad range";
    case RegexErrorKind::BadEscape:
        return "bad escape";
    case RegexErrorKind::BadHex:
        return "bad \\x";
    case RegexErrorKind::NothingToRepeat:
        return "nothing to repeat";
    case RegexErrorKind::BadRepeat:
        return "bad repeat";
    case RegexErrorKind::UnsupportedGroup:
        return "unsupported (?";
    case RegexErrorKind::PatternTooLong:
        return "too long";
    case RegexErrorKind::TooLarge:
        return "too large";
    case RegexErrorKind::None:
        break;
    }
    return "";
}

} // namespace

void regexMarkText(const Matcher& matcher, char* text, size_t capacity)
{
    const RegexError error = matcher.program.error;
    if (matcher.source[0] == '\0' || error.kind == RegexErrorKind::None) {
        std::snprintf(text, capacity, "%s", RegexMark);
        return;
    }
    std::snprintf(text, capacity, "%s: %s at %d", RegexMark, faultName(error.kind),
                  static_cast<int>(error.position) + 1);
}

void encodingMarkText(TextEncoding encoding, bool chosen, bool sampleAscii, char* text,
                      size_t capacity)
{
    const bool named =
        chosen || isUtf16(encoding) || (encoding == TextEncoding::Utf8 && !sampleAscii);
    std::snprintf(text, capacity, "%s%s", named ? encodingName(encoding) : "",
                  chosen ? ChosenMark : "");
}

int32_t placeStatusMark(char* line, int32_t column, int32_t limit, const char* text)
{
    if (text[0] == '\0')
        return column;
    if (column > StatusMarkColumn)
        ++column;
    return placeStatusText(line, column, limit, text);
}

int32_t placeStatusMarks(char* line, int32_t columnCount)
{
    const ViewerState& s = viewer();
    int32_t column = StatusMarkColumn;
    char encoding[EncodingMarkCapacity];
    encodingMarkText(s.document.encoding, s.document.encodingChosen, s.document.sampleAscii,
                     encoding, sizeof encoding);
    column = placeStatusMark(line, column, columnCount, encoding);
    if (s.follow.on)
        column = placeStatusMark(line, column, columnCount, FollowMark);
    if (s.search.anyCase)
        column = placeStatusMark(line, column, columnCount, AnyCaseMark);
    if (s.search.regex) {
        char mark[RegexMarkCapacity];
        regexMarkText(searchMatcher(), mark, sizeof mark);
        column = placeStatusMark(line, column, columnCount, mark);
    }
    column = placeStatusMark(line, column, columnCount, filterMark());
    return column;
}
