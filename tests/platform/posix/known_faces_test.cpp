// The known faces: which families open straight from a file, and which file serves each weight
// and slant.
#include <gtest/gtest.h>

#include <string>

#include "platform/posix/known_faces.h"

namespace
{

// Checks the lookup from a family name and style to a font file. The first test asks for
// candidates 0, 1 and 2 itself and ignores the candidate field; the second passes that field on
// and expects null for every row. Candidates are meant to be tried in rising order until null: 0
// is the file in the first folder, 1 the same name in the second.
struct FaceCase {
    const char* family;
    bool bold;
    bool italic;
    int candidate;
    const char* expected; // null: no file
};

constexpr const char* Liberation = "/usr/share/fonts/truetype/liberation/";
constexpr const char* Liberation2 = "/usr/share/fonts/truetype/liberation2/";

std::string file(const char* folder, const char* name)
{
    return std::string(folder) + name;
}

TEST(KnownFaces, EachFamilyAndStyleNamesItsFileInBothFolders)
{
    const FaceCase cases[] = {
        {"Courier", false, false, 0, "LiberationMono-Regular.ttf"},
        {"courier", false, false, 0, "LiberationMono-Regular.ttf"},
        {"COURIER NEW", false, false, 0, "LiberationMono-Regular.ttf"},
        {"Liberation Mono", false, false, 0, "LiberationMono-Regular.ttf"},
        {"Courier", false, true, 0, "LiberationMono-Italic.ttf"},
        {"Courier", true, false, 0, "LiberationMono-Bold.ttf"},
        {"Courier", true, true, 0, "LiberationMono-BoldItalic.ttf"},
    };
    for (const FaceCase& c : cases) {
        SCOPED_TRACE(c.family);
        const char* first = knownFaceFile(c.family, c.bold, c.italic, 0);
        const char* second = knownFaceFile(c.family, c.bold, c.italic, 1);
        // The null checks must stop the test, because comparing a null char pointer with a
        // std::string is undefined.
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        // One side is a std::string, so this compares the text and not the pointers.
        EXPECT_EQ(first, file(Liberation, c.expected));
        EXPECT_EQ(second, file(Liberation2, c.expected));
        EXPECT_EQ(knownFaceFile(c.family, c.bold, c.italic, 2), nullptr);
    }
}

TEST(KnownFaces, OtherFamiliesAndCandidatesHaveNoFile)
{
    // The name must match as a whole: neither the longer "Courier Prime" nor the shorter "Courie"
    // may find the file of "Courier". A negative candidate gives null too.
    const FaceCase cases[] = {
        {"", false, false, 0, nullptr},
        {"Courier Prime", false, false, 0, nullptr},
        {"Courie", false, false, 0, nullptr},
        {"monospace", false, false, 0, nullptr},
        {"DejaVu Sans Mono", false, false, 0, nullptr},
        {"Courier", false, false, -1, nullptr},
    };
    for (const FaceCase& c : cases) {
        SCOPED_TRACE(c.family);
        EXPECT_EQ(knownFaceFile(c.family, c.bold, c.italic, c.candidate), nullptr);
    }
    EXPECT_EQ(knownFaceFile(nullptr, false, false, 0), nullptr);
}

} // namespace
