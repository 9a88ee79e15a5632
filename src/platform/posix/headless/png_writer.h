// A minimal PNG encoder for screenshots: 8-bit RGB, no filtering, zlib stored blocks, so it needs
// no compression library. Pixels are COLORREF values (0x00BBGGRR), rows top to bottom.
#pragma once

#include <cstddef>
#include <cstdint>

bool writePng(const char* path, const uint32_t* pixels, int width, int height);

// Checksums of the format, exposed for tests.
uint32_t pngCrc32(const uint8_t* bytes, std::size_t count);
uint32_t pngAdler32(const uint8_t* bytes, std::size_t count);
