// The note of an export that could not be written: the folder whole when it fits, else its
// end after "...", never past the note's capacity.
#include <cerrno>
#include <cstring>
#include <string>

#include "search/export_failure.h"
#include "support/fixture.h"

TEST(ExportFailureNote, NamesThePlaceOrItsEnd)
{
    const std::string tail40 = "/srv/logs/cluster-07/node-12/application";
    struct Case {
        const char* name;
        size_t capacity;
        std::string place;
        std::string note;
    };
    const Case cases[] = {
        {"a short folder", 64, "/var/log/", "export not written: /var/log/"},
        {"a folder that just fits", 40, "/var/log/abcdefghi/",
         "export not written: /var/log/abcdefghi/"},
        {"a folder one byte too long", 40, "/var/log/abcdefghij/",
         "export not written: .../log/abcdefghij/"},
        {"a long folder keeps its end", 64, "/home/ann" + tail40 + "/",
         "export not written: ..." + tail40.substr(1) + "/"},
        {"no room after the words", 21, "/var/log/", "export not written: "},
        {"no room for the words", 10, "/var/log/", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char note[80];
        std::memset(note, 'z', sizeof note);
        exportFailureNote(note, c.capacity, c.place.c_str(), "");
        EXPECT_EQ(std::string(note), c.note);
        EXPECT_LT(std::strlen(note), c.capacity);
    }
}

// A write that failed adds its reason; the folder gives way to it, never the reason.
TEST(ExportFailureNote, AddsTheReasonAndCutsThePlaceForIt)
{
    struct Case {
        const char* name;
        size_t capacity;
        const char* place;
        const char* reason;
        std::string note;
    };
    const Case cases[] = {
        {"room for both", 64, "/var/log/", "disk full",
         "export not written: /var/log/ (disk full)"},
        {"the folder cut for the reason", 40, "/var/log/abcdefghi/", "disk full",
         "export not written: ...ghi/ (disk full)"},
        {"the folder cut to the mark alone", 36, "/var/log/", "disk full",
         "export not written: ... (disk full)"},
        {"too little room for the cut mark", 35, "/var/log/", "disk full",
         "export not written:  (disk full)"},
        {"no room for the reason", 25, "/var/log/", "disk full", "export not written: .../"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char note[80];
        std::memset(note, 'z', sizeof note);
        exportFailureNote(note, c.capacity, c.place, c.reason);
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
