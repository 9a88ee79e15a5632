// The saved settings after the eleven configuration lines: their table, the lines written at
// exit and the lines applied at start ("name=value", one a line).
#include "config/saved_settings.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "state/viewer_state.h"

namespace
{

constexpr int32_t FirstClientWidth = 900; // the first window's client area, never written
constexpr int32_t FirstClientHeight = 619;
constexpr int32_t LargestStoredSize = 65535; // pixels a stored size may give at most

// A size other than the first window's, as decimal digits; empty for the first one's.
void writeSize(char* value, size_t capacity, int32_t size, int32_t firstSize)
{
    if (size != firstSize)
        std::snprintf(value, capacity, "%d", static_cast<int>(size));
}

// A stored size: decimal digits of 1 to LargestStoredSize; anything else leaves the size.
void applySize(const char* value, int32_t& size)
{
    int32_t number = 0;
    if (value[0] == '\0')
        return;
    for (const char* digit = value; *digit != '\0'; ++digit) {
        if (*digit < '0' || *digit > '9')
            return;
        number = number * 10 + (*digit - '0');
        if (number > LargestStoredSize)
            return;
    }
    if (number > 0)
        size = number;
}

// The normal window's client area, kept as "width" and "height" in pixels.
void writeClientWidth(char* value, size_t capacity)
{
    writeSize(value, capacity, viewer().layout.clientWidth, FirstClientWidth);
}
void writeClientHeight(char* value, size_t capacity)
{
    writeSize(value, capacity, viewer().layout.clientHeight, FirstClientHeight);
}
void applyClientWidth(const char* value)
{
    applySize(value, viewer().layout.clientWidth);
}
void applyClientHeight(const char* value)
{
    applySize(value, viewer().layout.clientHeight);
}

// "anycase=1" while any-case matching (F6) is on; left out while it is off.
void writeAnyCase(char* value, size_t capacity)
{
    std::snprintf(value, capacity, "%s", viewer().search.anyCase ? "1" : "");
}

void applyAnyCase(const char* value)
{
    viewer().search.anyCase = std::strcmp(value, "1") == 0;
}

// "filter=1" while the filter view (F4) shows, "filter=2" for the opposite view (Shift+F4);
// left out while neither does.
void writeFilter(char* value, size_t capacity)
{
    const FilterView view = viewer().filter.view;
    const char* text = view == FilterView::Matching ? "1" : view == FilterView::Opposite ? "2" : "";
    std::snprintf(value, capacity, "%s", text);
}

void applyFilter(const char* value)
{
    FilterView& view = viewer().filter.view;
    view = std::strcmp(value, "1") == 0   ? FilterView::Matching
           : std::strcmp(value, "2") == 0 ? FilterView::Opposite
                                          : FilterView::Off;
}

// "regex=1" while the search text is a regular expression (F7); left out while it is not.
void writeRegex(char* value, size_t capacity)
{
    std::snprintf(value, capacity, "%s", viewer().search.regex ? "1" : "");
}

void applyRegex(const char* value)
{
    viewer().search.regex = std::strcmp(value, "1") == 0;
}

// "encoding=UTF-16LE" (an encoding's status-bar name) while F8's choice is in force; left out
// while the detected one is. Applied with the stored page only (restorePosition).
void writeEncoding(char* value, size_t capacity)
{
    const DocumentState& document = viewer().document;
    std::snprintf(value, capacity, "%s",
                  document.encodingChosen ? encodingName(document.encoding) : "");
}

void applyEncoding(const char* value)
{
    DocumentState& document = viewer().document;
    document.storedEncodingChosen = encodingOfName(value, document.storedEncoding);
}

// Every setting the program keeps beyond the eleven lines, one row each.
constexpr std::array<SavedSetting, 6> Settings{{
    {"anycase", writeAnyCase, applyAnyCase},
    {"regex", writeRegex, applyRegex},
    {"width", writeClientWidth, applyClientWidth},
    {"height", writeClientHeight, applyClientHeight},
    {"filter", writeFilter, applyFilter},
    {"encoding", writeEncoding, applyEncoding},
}};

// Where the bytes after the eleventh LF begin, or length when there are none.
size_t afterElevenLines(const char* text, size_t length)
{
    int lines = 0;
    for (size_t i = 0; i < length; ++i)
        if (text[i] == '\n' && ++lines == ConfigLines)
            return i + 1;
    return length;
}

const SavedSetting* settingNamed(std::span<const SavedSetting> table, std::string_view name)
{
    for (const SavedSetting& setting : table)
        if (name == setting.name)
            return &setting;
    return nullptr;
}

void applyLine(std::span<const SavedSetting> table, std::string_view line)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return;
    const SavedSetting* setting = settingNamed(table, line.substr(0, equals));
    std::string_view value = line.substr(equals + 1);
    if (setting == nullptr || value.size() >= SettingValueCapacity)
        return;
    char terminated[SettingValueCapacity] = {};
    value.copy(terminated, value.size());
    setting->apply(terminated);
}

} // namespace

std::span<const SavedSetting> savedSettings()
{
    return Settings;
}

size_t settingsText(std::span<const SavedSetting> table, char* text, size_t length, size_t capacity)
{
    for (const SavedSetting& setting : table) {
        char value[SettingValueCapacity] = {};
        setting.write(value, sizeof value);
        size_t nameLength = std::strlen(setting.name);
        size_t valueLength = std::strlen(value);
        size_t lineLength = nameLength + 1 + valueLength + 1;
        if (valueLength == 0 || length + lineLength >= capacity)
            continue;
        std::memcpy(text + length, setting.name, nameLength);
        text[length + nameLength] = '=';
        std::memcpy(text + length + nameLength + 1, value, valueLength);
        text[length + lineLength - 1] = '\n';
        length += lineLength;
        text[length] = '\0';
    }
    return length;
}

void applySettings(std::span<const SavedSetting> table, const char* text, size_t length)
{
    std::string_view rest(text, length);
    rest.remove_prefix(afterElevenLines(text, length));
    while (!rest.empty()) {
        size_t end = rest.find('\n');
        applyLine(table, rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
}
