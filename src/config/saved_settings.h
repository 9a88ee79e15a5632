// Settings saved beyond the eleven lines of the configuration file. After line 11 come zero or
// more lines "name=value", one setting each, in any order: a reader applies the names its
// table knows and skips every other line, and a reader that knows only the eleven lines stops
// before them, so a file written by a newer program reads without harm in an older one and
// the other way round. A setting is one row of one table (savedSettings), named there.
#pragma once

#include <cstddef>
#include <span>

// Bytes of one setting's value with its terminator.
constexpr size_t SettingValueCapacity = 256;

struct SavedSetting {
    const char* name; // lower-case ASCII letters and digits
    // Writes the current value into value (SettingValueCapacity bytes, terminated); an empty
    // value leaves the setting out of the file.
    void (*write)(char* value, size_t capacity);
    // Applies a stored value at start; called only for a line that names the setting.
    void (*apply)(const char* value);
};

// The table of every saved setting of the program.
std::span<const SavedSetting> savedSettings();

// Appends a "name=value" line with an LF for each setting of table whose value is not empty to
// text, which holds length bytes; gives the new length. A line that would not leave room for
// the terminator in capacity is left out whole, never cut. Keeps text terminated.
size_t settingsText(std::span<const SavedSetting> table, char* text, size_t length,
                    size_t capacity);

// Applies the settings stored after the eleventh LF of the first length bytes of text: each
// line "name=value" (a CR before its LF dropped) whose name the table holds, in file order, so
// the last of two lines of one name wins. Lines without '=', with an unknown name or with a
// value of SettingValueCapacity bytes or more are skipped. Zero bytes count as text.
void applySettings(std::span<const SavedSetting> table, const char* text, size_t length);
