// POSIX-only behaviour of the runtime layer: file names that are not valid UTF-8 survive the
// trip through wide text, the program finds its own path, and the points where our layer
// states its own rule (ANSI output of wide text).
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/posix/utf8_paths.h"
#include "platform/win32.h"
#include "support/fixture.h"

namespace
{
// Exercises the runtime layer where POSIX byte strings meet wide text: conversion of paths both
// ways, opening and refusing files, the program's own path and text output. Conversion comes first
// because the later tests rest on it: a byte that is not valid UTF-8 travels as one wide character
// and must come back as the same byte. toWide is for short names only; its check that the returned
// length is below 64 shows that nothing was cut.
std::wstring toWide(const char* bytes)
{
    wchar_t wide[64] = {};
    EXPECT_LT(pathBytesToWide(bytes, wide, 64), 64u);
    return wide;
}
} // namespace

TEST(Utf8PathTest, BytesBecomeWideAndBack)
{
    struct Case {
        const char* name;
        const char* bytes;
        std::wstring wide;
    };
    // A byte that cannot be decoded becomes 0xDC00 plus its value, so 0xFF gives 0xDCFF. A bad
    // sequence is escaped byte by byte, not as a whole. The encoded surrogate ED B3 BF would
    // decode to 0xDCFF, the escape of byte 0xFF, so decoding it would make two different names
    // equal.
    const Case cases[] = {
        {"ascii", "/tmp/a.log", L"/tmp/a.log"},
        {"two bytes", "\xC3\xA9", std::wstring(1, wchar_t(0xE9))},
        {"three bytes", "\xE4\xB8\xAD", std::wstring(1, wchar_t(0x4E2D))},
        {"four bytes", "\xF0\x9F\x98\x80", std::wstring(1, wchar_t(0x1F600))},
        {"invalid byte", "a\xFFz", {L'a', wchar_t(0xDCFF), L'z'}},
        {"Latin-1 name", "caf\xE9", {L'c', L'a', L'f', wchar_t(0xDCE9)}},
        {"cut sequence", "\xE4\xB8", {wchar_t(0xDCE4), wchar_t(0xDCB8)}},
        {"overlong NUL", "\xC0\x80", {wchar_t(0xDCC0), wchar_t(0xDC80)}},
        {"encoded surrogate", "\xED\xB3\xBF", {wchar_t(0xDCED), wchar_t(0xDCB3), wchar_t(0xDCBF)}},
        {"beyond U+10FFFF",
         "\xF4\x90\x80\x80",
         {wchar_t(0xDCF4), wchar_t(0xDC90), wchar_t(0xDC80), wchar_t(0xDC80)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toWide(c.bytes), c.wide);
        char back[64] = {};
        ASSERT_TRUE(widePathToBytes(c.wide.c_str(), back, sizeof back));
        EXPECT_STREQ(back, c.bytes);
    }
}

TEST(Utf8PathTest, LimitsAreReported)
{
    wchar_t wide[4] = {L'#', L'#', L'#', L'#'};
    // The result is the full length, 6, even when only three characters and the terminator fit; a
    // result not below the capacity means the text was cut.
    EXPECT_EQ(pathBytesToWide("abcdef", wide, 4), 6u);
    EXPECT_EQ(std::wstring(wide), L"abc");

    char bytes[4] = {'#', '#', '#', '#'};
    // Four characters need five bytes with the terminator. Failure leaves an empty string, not a
    // shortened path that could name another file.
    EXPECT_FALSE(widePathToBytes(L"abcd", bytes, 4));
    EXPECT_EQ(bytes[0], '\0');
    EXPECT_TRUE(widePathToBytes(L"abc", bytes, 4));
    // 0xD800 is neither a character nor the escape of a byte, so it has no byte form and the
    // conversion fails.
    const wchar_t loneSurrogate[] = {L'a', wchar_t(0xD800), 0};
    EXPECT_FALSE(widePathToBytes(loneSurrogate, bytes, 4));
}

TEST(Utf8PathTest, InvalidUtf8NameOpensThroughWidePath)
{
    TempFolder temp;
    std::string name = temp.path().string() + "/bad\xFFname.log";
    FILE* posixFile = std::fopen(name.c_str(), "wb");
    ASSERT_NE(posixFile, nullptr);
    std::fputs("content", posixFile);
    std::fclose(posixFile);

    wchar_t wide[1024] = {};
    ASSERT_LT(pathBytesToWide(name.c_str(), wide, 1024), 1024u);
    FILE* file = nullptr;
    ASSERT_EQ(_wfopen_s(&file, wide, L"rb"), 0);
    char text[16] = {};
    // Asks for 15 bytes at most, so the zeroed last element still ends the text.
    EXPECT_EQ(fread_s(text, sizeof text, 1, sizeof text - 1, file), 7u);
    EXPECT_STREQ(text, "content");
    std::fclose(file);

    std::wstring copy = std::wstring(wide) + L".copy";
    ASSERT_EQ(_wfopen_s(&file, copy.c_str(), L"wb"), 0);
    std::fclose(file);
    EXPECT_TRUE(std::filesystem::exists(name + ".copy"));
}

TEST(RuntimeModeTest, UnknownModesAreRefused)
{
    TempFolder temp;
    std::wstring file = (temp.path() / "any.txt").wstring();
    const wchar_t* modes[] = {L"", L"x", L"rq", L"b"};
    for (const wchar_t* mode : modes) {
        // Starts from a non-null stream, so the check below proves that a refused mode sets it to
        // null.
        FILE* stream = stdin;
        EXPECT_EQ(_wfopen_s(&stream, file.c_str(), mode), EINVAL);
        EXPECT_EQ(stream, nullptr);
    }
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(ModulePathTest, NamesTheRunningExecutable)
{
    wchar_t path[1024] = {};
    DWORD length = GetModuleFileNameW(nullptr, path, 1024);
    ASSERT_GT(length, 0u);
    EXPECT_EQ(std::wcslen(path), length);
    EXPECT_EQ(path[0], L'/');
    std::wstring full(path);
    // The expected name is that of the test program, so renaming that executable means changing
    // this too.
    const std::wstring program = L"/tavrune_unit_tests";
    ASSERT_GE(full.size(), program.size());
    EXPECT_EQ(full.substr(full.size() - program.size()), program);

    wchar_t cut[5] = {L'#', L'#', L'#', L'#', L'#'};
    // When the path does not fit, the result is the capacity itself, with four characters and the
    // terminator written.
    EXPECT_EQ(GetModuleFileNameW(nullptr, cut, 5), 5u);
    EXPECT_EQ(std::wstring(cut), full.substr(0, 4));
    EXPECT_EQ(GetModuleFileNameW(nullptr, cut, 0), 0u);
}

// The export header names the file as the file system does: UTF-8, with the bytes of a name
// that is not valid UTF-8 coming back unchanged, so no two names collapse to the same text.
TEST(AnsiOutputTest, FputwsWritesThePathBytes)
{
    TempFolder temp;
    std::filesystem::path file = temp.path() / "export.txt";
    FILE* stream = nullptr;
    ASSERT_EQ(_wfopen_s(&stream, file.wstring().c_str(), L"a"), 0);
    const wchar_t text[] = {
        L'A', wchar_t(0xE9), wchar_t(0x20AC), wchar_t(0x4E2D), wchar_t(0xDCFF), L'\n', 0};
    EXPECT_GE(fputws(text, stream), 0);
    std::fclose(stream);
    // 0xDCFF goes out as the single byte FF, and the line feed becomes CR LF.
    EXPECT_EQ(TempFolder::read(file), "A\xC3\xA9\xE2\x82\xAC\xE4\xB8\xAD\xFF\r\n");
}
