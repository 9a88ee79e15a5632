// The note of an export that could not be written: the folder whole when it fits the columns
// drawn, else its start and its end around "...", with the reason after it; never past the
// note's capacity.
#include <cerrno>
#include <cstring>
#include <string>

#include "search/export_failure.h"
#include "support/fixture.h"

TEST(ExportFailureNote, NamesThePlaceOrItsStartAndEnd)
{
    struct Case {
        const char* name;
        const char* place;
        const char* reason;
        int32_t columns;
        size_t capacity;
        std::string note;
    };
    // "export not written: " takes 20 columns, " (disk full)" 12 and the ellipsis 3; what is
    // left of the room goes to the folder, its end taking the larger half.
    const Case cases[] = {
        {"a short folder", "/var/log/", "", 42, 64, "export not written: /var/log/"},
        {"a folder that just fits", "/var/log/abcdefghi/", "", 39, 64,
         "export not written: /var/log/abcdefghi/"},
        {"a folder one column too long", "/var/log/abcdefghij/", "", 39, 64,
         "export not written: /var/log...defghij/"},
        {"a long folder in the normal window's 42 columns",
         "/home/ann/srv/logs/cluster-07/node-12/application/", "", 42, 64,
         "export not written: /home/ann...plication/"},
        {"room for the reason", "/var/log/", "disk full", 64, 64,
         "export not written: /var/log/ (disk full)"},
        {"the folder cut around the reason", "/var/log/abcdefghi/", "disk full", 42, 64,
         "export not written: /va...ghi/ (disk full)"},
        {"no room for the folder's ends: cut at the end", "/var/log/abcdefghi/", "disk full", 36,
         64, "export not written: /var/log/abcdefg"},
        {"the note's capacity below the columns", "/var/log/abcdefghij/", "", 89, 30,
         "export not written: /va...ij/"},
        {"no columns", "/var/log/", "disk full", 0, 64, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char note[80];
        std::memset(note, 'z', sizeof note);
        exportFailureNote(note, c.capacity, c.place, c.reason, c.columns);
        EXPECT_EQ(std::string(note), c.note);
        EXPECT_LT(std::strlen(note), c.capacity);
    }
}

TEST(ExportFailureReason, NamesAFullDiskAndLeavesOtherErrorsToTheRuntime)
{
    EXPECT_STREQ(exportFailureReason(0), "");
    EXPECT_STREQ(exportFailureReason(ENOSPC), "disk full");
    EXPECT_STREQ(exportFailureReason(EFBIG), std::strerror(EFBIG));
}
