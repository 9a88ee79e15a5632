// The encoding decision at opening: which files are shown as UTF-8, from their first bytes.
#include <string>

#include "document/document_opening.h"
#include "state/text.h"
#include "support/fixture.h"

namespace
{

using TextDetection = ViewerTest;

struct FileCase {
    const char* name;
    std::string bytes;
    bool utf8;
};

TEST_F(TextDetection, OpeningDecidesFromTheFirst64KiB)
{
    const std::string ascii64k(65536, 'a');
    // Only the first 65536 bytes decide. With 65535 letters before it, a two-byte character has
    // its first byte inside and its second outside, and that cut must not count as invalid. A
    // stray 0xFC after the limit goes unseen, so that file is still taken as UTF-8.
    const FileCase cases[] = {
        {"UTF-8 text", "Z\xC3\xBCrich\n", true},
        {"byte-order mark", "\xEF\xBB\xBFplain\n", true},
        {"pure ASCII", "plain\n", true},
        {"Windows-1252", "Z\xFCrich\n", false},
        {"empty", "", true},
        {"a letter past the first 64 KiB", ascii64k + "\xC3\xBC", true},
        {"a letter cut by the 64 KiB", std::string(65535, 'a') + "\xC3\xBC", true},
        {"Windows-1252 past the first 64 KiB", ascii64k + "\xFC", true},
        {"a letter before a cut one", "\xC3\xBC" + std::string(65533, 'a') + "\xC3\xBC", true},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        openOnly(temp.write("log.txt", c.bytes));
        // A failed opening also leaves utf8 false, so without this check the Windows-1252 case
        // could pass for the wrong reason.
        ASSERT_NE(viewer().document.file, nullptr);
        EXPECT_EQ(viewer().document.utf8, c.utf8);
    }
}

TEST_F(TextDetection, AFileThatCannotBeOpenedIsNotUtf8)
{
    openOnly(temp.write("utf8.log", "\xC3\xBC\n"));
    // Sets the starting point: the false below then shows that the failed opening cleared the
    // earlier file's value.
    ASSERT_TRUE(viewer().document.utf8);
    openOnly(temp.path() / "missing.log");
    EXPECT_EQ(viewer().document.file, nullptr);
    EXPECT_FALSE(viewer().document.utf8);
}

} // namespace
