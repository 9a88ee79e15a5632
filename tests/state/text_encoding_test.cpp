// The encoding rule of a file's first bytes over real and near-miss samples, F8's cycle,
// code-unit alignment and the names the status bar and the saved setting use.
#include <string>

#include <gtest/gtest.h>

#include "state/text_encoding.h"
#include "support/utf16_text.h"

using namespace std::string_literals;

namespace
{

// Holds detectEncoding, nextEncodingChoice, alignedOffset and the encodingName/encodingOfName pair
// to expected results. Samples are built as strings, with utf16Bytes writing the UTF-16 ones in
// either byte order, and bytesOf hands the detector their unsigned bytes while the length travels
// separately. The detection and alignment cases stand alone, but the F8 test carries its encoding
// and chosen flag from one call into the next, so its calls must stay in order.
const unsigned char* bytesOf(const std::string& text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

// bytes is a std::string because samples hold zero bytes. Such a literal needs the s suffix:
// "A\0"s is two bytes and expects Utf16Le, while a plain "A\0" would arrive as the single byte A,
// which expects Utf8.
struct EncodingCase {
    const char* name;
    std::string bytes;
    TextEncoding encoding;
};

TEST(EncodingDetection, TellsUtf16ByItsMarkOrItsZeroBytesAndNeverMistakesOtherFiles)
{
    const std::string powerShellLine = utf16Bytes(u"Zürich 東京\r\n");
    const std::string asciiLe = utf16Bytes(u"2027-01-01 setup started\r\n");
    // The near misses fix where UTF-16 without a mark stops being recognised: ASCII in 3 of 4
    // units is enough, in 2 of 4 it is not. A refused sample is judged as bytes: 東京 in
    // little-endian order is 71 67 AC 4E, whose AC starts no UTF-8 sequence, hence Windows1252,
    // while zeros and control bytes are valid UTF-8.
    const EncodingCase cases[] = {
        {"UTF-16LE mark", "\xFF\xFE"s + powerShellLine, TextEncoding::Utf16Le},
        {"UTF-16BE mark", "\xFE\xFF"s + utf16Bytes(u"Zürich\n", true), TextEncoding::Utf16Be},
        {"a UTF-16LE mark alone", "\xFF\xFE", TextEncoding::Utf16Le},
        {"a mark before CJK text", "\xFF\xFE"s + utf16Bytes(u"東京日志"), TextEncoding::Utf16Le},
        {"UTF-16LE without a mark", asciiLe, TextEncoding::Utf16Le},
        {"UTF-16BE without a mark", utf16Bytes(u"log line\n", true), TextEncoding::Utf16Be},
        {"one UTF-16 character", "A\0"s, TextEncoding::Utf16Le},
        {"an odd last byte is left out", "a\0b\0c"s, TextEncoding::Utf16Le},
        {"3 ASCII units in 4", utf16Bytes(u"abc東"), TextEncoding::Utf16Le},
        {"near miss: 2 ASCII units in 4", utf16Bytes(u"ab東京"), TextEncoding::Windows1252},
        {"near miss: CJK without a mark", utf16Bytes(u"東京日志"), TextEncoding::Windows1252},
        {"near miss: a NUL pair", "a\0b\0\0\0c\0"s, TextEncoding::Utf8},
        {"near miss: control bytes between zeros", "\x01\0\x02\0\x03\0\x04\0"s, TextEncoding::Utf8},
        {"binary with many zero bytes",
         "\x7F"
         "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0\x3E\0"s,
         TextEncoding::Utf8},
        {"binary with invalid bytes", "\0\0\x01\0\xFF\0\x80\0"s, TextEncoding::Windows1252},
        {"UTF-8", "Z\xC3\xBCrich \xE6\x9D\xB1\n", TextEncoding::Utf8},
        {"UTF-8 mark", "\xEF\xBB\xBFplain\n", TextEncoding::Utf8},
        {"pure ASCII", "plain log line\r\n", TextEncoding::Utf8},
        {"Windows-1252", "Z\xFCrich\n", TextEncoding::Windows1252},
        {"ASCII with one NUL", "ab\0cd\n"s, TextEncoding::Utf8},
        {"an empty file", "", TextEncoding::Utf8},
        {"a file of one character", "A", TextEncoding::Utf8},
        {"a file of one Windows-1252 character", "\xFC", TextEncoding::Windows1252},
    };
    for (const EncodingCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(detectEncoding(bytesOf(c.bytes), static_cast<int32_t>(c.bytes.size())),
                  c.encoding);
    }
}

TEST(EncodingChoice, F8CyclesFromTheDetectedEncodingThroughTheFourAndBack)
{
    TextEncoding encoding = TextEncoding::Utf16Be;
    bool chosen = false;
    const TextEncoding expected[] = {TextEncoding::Utf8, TextEncoding::Windows1252,
                                     TextEncoding::Utf16Le, TextEncoding::Utf16Be};
    for (const TextEncoding next : expected) {
        nextEncodingChoice(encoding, chosen, TextEncoding::Utf16Be);
        EXPECT_EQ(encoding, next);
        EXPECT_TRUE(chosen);
    }
    // After four calls the encoding equals the detected one but still counts as chosen. The fifth
    // call leaves the encoding alone and clears chosen, so a full round takes five presses, not
    // four.
    nextEncodingChoice(encoding, chosen, TextEncoding::Utf16Be);
    EXPECT_EQ(encoding, TextEncoding::Utf16Be);
    EXPECT_FALSE(chosen) << "the detected one again";
}

TEST(EncodingAlignment, Utf16OffsetsAlignDownToAUnitOthersStay)
{
    struct Case {
        uint64_t offset;
        TextEncoding encoding;
        uint64_t aligned;
    };
    // For UTF-16 an odd offset drops by one, 7 to 6, so that it does not fall between a unit's two
    // bytes. The offset past 4 GiB would come out as 0 if it were cut to 32 bits.
    const Case cases[] = {
        {7, TextEncoding::Utf16Le, 6},
        {8, TextEncoding::Utf16Be, 8},
        {0, TextEncoding::Utf16Le, 0},
        {7, TextEncoding::Utf8, 7},
        {0x100000001ull, TextEncoding::Utf16Le, 0x100000000ull},
        {7, TextEncoding::Windows1252, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(alignedOffset(c.offset, c.encoding), c.aligned) << c.offset;
}

TEST(EncodingNames, EveryNameReadsBackAndNothingElseDoes)
{
    for (const TextEncoding encoding : {TextEncoding::Windows1252, TextEncoding::Utf8,
                                        TextEncoding::Utf16Le, TextEncoding::Utf16Be}) {
        TextEncoding read = TextEncoding::Utf8;
        ASSERT_TRUE(encodingOfName(encodingName(encoding), read)) << encodingName(encoding);
        EXPECT_EQ(read, encoding);
    }
    TextEncoding read = TextEncoding::Utf8;
    EXPECT_FALSE(encodingOfName("utf-8", read));
    EXPECT_FALSE(encodingOfName("", read));
    // The loop above would pass with any four distinct names, so this pins one actual spelling.
    EXPECT_STREQ(encodingName(TextEncoding::Utf16Le), "UTF-16LE");
}

} // namespace
