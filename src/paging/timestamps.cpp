// Reading timestamps: small readers of digits, month names and separators, composed into the
// four forms, and the days-from-civil rule that turns a date into a day number.
#include "paging/timestamps.h"

#include <cstring>

namespace
{

constexpr int64_t MillisecondsPerDay = 86400000;
constexpr int32_t LeapYearStandIn = 2000; // a year with a 29 February, for dates without one
constexpr const char* MonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A cursor over the bytes being read; every reader leaves it unchanged when it fails.
struct Reader {
    const char* text;
    int32_t length;
    int32_t at;

    [[nodiscard]] char peek() const { return at < length ? text[at] : '\0'; }

    bool take(char c)
    {
        if (peek() != c)
            return false;
        ++at;
        return true;
    }

    // Exactly count digits.
    bool number(int32_t count, int32_t& value)
    {
        if (length - at < count)
            return false;
        int32_t v = 0;
        for (int32_t k = 0; k < count; ++k) {
            if (!isDigit(text[at + k]))
                return false;
            v = v * 10 + (text[at + k] - '0');
        }
        at += count;
        value = v;
        return true;
    }

    // One or two digits, or a blank and one digit (syslog pads its day with a blank).
    bool shortNumber(int32_t& value)
    {
        const int32_t start = at;
        if (peek() == ' ')
            ++at;
        if (!isDigit(peek())) {
            at = start;
            return false;
        }
        value = text[at++] - '0';
        if (text[start] != ' ' && isDigit(peek()))
            value = value * 10 + (text[at++] - '0');
        return true;
    }

    bool monthName(int32_t& month)
    {
        if (length - at < 3)
            return false;
        for (int32_t m = 0; m < 12; ++m)
            if (std::memcmp(text + at, MonthNames[m], 3) == 0) {
                at += 3;
                month = m + 1;
                return true;
            }
        return false;
    }
};

bool leapYear(int32_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int32_t daysInMonth(int32_t year, int32_t month)
{
    constexpr int32_t Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leapYear(year) ? 29 : Days[month - 1];
}

bool validDate(const Timestamp& stamp)
{
    if (stamp.month < 1 || stamp.month > 12 || stamp.day < 1)
        return false;
    return stamp.day <= daysInMonth(stamp.hasYear ? stamp.year : LeapYearStandIn, stamp.month);
}

// HH:MM, then :SS unless seconds are optional and absent, then a fraction of which the first
// three digits count.
bool readTime(Reader& r, bool secondsNeeded, int64_t& millisecond)
{
    const int32_t start = r.at;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
    if (!r.number(2, hour) || !r.take(':') || !r.number(2, minute) || hour > 23 || minute > 59) {
        r.at = start;
        return false;
    }
    const int32_t beforeSeconds = r.at;
    if (!r.take(':') || !r.number(2, second) || second > 60) {
        r.at = beforeSeconds;
        if (secondsNeeded) {
            r.at = start;
            return false;
        }
        second = 0;
    }
    int32_t fraction = 0;
    if ((r.peek() == '.' || r.peek() == ',') && r.at + 1 < r.length && isDigit(r.text[r.at + 1])) {
        ++r.at;
        for (int32_t digits = 0; isDigit(r.peek()); ++digits, ++r.at)
            if (digits < 3)
                fraction += (r.peek() - '0') * (digits == 0 ? 100 : digits == 1 ? 10 : 1);
    }
    millisecond = ((hour * 60 + minute) * 60 + second) * int64_t{1000} + fraction;
    return true;
}

// Z, or +HH, +HHMM, +HH:MM (or -), read past; nothing is read when none follows.
void skipZone(Reader& r, bool blankFirst)
{
    const int32_t start = r.at;
    if (blankFirst)
        r.take(' ');
    if (r.take('Z'))
        return;
    int32_t hours = 0;
    int32_t minutes = 0;
    if ((r.take('+') || r.take('-')) && r.number(2, hours)) {
        const int32_t afterHours = r.at;
        if (!(r.take(':') && r.number(2, minutes))) {
            r.at = afterHours;
            r.number(2, minutes);
        }
        return;
    }
    r.at = start;
}

bool readIso(Reader& r, bool secondsNeeded, Timestamp& stamp)
{
    if (!r.number(4, stamp.year) || !r.take('-') || !r.number(2, stamp.month) || !r.take('-') ||
        !r.number(2, stamp.day))
        return false;
    if (!r.take('T') && !r.take(' '))
        return false;
    stamp.hasDate = true;
    stamp.hasYear = true;
    if (!readTime(r, secondsNeeded, stamp.millisecond))
        return false;
    skipZone(r, false);
    return true;
}

bool readSyslog(Reader& r, bool secondsNeeded, Timestamp& stamp)
{
    if (!r.monthName(stamp.month) || !r.take(' ') || !r.shortNumber(stamp.day) || !r.take(' '))
        return false;
    stamp.hasDate = true;
    return readTime(r, secondsNeeded, stamp.millisecond);
}

bool readWebLog(Reader& r, Timestamp& stamp)
{
    if (!r.number(2, stamp.day) || !r.take('/') || !r.monthName(stamp.month) || !r.take('/') ||
        !r.number(4, stamp.year) || !r.take(':'))
        return false;
    stamp.hasDate = true;
    stamp.hasYear = true;
    if (!readTime(r, true, stamp.millisecond))
        return false;
    skipZone(r, true);
    return true;
}

// The form at the reader's place; the reader ends after it, or stays when there is none.
bool readForm(Reader& r, TimeForm form, bool secondsNeeded, Timestamp& stamp)
{
    const int32_t start = r.at;
    stamp = Timestamp{};
    bool read = false;
    switch (form) {
    case TimeForm::Iso:
        read = readIso(r, secondsNeeded, stamp);
        break;
    case TimeForm::Syslog:
        read = readSyslog(r, secondsNeeded, stamp);
        break;
    case TimeForm::WebLog:
        read = readWebLog(r, stamp);
        break;
    case TimeForm::TimeOfDay:
        read = readTime(r, secondsNeeded, stamp.millisecond);
        break;
    case TimeForm::None:
        break;
    }
    // A timestamp ends where no digit follows, and its date is a real one.
    if (read && !isDigit(r.peek()) && (!stamp.hasDate || validDate(stamp)))
        return true;
    r.at = start;
    return false;
}

// Days from 1 March of year 0 of the proleptic Gregorian calendar, shifted to 1970-01-01.
int64_t dayNumber(int32_t year, int32_t month, int32_t day)
{
    const int64_t y = month <= 2 ? year - 1 : year;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

constexpr TimeForm LineForms[] = {TimeForm::Iso, TimeForm::WebLog, TimeForm::Syslog,
                                  TimeForm::TimeOfDay};
constexpr TimeForm TypedForms[] = {TimeForm::Iso, TimeForm::Syslog, TimeForm::TimeOfDay};

} // namespace

int32_t timestampAt(const char* text, int32_t length, TimeForm form, Timestamp& stamp)
{
    // An ISO date makes a time without seconds a timestamp still; alone, HH:MM is too common.
    Reader r{text, length, 0};
    return readForm(r, form, form != TimeForm::Iso, stamp) ? r.at : 0;
}

bool lineTimestamp(const char* line, int32_t length, TimeForm form, Timestamp& stamp)
{
    const int32_t scanned = length < LineScanBytes ? length : LineScanBytes;
    for (int32_t k = 0; k < scanned; ++k) {
        if (k > 0 && isDigit(line[k - 1]))
            continue;
        if (timestampAt(line + k, length - k, form, stamp) > 0)
            return true;
    }
    return false;
}

TimeForm lineTimeForm(const char* line, int32_t length, Timestamp& stamp)
{
    const int32_t scanned = length < LineScanBytes ? length : LineScanBytes;
    for (int32_t k = 0; k < scanned; ++k) {
        if (k > 0 && isDigit(line[k - 1]))
            continue;
        for (const TimeForm form : LineForms)
            if (timestampAt(line + k, length - k, form, stamp) > 0)
                return form;
    }
    return TimeForm::None;
}

bool typedTime(const char* text, int32_t length, Timestamp& stamp)
{
    for (const TimeForm form : TypedForms) {
        Reader r{text, length, 0};
        if (readForm(r, form, false, stamp) && r.at == length)
            return true;
    }
    return false;
}

int64_t timeKey(const Timestamp& stamp, const Timestamp& reference)
{
    // A date or year the file's timestamps do not write cannot be compared: it is left out.
    const bool hasDate = stamp.hasDate && reference.hasDate;
    const bool hasYear = hasDate && stamp.hasYear && reference.hasYear;
    const int32_t referenceYear = reference.hasYear ? reference.year : LeapYearStandIn;
    const int32_t month = hasDate ? stamp.month : reference.hasDate ? reference.month : 1;
    const int32_t day = hasDate ? stamp.day : reference.hasDate ? reference.day : 1;
    int64_t days = dayNumber(hasYear ? stamp.year : referenceYear, month, day);
    if (!hasDate && stamp.millisecond < reference.millisecond)
        ++days;
    const bool earlierInYear =
        month < reference.month || (month == reference.month && day < reference.day);
    if (hasDate && !hasYear && earlierInYear) {
        const int32_t next = referenceYear + 1;
        days = dayNumber(next, month,
                         day <= daysInMonth(next, month) ? day : daysInMonth(next, month));
    }
    return days * MillisecondsPerDay + stamp.millisecond;
}
