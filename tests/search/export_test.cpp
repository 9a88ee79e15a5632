// The export: where the file lies, which rows go to it, the file byte for byte over several
// exports and runs, the Enter key with its flash, and the files it must leave alone.
#include <cctype>
#include <filesystem>
#include <string>

#include "search/export_file.h"
#include "search/export_flash.h"
#include "search/export_target.h"
#include "search/page_rows.h"
#include "state/status_note.h"
#include "state/text.h"
#include "support/fixture.h"

using namespace std::string_literals;
using namespace rows_test;
namespace fs = std::filesystem;

namespace
{

// Each test starts with a four-line log in a temporary folder and the page rows set by hand. The
// export takes its rows from the page and its target from exportPath, so a test can change one
// without the other.
class ExportTest : public ViewerTest
{
  protected:
    void SetUp() override
    {
        ViewerTest::SetUp();
        showDocument(temp.write("app.log", "alpha\nerror one\nbeta\nerror two\n"));
        // One row more than the log has lines: row 4 lies past the end of the file, and the tests
        // rely on it never being written.
        viewer().layout.rowCount = 5;
        setRow(0, "alpha");
        setRow(1, "error one");
        setRow(2, "beta");
        setRow(3, "error two");
    }

    // Names a file as the shown document and rebuilds the export path beside it.
    static void showDocument(const fs::path& file)
    {
        // The page rows stay as they were set. makeExportPath derives the target from
        // documentPath, so it has to run after the path is copied.
        DocumentState& document = viewer().document;
        copyWide(document.documentPath, PathCapacity, file.wstring().c_str());
        copyWide(document.documentName, NameCapacity, file.filename().wstring().c_str());
        makeExportPath();
    }

    // Built from the folder and not read from exportPath, so a wrong export path shows up as a
    // missing file.
    fs::path exportFile() const { return temp.path() / "Tavrune.txt"; }

    // The export file with each well-formed " [MM/DD/YY HH:MM:SS]" stamp written " [stamp]".
    std::string exported() const { return withoutStamps(TempFolder::read(exportFile())); }

    // Enter pressed and released as the key routing delivers it.
    static void pressEnter(int repeats = 1)
    {
        // Several presses before one release stand for the key repeat of a held Enter; the export
        // is due at the release, once.
        for (int k = 0; k < repeats; ++k) {
            // A key down ends a flash still showing before the key itself is handled, so a flash
            // seen after pressEnter comes from this export.
            endExportFlash();
            onEnterDown();
        }
        onEnterUp();
    }

    // Reads two characters without a bounds check, so the caller must have checked the length.
    // There is no lower bound: month "00" passes.
    static bool twoDigits(const std::string& s, size_t at, int highest)
    {
        // The casts matter because exported rows may hold bytes such as 0x80, which are negative
        // where char is signed and outside what isdigit accepts.
        if (!std::isdigit(static_cast<unsigned char>(s[at])) ||
            !std::isdigit(static_cast<unsigned char>(s[at + 1])))
            return false;
        return (s[at] - '0') * 10 + (s[at + 1] - '0') <= highest;
    }

    // Checks the form and the highest value of each field, not the calendar: 02/31 would pass.
    static bool isStamp(const std::string& s, size_t at)
    {
        // The length is tested first, so that the reads after it stay inside the string. The 20
        // characters are " [" (2), the date (8), a blank (1), the time (8) and "]" (1), which puts
        // the bracket at offset 19.
        if (at + 20 > s.size() || s.compare(at, 2, " [") != 0 || s[at + 19] != ']')
            return false;
        // The first digit of the month. From here the two-digit fields start at 0, 3, 6, 9, 12 and
        // 15, with the separators at 2, 5, 8, 11 and 14.
        size_t d = at + 2;
        return twoDigits(s, d, 12) && s[d + 2] == '/' && twoDigits(s, d + 3, 31) &&
               s[d + 5] == '/' && twoDigits(s, d + 6, 99) && s[d + 8] == ' ' &&
               twoDigits(s, d + 9, 23) && s[d + 11] == ':' && twoDigits(s, d + 12, 59) &&
               s[d + 14] == ':' && twoDigits(s, d + 15, 59);
    }

    // Takes the clock out of the comparison. A malformed stamp is copied as it stands, so it still
    // makes a test fail.
    static std::string withoutStamps(const std::string& content)
    {
        std::string result;
        for (size_t i = 0; i < content.size();) {
            if (isStamp(content, i)) {
                result += " [stamp]";
                i += 20;
            } else {
                result += content[i++];
            }
        }
        return result;
    }
};

// The header as exported() returns it: the document's name, the replaced stamp, the line's end and
// one empty line before the rows.
const std::string Header = "app.log [stamp]\r\n\r\n";

TEST_F(ExportTest, ExportPathLiesInTheFolderOfTheDocument)
{
    const std::wstring sep(1, PathSeparator);
    // Windows takes both separators, so the folder is found. Elsewhere a backslash is an ordinary
    // character of the name, the path has no folder, and the export file is a bare "Tavrune.txt".
    const std::wstring other(1, PathSeparator == L'\\' ? L'/' : L'\\');
    // The longest folder that still works: 2035 + 1 separator + 11 for "Tavrune.txt" = 2047 units.
    // One more makes 2048, and the path is left empty. The document's own path is shorter in both
    // cases, so it is the export name that does not fit.
    const std::wstring fitting = std::wstring(2035, L'd') + sep;
    const std::wstring tooLong = std::wstring(2036, L'd') + sep;
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"logs" + sep + L"app.log", L"logs" + sep + L"Tavrune.txt"},
        {sep + L"a" + sep + L"b" + sep + L"c.log", sep + L"a" + sep + L"b" + sep + L"Tavrune.txt"},
        {L"app.log", L"Tavrune.txt"},
        {L"", L""}, // no document (a path too long to open): no export file
        {L"logs" + other + L"app.log",
         PathSeparator == L'\\' ? L"logs/Tavrune.txt" : L"Tavrune.txt"},
        {fitting + L"x.log", fitting + L"Tavrune.txt"},
        {tooLong + L"x", L""},
    };
    for (const auto& [document, expected] : cases) {
        SCOPED_TRACE(document.size());
        // A leftover path, so that the cases expecting an empty result prove that makeExportPath
        // clears it.
        copyWide(viewer().document.exportPath, PathCapacity, L"old");
        copyWide(viewer().document.documentPath, PathCapacity, document.c_str());
        makeExportPath();
        EXPECT_EQ(std::wstring(viewer().document.exportPath), expected);
    }
}

struct RowsCase {
    const char* name;
    int32_t cursorRow;
    std::string search;
    bool stalePageMatch; // pageHasMatch left set by an earlier paint
    std::string rows;
};

TEST_F(ExportTest, ExportWritesTheCursorRowAndTheMatchingRowsOrTheWholePage)
{
    // The cursor's row and the matching rows go out in page order, a row that is both only once.
    // Without a cursor and without a match the whole page goes out. A cursor past the end of the
    // file still counts as a cursor: the header is written with no rows, not the whole page.
    const RowsCase cases[] = {
        // Row 4 lies after the end of the file: it holds no line and is not written.
        {"no cursor, no search text", -1, "", false, "alpha\r\nerror one\r\nbeta\r\nerror two\r\n"},
        {"no cursor, no match", -1, "zzz", false, "alpha\r\nerror one\r\nbeta\r\nerror two\r\n"},
        {"no cursor, match left over from a paint", -1, "zzz", true,
         "alpha\r\nerror one\r\nbeta\r\nerror two\r\n"},
        {"no cursor, matches", -1, "error", false, "error one\r\nerror two\r\n"},
        {"cursor, no search text", 2, "", false, "beta\r\n"},
        {"cursor, no match", 3, "ERROR", true, "error two\r\n"},
        {"cursor after the end of the file", 4, "ERROR", true, ""},
        {"cursor and matches", 2, "error", false, "error one\r\nbeta\r\nerror two\r\n"},
        {"cursor on a matching row", 1, "error", false, "error one\r\nerror two\r\n"},
    };
    for (const RowsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both resets are needed: a file left over would put a separator before the header, and a
        // flag left set would leave the header out.
        fs::remove(exportFile());
        viewer().search.exportHeaderWritten = false;
        viewer().layout.cursorRow = c.cursorRow;
        // With the flag set and "zzz" searched, the whole page is still expected, so the export
        // must look at the rows itself and not rely on the last paint.
        viewer().search.pageHasMatch = c.stalePageMatch;
        setSearch(c.search);
        exportMatches();
        EXPECT_EQ(exported(), Header + c.rows);
        EXPECT_TRUE(viewer().search.exportHeaderWritten);
        // The expected rows are counted by their CR LF, one for each row, to check the number in
        // the note.
        size_t rows = 0;
        for (size_t at = c.rows.find("\r\n"); at != std::string::npos;
             at = c.rows.find("\r\n", at + 2))
            ++rows;
        // Only 1 takes the singular; the case that writes the header alone says "0 rows".
        EXPECT_EQ(std::string(statusNote()), std::to_string(rows) + (rows == 1 ? " row" : " rows") +
                                                 " appended to Tavrune.txt");
    }
}

TEST_F(ExportTest, TheNoteCountsTheRowsAppended)
{
    const std::pair<int32_t, std::string> cases[] = {
        {0, "0 rows appended to Tavrune.txt"},
        {1, "1 row appended to Tavrune.txt"},
        {256, "256 rows appended to Tavrune.txt"},
    };
    for (const auto& [rows, text] : cases) {
        char note[StatusNoteCapacity] = {};
        exportedNote(note, sizeof note, rows);
        EXPECT_EQ(std::string(note), text);
    }
    // Eight bytes hold seven characters and the terminating zero, so "3 rows appended..." ends
    // after the blank.
    char small[8] = {};
    exportedNote(small, sizeof small, 3);
    EXPECT_EQ(std::string(small), "3 rows ") << "cut to the buffer";
}

TEST_F(ExportTest, RowsAreCutBeforeAZeroByte)
{
    viewer().layout.rowCount = 3;
    // The s suffix keeps all five bytes; a plain literal would already end at the zero and test
    // nothing.
    setRow(0, "ab\0cd"s);
    // Nothing but zero bytes: the row is cut to nothing but still written, as an empty line.
    setRowStale(1, std::string(8, '\0'), 8);
    // Bytes that are not valid UTF-8 reach the file unchanged.
    setRow(2, "\x80\xff z");
    exportMatches();
    EXPECT_EQ(exported(), Header + "ab\r\n\r\n\x80\xff z\r\n");
}

TEST_F(ExportTest, ExportFileOverTwoExportsAndALaterRun)
{
    viewer().layout.rowCount = 3;
    std::string expected = Header + "alpha\r\nerror one\r\nbeta\r\n";
    exportMatches();
    EXPECT_EQ(exported(), expected);

    setSearch("error");
    exportMatches();
    // A second export in the same run adds one empty line and its rows, without another header.
    expected += "\r\nerror one\r\n";
    EXPECT_EQ(exported(), expected);

    // A later run starts without a header written for the file.
    viewer().search.exportHeaderWritten = false;
    viewer().layout.cursorRow = 2;
    setSearch("");
    exportMatches();
    // The earlier content already ends its last line, so the three CR LF make three empty lines
    // before the new run's header.
    expected += "\r\n\r\n\r\n" + Header + "beta\r\n";
    EXPECT_EQ(exported(), expected);
}

struct SeparatorCase {
    const char* name;
    bool fileExists;
    std::string before; // its content when it exists
    std::string expected;
};

TEST_F(ExportTest, RunSeparatorFollowsOnlyEarlierContent)
{
    viewer().layout.rowCount = 1;
    // The separator depends on the file having content, not on its existing: an empty file is
    // treated like a new one.
    const SeparatorCase cases[] = {
        {"no export file yet", false, "", Header + "alpha\r\n"},
        {"an empty export file", true, "", Header + "alpha\r\n"},
        {"rows of an earlier run", true, "old\r\n", "old\r\n\r\n\r\n\r\n" + Header + "alpha\r\n"},
    };
    for (const SeparatorCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(exportFile());
        if (c.fileExists)
            temp.write("Tavrune.txt", c.before);
        // Without this the second and third case would count as the same run and get no header.
        viewer().search.exportHeaderWritten = false;
        exportMatches();
        EXPECT_EQ(exported(), c.expected);
    }
}

TEST_F(ExportTest, HeaderNamesTheDocumentWithDateAndTime)
{
    viewer().layout.rowCount = 1;
    exportMatches();
    // Read raw, because exported() would replace the stamp this test looks at.
    std::string content = TempFolder::read(exportFile());
    // 7 for "app.log", 20 for the stamp, 4 for the two CR LF and 7 for "alpha" with its line end:
    // 38 bytes.
    ASSERT_EQ(content.size(), std::string("app.log").size() + 20 + 4 + 7);
    EXPECT_TRUE(isStamp(content, 7)) << content;
}

TEST_F(ExportTest, StampJoinsDateAndTime)
{
    char stamp[ExportStampCapacity];
    exportStamp(stamp, sizeof stamp, "12/22/26", "14:05:20");
    EXPECT_EQ(std::string(stamp), " [12/22/26 14:05:20]");
    // Room for seven characters and the terminating zero, so the stamp is cut after the day.
    char small[8];
    exportStamp(small, sizeof small, "12/22/26", "14:05:20");
    EXPECT_EQ(std::string(small), " [12/22");
}

TEST_F(ExportTest, TheHeaderSaysWhenRowsAreWrittenInAnotherEncoding)
{
    // Only UTF-16 rows are converted on the way out and need the remark; rows of the other two
    // encodings are written as their own bytes.
    const std::pair<TextEncoding, const char*> cases[] = {
        {TextEncoding::Utf16Le, " (UTF-16LE, written as UTF-8)"},
        {TextEncoding::Utf16Be, " (UTF-16BE, written as UTF-8)"},
        {TextEncoding::Utf8, ""},
        {TextEncoding::Windows1252, ""},
    };
    for (const auto& [encoding, note] : cases) {
        // Filled beforehand, so that the empty results have to be written and are not just an
        // untouched buffer.
        char text[ExportEncodingNoteCapacity] = "x";
        exportEncodingNote(text, sizeof text, encoding);
        EXPECT_STREQ(text, note);
    }
}

TEST_F(ExportTest, ExportNeverWritesIntoTheShownFile)
{
    const std::string log = "a log named like the export\n";
    // The log has the export's own name, so makeExportPath arrives at the document itself.
    fs::path shown = temp.write("Tavrune.txt", log);
    showDocument(shown);
    setRow(0, "a log named like the export");
    pressEnter();
    EXPECT_EQ(TempFolder::read(shown), log);
    // The flag stays clear after a refused export, so the next one that can be written still
    // begins with a header.
    EXPECT_FALSE(viewer().search.exportHeaderWritten);
}

// Windows takes '/' for a folder separator too: a log named with it is still recognised.
TEST_F(ExportTest, ShownFileNamedWithForwardSlashesIsSpared)
{
    const std::string log = "slashes\n";
    fs::path shown = temp.write("Tavrune.txt", log);
    showDocument(shown);
    // The document now has forward slashes while the folder is the same, so on Windows a plain
    // comparison of the characters could miss that both are one file. Elsewhere the two forms are
    // equal.
    copyWide(viewer().document.documentPath, PathCapacity, shown.generic_wstring().c_str());
    makeExportPath();
    exportMatches();
    EXPECT_EQ(TempFolder::read(shown), log);
    EXPECT_FALSE(viewer().search.exportHeaderWritten);
}

TEST_F(ExportTest, ShownFileIsComparedAsThePlatformNamesFiles)
{
    const std::string log = "capitals\n";
    fs::path shown = temp.write("TAVRUNE.TXT", log);
    showDocument(shown);
    exportMatches();
    // On Windows the two spellings name one file and the export is refused. Elsewhere
    // "Tavrune.txt" is a second file beside the log, so the export goes ahead and sets the flag;
    // the log stays unchanged either way.
    bool caseBlind = PathSeparator == L'\\';
    EXPECT_EQ(TempFolder::read(shown), log);
    EXPECT_EQ(viewer().search.exportHeaderWritten, !caseBlind);
}

TEST_F(ExportTest, ExportWhileTheHelpTextShowsSparesTheDocument)
{
    const std::string log = "the document\n";
    fs::path shown = temp.write("Tavrune.txt", log);
    showDocument(shown);
    HelpState& help = viewer().help;
    help.helpShown = true;
    // While the help shows, documentPath names the help text and savedPath keeps the real
    // document. exportPath still points at that document, so a check against documentPath alone
    // would let the rows into it.
    copyWide(help.savedPath, PathCapacity, viewer().document.documentPath);
    fs::path readme = temp.write("readme.txt", "help\n");
    copyWide(viewer().document.documentPath, PathCapacity, readme.wstring().c_str());
    exportMatches();
    EXPECT_EQ(TempFolder::read(shown), log);
    EXPECT_FALSE(viewer().search.exportHeaderWritten);
}

TEST_F(ExportTest, FolderThatCannotBeWrittenLeavesEverythingAsItWas)
{
    // The folder does not exist, so the file cannot be opened; the export must not create the
    // folder either.
    fs::path missing = temp.path() / "missing" / "Tavrune.txt";
    copyWide(viewer().document.exportPath, PathCapacity, missing.wstring().c_str());
    exportMatches();
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_FALSE(viewer().search.exportHeaderWritten);
}

TEST_F(ExportTest, EnterIntoAFolderThatCannotBeWrittenEndsTheFlashWithANote)
{
    fs::path missing = temp.path() / "missing" / "Tavrune.txt";
    copyWide(viewer().document.exportPath, PathCapacity, missing.wstring().c_str());
    pressEnter();
    EXPECT_FALSE(viewer().search.exportFlash);
    // The temporary folder's long name is cut at its start; its end names the folder.
    std::string note = statusNote();
    // rfind limited to position 0 looks at the start alone, which makes it a prefix test.
    EXPECT_EQ(note.rfind("export not written: ", 0), 0u) << note;
    // Written with '/' and then turned into the platform's separator, since the note shows the
    // folder as the path has it.
    std::string folderEnd = std::string(1, '/') + "missing/";
    for (char& c : folderEnd)
        if (c == '/')
            c = static_cast<char>(PathSeparator);
    EXPECT_EQ(note.substr(note.size() - folderEnd.size()), folderEnd);

    // A later export that succeeds flashes as before.
    makeExportPath();
    // documentPath was never changed, so rebuilding the path leads back to the folder that can be
    // written.
    pressEnter();
    EXPECT_TRUE(viewer().search.exportFlash);
    EXPECT_EQ(exported(), Header + "alpha\r\nerror one\r\nbeta\r\nerror two\r\n")
        << "row 4 lies after the end of the file and is not written";
}

TEST_F(ExportTest, EnterReleaseWithoutAPressExportsNothing)
{
    // The release counts only after a press was seen; alone it neither writes nor flashes.
    onEnterUp();
    EXPECT_FALSE(fs::exists(exportFile()));
    EXPECT_FALSE(viewer().search.exportFlash);
}

TEST_F(ExportTest, HeldEnterExportsOnceOnRelease)
{
    viewer().layout.rowCount = 1;
    // Four downs and one release give the header and a single "alpha".
    pressEnter(4);
    EXPECT_EQ(exported(), Header + "alpha\r\n");
    EXPECT_TRUE(viewer().search.exportFlash);

    pressEnter(2);
    // The second hold is another export of the same run: an empty line and the row again, still
    // once for two downs.
    EXPECT_EQ(exported(), Header + "alpha\r\n\r\nalpha\r\n");
}

TEST_F(ExportTest, FlashEndsOnTheTickOrAKeyDown)
{
    pressEnter();
    EXPECT_TRUE(viewer().search.exportFlash);
    // The timer's tick ends the flash by itself; the second half of the test ends it as a key down
    // does.
    onExportFlashTimer();
    EXPECT_FALSE(viewer().search.exportFlash);

    pressEnter();
    EXPECT_TRUE(viewer().search.exportFlash);
    endExportFlash();
    EXPECT_FALSE(viewer().search.exportFlash);
}

// A log that is the export file under another name: the rows are not written into it, the
// flash does not claim they were, and the note says why.
TEST_F(ExportTest, ALogLinkedToTheExportFileIsSpared)
{
    const std::string log = "the export file under another name\n";
    fs::path exportName = temp.write("Tavrune.txt", log);
    fs::path linked = temp.path() / "linked.log";
    // A hard link gives one file two unrelated names, so comparing paths cannot find it; the
    // identity of the files has to.
    fs::create_hard_link(exportName, linked);
    showDocument(linked);
    pressEnter();
    EXPECT_EQ(TempFolder::read(exportName), log);
    EXPECT_FALSE(viewer().search.exportHeaderWritten);
    EXPECT_FALSE(viewer().search.exportFlash);
    EXPECT_NE(std::string(statusNote()).find("Tavrune.txt"), std::string::npos);
}

TEST_F(ExportTest, SymbolicLinksEitherWayAreSpared)
{
    if (PathSeparator == L'\\')
        GTEST_SKIP() << "symbolic links need a privilege on Windows";
    const std::string log = "linked\n";
    struct Case {
        const char* name;
        bool exportIsTheLink;
    };
    for (const Case c : {Case{"log links to the export file", false},
                         Case{"export file links to the log", true}}) {
        SCOPED_TRACE(c.name);
        // A folder for each case, so that the second does not meet the "Tavrune.txt" of the first.
        TempFolder folder;
        fs::path real = folder.write(c.exportIsTheLink ? "app.log" : "Tavrune.txt", log);
        fs::path link = folder.path() / (c.exportIsTheLink ? "Tavrune.txt" : "link.log");
        fs::create_symlink(real, link);
        // The document is the link in one case and the link's target in the other; in both,
        // writing to the export path would change the log.
        showDocument(c.exportIsTheLink ? real : link);
        exportMatches();
        EXPECT_EQ(TempFolder::read(real), log);
        EXPECT_FALSE(viewer().search.exportHeaderWritten);
    }
}

// Windows drops a trailing dot or blank, so these names open the export file itself; elsewhere
// they are files of their own, and the export file beside them is another file.
TEST_F(ExportTest, ANameThePlatformCutsToTheExportFileIsSpared)
{
    const bool cut = PathSeparator == L'\\';
    for (const char* suffix : {".", " "}) {
        SCOPED_TRACE(suffix[0] == '.' ? "trailing dot" : "trailing blank");
        TempFolder folder;
        const std::string log = "a log\n";
        fs::path exportName = folder.write("Tavrune.txt", log);
        fs::path shown = folder.path() / (std::string("Tavrune.txt") + suffix);
        // Elsewhere the name with the suffix is a file of its own and has to be created; on
        // Windows it would open the export file already written above.
        if (!cut)
            folder.write(shown.filename().string(), log);
        showDocument(shown);
        // Where the export goes ahead, the first suffix leaves the flag set, which would spoil the
        // check for the second.
        viewer().search.exportHeaderWritten = false;
        exportMatches();
        // Compared with cut and not just with true: where the names differ, the export file must
        // have grown.
        EXPECT_EQ(TempFolder::read(exportName) == log, cut);
        EXPECT_EQ(viewer().search.exportHeaderWritten, !cut);
    }
}

struct TargetCase {
    const char* name;
    FileIdentity target;
    bool sameName;
    bool expected;
};

TEST(ExportTarget, IdentityDecidesWhereTheExportFileExistsAndTheNameWhereItDoesNot)
{
    // The open file, the file now at the shown path, which can be another one, and an entry for a
    // file that is not there.
    const FileIdentity shown[] = {{true, 1, 10, 50}, {true, 1, 11, 70}, {}};
    // Volume and index decide; the last number does not, as index 11 matches with 0 against 70. A
    // missing target must not match the empty entry in the list: there the name alone decides,
    // which the last two cases show.
    const TargetCase cases[] = {
        {"the open file", {true, 1, 10, 50}, false, true},
        {"the file at the shown path", {true, 1, 11, 0}, false, true},
        {"another file of the same name text", {true, 1, 12, 50}, true, false},
        {"same index on another volume", {true, 2, 10, 50}, false, false},
        {"missing, same name", {}, true, true},
        {"missing, another name", {}, false, false},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(exportTargetIsShown(c.target, shown, c.sameName), c.expected);
    }
}

TEST(ExportTarget, NamesCompareAsThePlatformComparesThem)
{
    const bool windows = PathSeparator == L'\\';
    EXPECT_TRUE(samePathText(L"C:\\logs\\a.txt", L"C:\\logs\\a.txt"));
    // Differs in letter case and in the separators, both of which Windows ignores; elsewhere each
    // makes another name.
    EXPECT_EQ(samePathText(L"C:\\logs\\A.TXT", L"c:/logs/a.txt"), windows);
    EXPECT_FALSE(samePathText(L"/logs/a.txt", L"/logs/b.txt"));
}

} // namespace
