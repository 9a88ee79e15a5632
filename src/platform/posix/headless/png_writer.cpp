// PNG writing: signature, IHDR, one IDAT holding a zlib stream of stored (uncompressed) blocks
// over the filtered rows, and IEND. Each chunk ends with the CRC-32 of its type and data.
#include "platform/posix/headless/png_writer.h"

#include <cstdio>
#include <cstdlib>

namespace
{

// Writes a pixel array as a PNG file without a compression library. writePng allocates one block
// for both the filtered rows and the zlib stream, fills the rows, wraps them with fillZlib, then
// writes the signature and chunks in the order the format demands. The checksum functions work on
// plain byte ranges and keep no state. This limit is the largest length a stored block's 16-bit
// field can hold.
constexpr size_t StoredBlockMax = 65535;

void putBig32(uint8_t* at, uint32_t value)
{
    // PNG numbers and the Adler-32 are stored high byte first: 1926 becomes 00 00 07 86.
    at[0] = static_cast<uint8_t>(value >> 24);
    at[1] = static_cast<uint8_t>(value >> 16);
    at[2] = static_cast<uint8_t>(value >> 8);
    at[3] = static_cast<uint8_t>(value);
}

uint32_t crcUpdate(uint32_t crc, const uint8_t* bytes, size_t count)
{
    for (size_t index = 0; index < count; ++index) {
        // Takes and returns the raw register, without the inversions at start and end, so the CRC
        // of several pieces can be chained.
        crc ^= bytes[index];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) != 0 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return crc;
}

bool writeChunk(FILE* file, const char* type, const uint8_t* data, size_t count)
{
    uint8_t header[8];
    putBig32(header, static_cast<uint32_t>(count));
    for (int index = 0; index < 4; ++index)
        header[4 + index] = static_cast<uint8_t>(type[index]);
    // The CRC covers the type and the data but not the length. An empty chunk may pass null data,
    // since nothing is then read from it.
    uint32_t crc = crcUpdate(0xFFFFFFFFu, header + 4, 4);
    crc = crcUpdate(crc, data, count) ^ 0xFFFFFFFFu;
    uint8_t trailer[4];
    putBig32(trailer, crc);
    return std::fwrite(header, 1, 8, file) == 8 &&
           (count == 0 || std::fwrite(data, 1, count, file) == count) &&
           std::fwrite(trailer, 1, 4, file) == 4;
}

// The filtered image: each row starts with filter type 0, then R, G, B per pixel.
void fillRaw(uint8_t* raw, const uint32_t* pixels, int width, int height)
{
    size_t at = 0;
    for (int y = 0; y < height; ++y) {
        raw[at++] = 0;
        for (int x = 0; x < width; ++x) {
            const uint32_t color = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) +
                                          static_cast<size_t>(x)];
            // The low byte of a COLORREF is red: 0x00336699 is written as 99 66 33, and the top
            // byte is dropped.
            raw[at++] = static_cast<uint8_t>(color);
            raw[at++] = static_cast<uint8_t>(color >> 8);
            raw[at++] = static_cast<uint8_t>(color >> 16);
        }
    }
}

// zlib stream of stored blocks over raw: header, blocks (final flag on the last), Adler-32.
size_t fillZlib(uint8_t* out, const uint8_t* raw, size_t rawSize)
{
    size_t at = 0;
    // These two bytes announce deflate; read as one big-endian number they must be a multiple of
    // 31, and 0x7801 is 31 x 991.
    out[at++] = 0x78;
    out[at++] = 0x01;
    size_t done = 0;
    do {
        const size_t left = rawSize - done;
        const size_t block = left < StoredBlockMax ? left : StoredBlockMax;
        // For 70000 raw bytes the first block carries 65535 with flag 0, the second 4465 with flag
        // 1. Length and complement go low byte first: 4465 is 0x1171, giving 71 11 8E EE.
        out[at++] = done + block == rawSize ? 1 : 0;
        out[at++] = static_cast<uint8_t>(block);
        out[at++] = static_cast<uint8_t>(block >> 8);
        out[at++] = static_cast<uint8_t>(~block);
        out[at++] = static_cast<uint8_t>(~block >> 8);
        for (size_t index = 0; index < block; ++index)
            out[at++] = raw[done + index];
        done += block;
    } while (done < rawSize);
    putBig32(out + at, pngAdler32(raw, rawSize));
    return at + 4;
}

} // namespace

uint32_t pngCrc32(const uint8_t* bytes, size_t count)
{
    return crcUpdate(0xFFFFFFFFu, bytes, count) ^ 0xFFFFFFFFu;
}

uint32_t pngAdler32(const uint8_t* bytes, size_t count)
{
    uint32_t a = 1;
    uint32_t b = 0;
    for (size_t index = 0; index < count; ++index) {
        // Reducing at each step keeps both sums below 65521, so they cannot overflow and each fits
        // its 16-bit half. The single byte 97 gives 0x00620062.
        a = (a + bytes[index]) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

bool writePng(const char* path, const uint32_t* pixels, int width, int height)
{
    if (path == nullptr || pixels == nullptr || width <= 0 || height <= 0)
        return false;
    const size_t rawSize = static_cast<size_t>(height) * (1 + 3 * static_cast<size_t>(width));
    // An upper bound: 70000 bytes give 2 blocks, while an exact multiple such as 131070 gives 3
    // where 2 are used. Hence fillZlib returns the size really written.
    const size_t blocks = rawSize / StoredBlockMax + 1;
    const size_t zlibSize = 2 + blocks * 5 + rawSize + 4;
    auto* raw = static_cast<uint8_t*>(std::malloc(rawSize + zlibSize));
    if (raw == nullptr)
        return false;
    uint8_t* zlib = raw + rawSize;
    fillRaw(raw, pixels, width, height);
    const size_t zlibUsed = fillZlib(zlib, raw, rawSize);
    // The last three bytes stay 0: deflate compression, the standard filter set and no
    // interlacing.
    uint8_t header[13] = {};
    putBig32(header, static_cast<uint32_t>(width));
    putBig32(header + 4, static_cast<uint32_t>(height));
    header[8] = 8; // bits per sample
    header[9] = 2; // truecolour
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    FILE* file = std::fopen(path, "wb");
    bool written = file != nullptr;
    if (written) {
        written = std::fwrite(signature, 1, 8, file) == 8 && writeChunk(file, "IHDR", header, 13) &&
                  writeChunk(file, "IDAT", zlib, zlibUsed) && writeChunk(file, "IEND", nullptr, 0);
        // fclose comes first in the condition so the file is closed even after a failed write; its
        // result counts because buffered data may only reach the disk then.
        written = std::fclose(file) == 0 && written;
    }
    std::free(raw);
    return written;
}
