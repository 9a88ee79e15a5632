// Screenshots of the headless backend: the PNG file is read back by hand (chunks, their CRCs,
// the zlib stream of stored blocks and its Adler-32) and compared with the client pixels.
#include <cstring>
#include <string>

#include "platform/posix/headless/png_writer.h"
#include "platform/posix/window_test_recorder.h"
#include "support/fixture.h"

namespace
{

// Joins four bytes with the most significant first, the order PNG uses for lengths and CRCs and
// zlib for its closing Adler-32. Four bytes must be left from at on.
uint32_t big32(const std::string& bytes, size_t at)
{
    // Each byte passes through uint8_t before it is widened: a plain char of 0x80 or more can be
    // negative, and its sign bits would spread over the higher bytes.
    return (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 8) |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3]));
}

// The checksum functions take unsigned bytes. The pointer lasts only as long as the string stays
// alive and unchanged.
const uint8_t* data(const std::string& bytes, size_t at)
{
    return reinterpret_cast<const uint8_t*>(bytes.data() + at);
}

// One PNG chunk without its length and CRC, which readChunks checks and then leaves out.
struct Chunk {
    std::string type;
    std::string body;
};

// Splits a PNG file into chunks, failing the test on a wrong signature or CRC.
std::vector<Chunk> readChunks(const std::string& file)
{
    std::vector<Chunk> chunks;
    EXPECT_EQ(file.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    size_t at = 8;
    // Twelve bytes are the least a chunk takes: length, type and CRC of four each. An empty IEND
    // therefore still fits, while a shorter tail ends the loop and fails the size check below.
    while (at + 12 <= file.size()) {
        const uint32_t length = big32(file, at);
        Chunk chunk{file.substr(at + 4, 4), file.substr(at + 8, length)};
        // The CRC covers the type and the body but not the length field, hence length + 4 bytes
        // from at + 4.
        EXPECT_EQ(big32(file, at + 8 + length), pngCrc32(data(file, at + 4), length + 4))
            << chunk.type;
        chunks.push_back(chunk);
        at += 12 + length;
    }
    EXPECT_EQ(at, file.size());
    return chunks;
}

// Undoes a zlib stream made of stored blocks only.
std::string inflateStored(const std::string& stream)
{
    EXPECT_EQ(static_cast<uint8_t>(stream[0]), 0x78);
    // The two header bytes, read as one big-endian number, must divide by 31: 0x78 0x01 gives
    // 30721, which is 31 * 991.
    EXPECT_EQ((static_cast<uint8_t>(stream[0]) * 256 + static_cast<uint8_t>(stream[1])) % 31, 0);
    std::string raw;
    size_t at = 2;
    bool final = false;
    // Five bytes open each stored block: the header, the length and the inverted length.
    while (!final && at + 5 <= stream.size()) {
        const uint8_t header = static_cast<uint8_t>(stream[at]);
        EXPECT_EQ(header & 0x06, 0); // stored
        final = (header & 1) != 0;
        // Block lengths are little-endian, unlike the chunk lengths and the Adler-32, so big32
        // does not serve here.
        const uint32_t length = static_cast<uint8_t>(stream[at + 1]) |
                                (static_cast<uint32_t>(static_cast<uint8_t>(stream[at + 2])) << 8);
        const uint32_t inverse = static_cast<uint8_t>(stream[at + 3]) |
                                 (static_cast<uint32_t>(static_cast<uint8_t>(stream[at + 4])) << 8);
        // The second field is the complement of the first: 0x0005 goes with 0xFFFA, and their XOR
        // is 0xFFFF.
        EXPECT_EQ(length ^ inverse, 0xFFFFu);
        raw += stream.substr(at + 5, length);
        at += 5 + length;
    }
    EXPECT_TRUE(final);
    // Only the four bytes of the Adler-32 may follow the final block. That sum is taken over the
    // unpacked bytes, not over the stream.
    EXPECT_EQ(at + 4, stream.size());
    EXPECT_EQ(big32(stream, at), pngAdler32(data(raw, 0), raw.size()));
    return raw;
}

// Empty input pins the starting values: a CRC-32 of 0, and an Adler-32 of 1 because its low sum
// starts at one.
TEST(HeadlessPngChecksums, KnownValues)
{
    const std::string digits = "123456789";
    EXPECT_EQ(pngCrc32(data(digits, 0), digits.size()), 0xCBF43926u);
    EXPECT_EQ(pngCrc32(nullptr, 0), 0u);
    const std::string word = "Wikipedia";
    EXPECT_EQ(pngAdler32(data(word, 0), word.size()), 0x11E60398u);
    EXPECT_EQ(pngAdler32(nullptr, 0), 1u);
}

using HeadlessPngTest = WindowTest;

// 900 x 619 pixels make 1.7 MB of rows, so the stream spans many stored blocks.
TEST_F(HeadlessPngTest, ScreenshotHoldsTheClientPixels)
{
    const HWND window = createShown();
    Surface* store = windowBackingStore(window);
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(store->width, 900);
    ASSERT_EQ(store->height, 619);
    for (int y = 0; y < 619; ++y) {
        for (int x = 0; x < 900; ++x) {
            // Red follows the column, green the row and blue both, so swapped channels or shifted
            // rows show up. The last pixel (899, 618) becomes 131, 106, 193.
            store->pixels[y * 900 + x] = RGB(x & 0xFF, y & 0xFF, (x + 3 * y) & 0xFF);
        }
    }
    EXPECT_EQ(headlessPixel(899, 618), RGB(899 & 0xFF, 618 & 0xFF, (899 + 3 * 618) & 0xFF));
    EXPECT_EQ(headlessPixel(-1, 0), HeadlessInvalidColor);
    EXPECT_EQ(headlessPixel(0, 619), HeadlessInvalidColor);

    TempFolder temp;
    const std::string path = (temp.path() / "shot.png").string();
    ASSERT_TRUE(headlessSavePng(path.c_str()));
    const std::vector<Chunk> chunks = readChunks(TempFolder::read(path));
    ASSERT_EQ(chunks.size(), 3u);
    ASSERT_EQ(chunks[0].type, "IHDR");
    ASSERT_EQ(chunks[0].body.size(), 13u);
    EXPECT_EQ(big32(chunks[0].body, 0), 900u);
    EXPECT_EQ(big32(chunks[0].body, 4), 619u);
    // Eight bits a channel and colour type 2 (RGB without alpha), then zeros for compression,
    // filter and interlace.
    EXPECT_EQ(chunks[0].body.substr(8), std::string("\x08\x02\x00\x00\x00", 5));
    ASSERT_EQ(chunks[1].type, "IDAT");
    EXPECT_EQ(chunks[2].type, "IEND");
    EXPECT_TRUE(chunks[2].body.empty());

    const std::string raw = inflateStored(chunks[1].body);
    // A row is one filter byte and 900 RGB triples, 2701 bytes, so 619 rows make 1671919. A stored
    // block holds at most 65535, which takes at least 26 blocks.
    ASSERT_EQ(raw.size(), 619u * (1 + 900 * 3));
    // The first and last pixels, both sides of the wrap of red at 256, and one in the middle.
    const int points[][2] = {{0, 0}, {255, 1}, {256, 300}, {899, 618}, {450, 200}};
    for (const auto& point : points) {
        const int x = point[0];
        const int y = point[1];
        SCOPED_TRACE(testing::Message() << x << ", " << y);
        const size_t row = static_cast<size_t>(y) * (1 + 900 * 3);
        // Filter type 0 stores the row as it is, so the bytes after it compare directly with the
        // colours.
        EXPECT_EQ(raw[row], 0);
        EXPECT_EQ(static_cast<uint8_t>(raw[row + 1 + 3 * x]), x & 0xFF);
        EXPECT_EQ(static_cast<uint8_t>(raw[row + 2 + 3 * x]), y & 0xFF);
        EXPECT_EQ(static_cast<uint8_t>(raw[row + 3 + 3 * x]), (x + 3 * y) & 0xFF);
    }
}

// The first save fails for want of a window, so it must come before createShown. The second has a
// window, and only the missing folder stops it.
TEST_F(HeadlessPngTest, NothingToSaveOrNowhereToWrite)
{
    EXPECT_FALSE(headlessSavePng("/tmp/never-written.png"));
    createShown();
    EXPECT_FALSE(headlessSavePng("/nonexistent-folder/shot.png"));
}

} // namespace
