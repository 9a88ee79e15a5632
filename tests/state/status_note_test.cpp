// A note fitted to the columns it has: whole when it fits, else the path in its middle keeps
// its start and its end around "...", and a room too small even for that cuts at the end.
#include <string>

#include "state/status_note.h"
#include "support/fixture.h"

TEST(StatusNote, FitsThePathInTheColumnsDrawn)
{
    struct Case {
        const char* name;
        const char* path;
        int32_t columns;
        size_t capacity;
        std::string note;
    };
    const Case cases[] = {
        {"fits whole", "/var/log/a.log", 42, 64, "cannot open /var/log/a.log: no such file"},
        {"exactly the room", "/var/log/a.log", 40, 64, "cannot open /var/log/a.log: no such file"},
        // The prefix, the suffix and "..." take 12 + 14 + 3 of 42 columns: 13 are left for
        // the path, 6 of its start and 7 of its end.
        {"a long path keeps its start and its end", "/var/log/services/backend/today/app.log", 42,
         64, "cannot open /var/l...app.log: no such file"},
        {"the room of the note buffer", "/var/log/services/backend/today/app.log", 89, 40,
         "cannot open /var/...p.log: no such file"},
        {"no room for the path's ends: cut at the end", "/var/log/a.log", 20, 64,
         "cannot open /var/log"},
        {"no columns", "/var/log/a.log", 0, 64, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char note[64] = {};
        fitNote(note, c.capacity, "cannot open ", c.path, ": no such file", c.columns);
        EXPECT_EQ(std::string(note), c.note);
    }
}
