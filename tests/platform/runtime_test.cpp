// The runtime and code-page calls the viewer relies on, checked the same way against our
// POSIX layer and against the Windows runtime: Windows-1252 conversions and their counts,
// text-mode writing, 64-bit positions past 4 GiB, date and time texts, bounded reads, and the
// performance counter.
#include <cstring>
#include <string>

#include "platform/win32.h"
#include "support/fixture.h"

namespace
{
// A failed open is recorded but does not stop the test, because ASSERT cannot leave a function
// that returns a value. Callers check for null before using the stream, and they close it.
FILE* openFile(const std::filesystem::path& file, const wchar_t* mode)
{
    FILE* stream = nullptr;
    errno_t error = _wfopen_s(&stream, file.wstring().c_str(), mode);
    EXPECT_EQ(error, 0) << "mode " << static_cast<char>(mode[0]);
    return error == 0 ? stream : nullptr;
}

// Does not look for the end of the text, so callers first make sure that from + count lies within
// it.
bool isDigits(const char* text, size_t from, size_t count)
{
    for (size_t i = from; i < from + count; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

// Assumes that both characters are digits: "12" gives 1 * 10 + 2 = 12.
int twoDigits(const char* text, size_t from)
{
    return (text[from] - '0') * 10 + text[from + 1] - '0';
}
} // namespace

TEST(CodePageTest, EveryAnsiByteRoundTrips)
{
    for (int value = 1; value < 256; ++value) {
        SCOPED_TRACE(value);
        char byte = static_cast<char>(value);
        wchar_t wide = 0;
        ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, &byte, 1, &wide, 1), 1);
        char back = 0;
        // Starts as TRUE, so the check below passes only if the call itself writes FALSE.
        BOOL usedDefault = TRUE;
        ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, &wide, 1, &back, 1, nullptr, &usedDefault), 1);
        EXPECT_EQ(back, byte);
        EXPECT_FALSE(usedDefault);
    }
}

TEST(CodePageTest, AnsiBytesGiveWindows1252Characters)
{
    struct Case {
        unsigned char byte;
        unsigned wide;
    };
    // The bytes 0x80 to 0x9F are where Windows-1252 parts from Latin-1, as 0x80 gives the euro
    // sign U+20AC. The five it leaves unassigned, 0x81, 0x8D, 0x8F, 0x90 and 0x9D, must keep their
    // own value instead of failing. Outside that range byte and character are equal.
    const Case cases[] = {
        {0x41, 0x0041}, {0x7F, 0x007F}, {0x80, 0x20AC}, {0x81, 0x0081}, {0x8A, 0x0160},
        {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x93, 0x201C}, {0x9D, 0x009D},
        {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.byte);
        char byte = static_cast<char>(c.byte);
        wchar_t wide = 0;
        ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, &byte, 1, &wide, 1), 1);
        EXPECT_EQ(static_cast<unsigned>(wide), c.wide);
    }
}

TEST(CodePageTest, UnmappableCharacterBecomesDefault)
{
    const wchar_t text[] = {L'a', static_cast<wchar_t>(0x4E2D), L'b', 0};
    char bytes[8] = {};
    BOOL usedDefault = FALSE;
    // A length of -1 takes the terminator too, so three characters and the NUL make 4. The
    // character U+4E2D has no place in the code page and becomes the default '?'.
    ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, text, -1, bytes, 8, nullptr, &usedDefault), 4);
    EXPECT_STREQ(bytes, "a?b");
    EXPECT_TRUE(usedDefault);
    // A counted conversion adds no NUL, so the result is 3 and the text below is built with an
    // explicit length.
    ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, text, 3, bytes, 8, "#", nullptr), 3);
    EXPECT_EQ(std::string(bytes, 3), "a#b");
}

TEST(CodePageTest, CountsFollowTheWin32Rules)
{
    struct Case {
        const char* name;
        int inputCount;  // -1: up to and with the NUL
        int capacity;    // 0: ask for the size
        int expected;    // 0: failure
        // Holds a NUL in one row, so its length is given separately in outLength.
        const char* out; // the bytes written on success
        int outLength;
    };
    const Case cases[] = {
        {"terminated, size asked", -1, 0, 4, "", 0},
        {"terminated, exact room", -1, 4, 4, "abc\0", 4},
        {"terminated, no room for the NUL", -1, 3, 0, "", 0},
        {"counted, no NUL added", 3, 8, 3, "abc", 3},
        {"counted, size asked", 2, 0, 2, "", 0},
        {"counted, too small", 3, 2, 0, "", 0},
        {"empty input fails", 0, 8, 0, "", 0},
    };
    // The same rows drive both directions, since "abc" has one byte for each character. A capacity
    // of 0 goes with a null buffer and asks for the size only.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wchar_t wide[8] = {L'#', L'#', L'#', L'#', L'#', L'#', L'#', L'#'};
        int got = MultiByteToWideChar(CP_ACP, 0, "abc", c.inputCount, c.capacity ? wide : nullptr,
                                      c.capacity);
        EXPECT_EQ(got, c.expected);
        // Skipped after a failure, because what the buffer then holds is not part of the rule
        // being checked.
        for (int i = 0; got != 0 && i < c.outLength; ++i)
            EXPECT_EQ(wide[i], static_cast<wchar_t>(static_cast<unsigned char>(c.out[i])));

        char bytes[8] = {'#', '#', '#', '#', '#', '#', '#', '#'};
        got = WideCharToMultiByte(CP_ACP, 0, L"abc", c.inputCount, c.capacity ? bytes : nullptr,
                                  c.capacity, nullptr, nullptr);
        EXPECT_EQ(got, c.expected);
        if (got != 0) {
            EXPECT_EQ(std::string(bytes, static_cast<size_t>(c.outLength)),
                      std::string(c.out, static_cast<size_t>(c.outLength)));
        }
    }
}

TEST(RuntimeFileTest, TextModesWriteLineEndsAsCrLf)
{
    struct Case {
        const wchar_t* mode;
        const char* before; // nullptr: no file yet
        const char* after;
    };
    // Without a 'b' each line feed is written as CR LF; with it the bytes go out unchanged. The
    // "w" modes drop the old content, while the "a" modes keep it as it was, so the "x\n" before
    // "ab" gains no CR.
    const Case cases[] = {
        {L"w", nullptr, "a\r\nb\r\n"}, {L"w", "old\n", "a\r\nb\r\n"},
        {L"a", nullptr, "a\r\nb\r\n"}, {L"a", "x\r\n", "x\r\na\r\nb\r\n"},
        {L"wb", nullptr, "a\nb\n"},    {L"ab", "x\n", "x\na\nb\n"},
    };
    TempFolder temp;
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(index);
        // A new name for each row, so a null before really means that the file does not exist yet.
        std::filesystem::path file = temp.path() / ("out" + std::to_string(index++) + ".txt");
        if (c.before != nullptr)
            temp.write(file.filename().string(), c.before);
        FILE* stream = openFile(file, c.mode);
        ASSERT_NE(stream, nullptr);
        EXPECT_GE(std::fputs("a\nb\n", stream), 0);
        EXPECT_EQ(std::fclose(stream), 0);
        EXPECT_EQ(TempFolder::read(file), c.after);
    }
}

TEST(RuntimeFileTest, TextModeCountsPositionsInFileBytes)
{
    TempFolder temp;
    std::filesystem::path file = temp.path() / "config.txt";
    FILE* stream = openFile(file, L"w");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(std::fputc('7', stream), '7');
    EXPECT_EQ(std::fputc('\n', stream), '\n');
    // One byte for '7' and two for the line end, since the position counts the CR that was added.
    EXPECT_EQ(_ftelli64(stream), 3);
    // fprintf reports the three characters it was given, but four bytes reach the file, so the
    // position below is 3 + 4 = 7.
    EXPECT_EQ(std::fprintf(stream, "%d\n", 42), 3);
    EXPECT_EQ(std::ftell(stream), 7);
    EXPECT_EQ(std::fclose(stream), 0);
    EXPECT_EQ(TempFolder::read(file), "7\r\n42\r\n");
}

TEST(RuntimeFileTest, AppendWritesAtTheEndAfterASeek)
{
    TempFolder temp;
    std::filesystem::path file = temp.write("log.txt", "x\r\n");
    FILE* stream = openFile(file, L"a");
    ASSERT_NE(stream, nullptr);
    // The seek succeeds, yet an append stream goes back to the end for each write, so "x" must not
    // be overwritten.
    EXPECT_EQ(_fseeki64(stream, 0, SEEK_SET), 0);
    EXPECT_GE(std::fputs("y\n", stream), 0);
    EXPECT_EQ(std::fclose(stream), 0);
    EXPECT_EQ(TempFolder::read(file), "x\r\ny\r\n");
}

TEST(RuntimeFileTest, TextReadKeepsCrBytes)
{
    TempFolder temp;
    FILE* stream = openFile(temp.write("crlf.txt", "ab\r\ncd"), L"r");
    ASSERT_NE(stream, nullptr);
    _fseeki64(stream, 0, SEEK_END);
    // Six bytes: the CR is counted, so a position in a text stream can be used as a byte offset
    // into the file.
    EXPECT_EQ(_ftelli64(stream), 6);
    EXPECT_EQ(std::fclose(stream), 0);
}

TEST(RuntimeFileTest, SeeksAndReadsPastFourGibibytes)
{
    // Needs more than 32 bits; cut down to 32 it would become 1 GiB + 123, and the positions
    // checked below would show it.
    const long long farOffset = 5LL * 1024 * 1024 * 1024 + 123;
    TempFolder temp;
    std::filesystem::path file = temp.path() / "sparse.log";
    FILE* stream = openFile(file, L"wb");
    ASSERT_NE(stream, nullptr);
    // Seeking past the end of an empty file and then writing leaves a gap that reads back as zero
    // bytes.
    ASSERT_EQ(_fseeki64(stream, farOffset, SEEK_SET), 0);
    EXPECT_GE(std::fputs("tail\nend\n", stream), 0);
    EXPECT_EQ(std::fclose(stream), 0);

    stream = openFile(file, L"rb");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(_fseeki64(stream, 0, SEEK_END), 0);
    EXPECT_EQ(_ftelli64(stream), farOffset + 9);
    // "tail\n" takes 5 bytes, so this is the start of "end\n"; reading those 4 bytes leads to the
    // end at + 9.
    EXPECT_EQ(_fseeki64(stream, farOffset + 5, SEEK_SET), 0);
    EXPECT_EQ(_ftelli64(stream), farOffset + 5);
    char line[16] = {};
    ASSERT_NE(std::fgets(line, sizeof line, stream), nullptr);
    EXPECT_STREQ(line, "end\n");
    EXPECT_EQ(_ftelli64(stream), farOffset + 9);
    // One byte earlier is the last zero of the gap. fgets does not stop at a NUL, so it returns
    // that byte and "tail\n", 6 in all, which only strings with an explicit length can compare.
    EXPECT_EQ(_fseeki64(stream, farOffset - 1, SEEK_SET), 0);
    ASSERT_NE(std::fgets(line, sizeof line, stream), nullptr);
    EXPECT_EQ(std::string(line, 6), std::string("\0tail\n", 6));
    EXPECT_EQ(std::fclose(stream), 0);
}

TEST(RuntimeFileTest, MissingFilesAndFoldersDoNotOpen)
{
    TempFolder temp;
    struct Case {
        std::filesystem::path path;
        const wchar_t* mode;
    };
    // A folder has to be refused for reading as well. A plain fopen on Linux opens one with "r",
    // so this does not follow from the C library by itself.
    const Case cases[] = {
        {temp.path() / "missing.log", L"rb"},
        {temp.path() / "no" / "such.txt", L"w"},
        {temp.path(), L"rb"},
        {temp.path(), L"r"},
        {temp.path(), L"w"},
        {temp.path(), L"a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        // Starts as a non-null value that is no stream, so the check below shows that a failed
        // open itself stores null.
        FILE* stream = reinterpret_cast<FILE*>(&temp);
        EXPECT_NE(_wfopen_s(&stream, c.path.wstring().c_str(), c.mode), 0);
        EXPECT_EQ(stream, nullptr);
    }
}

TEST(RuntimeFileTest, FreadStaysWithinTheBuffer)
{
    struct Case {
        const char* name;
        size_t bufferSize;
        size_t elementSize;
        size_t count;
        size_t expected;
        const char* bytes; // what the buffer starts with on success
    };
    // The result counts whole elements: ten bytes in elements of 4 give 2, and only those 8 bytes
    // are compared. A request of 8 bytes for a buffer of 4 must read nothing at all, not the part
    // that fits.
    const Case cases[] = {
        {"fits", 16, 1, 4, 4, "0123"},
        {"whole elements up to the end", 16, 4, 4, 2, "01234567"},
        {"request beyond the file", 16, 1, 12, 10, "0123456789"},
        {"exactly the buffer", 4, 1, 4, 4, "0123"},
        {"buffer too small", 4, 1, 8, 0, ""},
        {"no elements", 16, 1, 0, 0, ""},
        {"empty elements", 16, 0, 4, 0, ""},
    };
    TempFolder temp;
    std::filesystem::path file = temp.write("ten.bin", "0123456789");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FILE* stream = openFile(file, L"rb");
        ASSERT_NE(stream, nullptr);
        // Larger than any bufferSize in the table, so a write past the stated size lands in the
        // '#' filling and is seen by the loop below. The file holds digits only and cannot hide
        // it.
        char buffer[32];
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(fread_s(buffer, c.bufferSize, c.elementSize, c.count, stream), c.expected);
        EXPECT_EQ(std::string(buffer, std::strlen(c.bytes)), c.bytes);
        for (size_t i = c.bufferSize; i < sizeof buffer; ++i)
            EXPECT_EQ(buffer[i], '#') << "written past the buffer at " << i;
        std::fclose(stream);
    }
}

TEST(RuntimeTimeTest, DateAndTimeHaveTheirFormats)
{
    // Exactly the room needed: month, day and year as mm/dd/yy take 8 characters, and the NUL is
    // the ninth.
    char date[9] = {};
    ASSERT_EQ(_strdate_s(date, sizeof date), 0);
    // The length is asserted first because the checks that follow read fixed positions in the
    // text.
    ASSERT_EQ(std::strlen(date), 8u);
    EXPECT_TRUE(isDigits(date, 0, 2) && isDigits(date, 3, 2) && isDigits(date, 6, 2)) << date;
    EXPECT_EQ(date[2], '/');
    EXPECT_EQ(date[5], '/');
    EXPECT_GE(twoDigits(date, 0), 1);
    EXPECT_LE(twoDigits(date, 0), 12);
    EXPECT_GE(twoDigits(date, 3), 1);
    EXPECT_LE(twoDigits(date, 3), 31);

    char time[16] = {};
    ASSERT_EQ(_strtime_s(time, sizeof time), 0);
    ASSERT_EQ(std::strlen(time), 8u);
    EXPECT_TRUE(isDigits(time, 0, 2) && isDigits(time, 3, 2) && isDigits(time, 6, 2)) << time;
    EXPECT_EQ(time[2], ':');
    EXPECT_EQ(time[5], ':');
    EXPECT_LE(twoDigits(time, 0), 23);
    EXPECT_LE(twoDigits(time, 3), 59);
    // Allows 60 for a leap second.
    EXPECT_LE(twoDigits(time, 6), 60);
}

TEST(RuntimeTimeTest, SmallBuffersAreRefused)
{
    using Stamp = errno_t (*)(char*, size_t);
    const Stamp stamps[] = {_strdate_s, _strtime_s};
    for (Stamp stamp : stamps) {
        // Filled with 'x' and without a terminator, so an empty string at the start can only come
        // from the call.
        char buffer[9] = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'};
        // Eight bytes are one too few for the text and its NUL. The call must fail and leave an
        // empty string rather than a shortened date.
        EXPECT_EQ(stamp(buffer, 8), ERANGE);
        EXPECT_EQ(buffer[0], '\0');
        buffer[0] = 'x';
        EXPECT_EQ(stamp(buffer, 1), ERANGE);
        EXPECT_EQ(buffer[0], '\0');
        buffer[0] = 'x';
        // With a size of 0 not even the terminator may be written, so the 'x' has to survive.
        EXPECT_NE(stamp(buffer, 0), 0);
        EXPECT_EQ(buffer[0], 'x');
        EXPECT_EQ(stamp(nullptr, 9), EINVAL);
    }
}

// The counter a find bounds its slices with: a positive frequency and counts that never go back.
TEST(RuntimeTimeTest, PerformanceCounterRunsForward)
{
    LARGE_INTEGER frequency{};
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    EXPECT_GT(frequency.QuadPart, 0);
    LARGE_INTEGER earlier{};
    ASSERT_TRUE(QueryPerformanceCounter(&earlier));
    for (int k = 0; k < 1000; ++k) {
        LARGE_INTEGER later{};
        ASSERT_TRUE(QueryPerformanceCounter(&later));
        // Equal counts are accepted, since two readings can fall into the same tick. Each reading
        // is compared with the one just before it, so even a small step back is caught.
        ASSERT_GE(later.QuadPart, earlier.QuadPart);
        earlier = later;
    }
}
