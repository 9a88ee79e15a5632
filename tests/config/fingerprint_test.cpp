// The fingerprint offsets, the sampled bytes and the text of line 10.
#include <string>

#include "config/fingerprint.h"
#include "support/fixture.h"

using Fingerprint = ViewerTest;

TEST_F(Fingerprint, Offsets)
{
    struct Case {
        FileOffset pageStart;
        FileOffset size;
        FingerprintOffsets offsets;
    };
    const Case cases[] = {
        {0, 100, {0, 1, 2, 2, 2, 10, 10, 10, 10, 10}},
        {1000, 1000, {998, 999, 1000, 1000, 1000, 260, 310, 360, 410, 460}},
        {100000,
         1000000,
         {99998, 99999, 100000, 100001, 100002, 25010, 30010, 35010, 40010, 45010}},
        {1, 100, {0, 1, 2, 3, 3, 10, 10, 10, 10, 10}},
        {5, 5, {3, 4, 5, 5, 5, 5, 5, 5, 5, 5}},
        {0, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {19, 50, {17, 18, 19, 20, 21, 10, 10, 10, 10, 10}},
        // The division comes before the product: 39 / 20 = 1.
        {39, 1000, {37, 38, 39, 40, 41, 15, 16, 17, 18, 19}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "P=" << c.pageStart << " S=" << c.size);
        EXPECT_EQ(fingerprintOffsets(c.pageStart, c.size), c.offsets);
    }
}

TEST_F(Fingerprint, SamplesAreBytesOrMinusOneAtTheEnd)
{
    showFile(temp.write("a.log", std::string("AB\xff\x00Z", 5)));
    FingerprintOffsets offsets = {0, 1, 2, 3, 4, 5, 6, 1000, 0xFFFFFFFFFFFFFFFEull, 0};
    FingerprintSamples expected = {65, 66, 255, 0, 90, -1, -1, -1, -1, 65};
    EXPECT_EQ(readSamples(viewer().document.file, offsets), expected);
}

TEST_F(Fingerprint, Text)
{
    struct Case {
        FingerprintSamples samples;
        std::string text;
    };
    const Case cases[] = {
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "1 2 3 4 5 6 7 8 9 10 "},
        {{255, 255, 255, 255, 255, 255, 255, 255, 255, 255},
         "255 255 255 255 255 255 255 255 255 255 "},
        {{-1, -1, 0, 0, 0, 48, 48, 48, 48, 48}, "-1 -1 0 0 0 48 48 48 48 48 "},
    };
    for (const Case& c : cases) {
        char text[FingerprintCapacity];
        fingerprintText(text, sizeof text, &c.samples);
        EXPECT_EQ(std::string(text), c.text);
    }
}

TEST_F(Fingerprint, PlaceholderIs39Blanks)
{
    char text[FingerprintCapacity];
    fingerprintText(text, sizeof text, nullptr);
    EXPECT_EQ(std::string(text), std::string(39, ' '));
}
