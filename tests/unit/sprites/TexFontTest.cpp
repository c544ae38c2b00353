/*
 * Tests for TexFont, which turns integers into fixed-width UTF-16 text and draws strings one
 * character per cell. Mode 0 reads cells from a grid atlas texture, 16 to a row starting at the
 * space character. Mode 1 uses one texture per character from U+0020 to U+007F made by MakeGlyphs,
 * with a shared cell sized to the largest measured glyph and each glyph's width and height kept as
 * a fraction of it. The FakeEngine's textSize hook scripts the measured sizes.
 */
#include "sprites/TexFont.h"

#include "tests/support/FakeEngine.h"
#include "tests/support/GameFloatMode.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

struct NumCase {
    int64_t value;
    int64_t width;
    bool zeroPad;
    std::u16string text;
};

TEST(TexFontTest, NumToTextKeepsTheLowestDigitsRightAligned)
{
    // Only the lowest width digits are kept: 987 in 2 gives 87, and 100 in 2 gives 00. Zero and
    // negative values give all spaces or all zeros, depending on zeroPad, and a width of 0 or less
    // gives empty text.
    const std::vector<NumCase> cases = {
        {123, 5, true, u"00123"},  {123, 5, false, u"  123"}, {987, 2, false, u"87"},
        {100, 2, false, u"00"},    {0, 3, false, u"   "},     {0, 3, true, u"000"},
        {-42, 4, false, u"    "},  {-42, 4, true, u"0000"},   {7, 1, false, u"7"},
        {12345, 0, true, u""},     {12345, -3, true, u""},
        {9223372036854775807, 19, false, u"9223372036854775807"},
    };
    FakeEngine fake;
    auto font = std::make_unique<TexFont>();
    for (const NumCase &c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " in " + std::to_string(c.width));
        // The last argument changes none of these results.
        for (bool keepPad : {false, true}) {
            const String text = font->NumToText(c.value, c.width, c.zeroPad, keepPad);
            EXPECT_EQ(std::u16string(text.begin(), text.end()), c.text);
        }
    }
}

TEST(TexFontTest, AnEarlierNumberTextKeepsItsContent)
{
    FakeEngine fake;
    auto font = std::make_unique<TexFont>();
    // The first result is read after a second call has rewritten numText, so each returned String
    // keeps its own text.
    const String first = font->NumToText(42, 3, true, false);
    const String second = font->NumToText(7, 3, false, false);
    EXPECT_EQ(first, u"042");
    EXPECT_EQ(second, u"  7");
    EXPECT_EQ(font->numText, u"  7");
    EXPECT_EQ(font->digitBuf, u"7  "); // least significant first
}

TEST(TexFontTest, CharacterCodes)
{
    FakeEngine fake;
    auto font = std::make_unique<TexFont>();
    // '0' plus the digit gives 48 + 7 = 55; digits outside 0 to 9 become a space.
    EXPECT_EQ(font->DigitCode(7), 55);
    EXPECT_EQ(font->DigitChar(7), u'7');
    EXPECT_EQ(font->DigitChar(0), u'0');
    EXPECT_EQ(font->DigitChar(10), u' ');
    EXPECT_EQ(font->DigitChar(-1), u' ');
    EXPECT_EQ(font->CharCode(u'A'), 65);
    EXPECT_EQ(font->CharCode(u'\uFF10'), 0xFF10);
}

struct AtlasCase {
    char16_t c;
    double srcX, srcY;
};

TEST(TexFontTest, DefaultAtlasCellsAndDraw)
{
    FakeEngine fake;
    GameFloatMode mode;
    auto font = std::make_unique<TexFont>();
    font->LoadDefaultAtlas();
    EXPECT_EQ(fake.loadedTextures, std::vector<std::string>{"font_128_64.qvtex"});
    EXPECT_EQ(font->mode, 0);

    // The code minus 32 gives the cell index, 16 cells of 64 by 128 to a row. 'A' is 33, row 2
    // column 1, so 64,256; '~' is 94, row 5 column 14, so 896,640.
    const std::vector<AtlasCase> cases = {
        {u'A', 64.0, 256.0}, {u' ', 0.0, 0.0}, {u'~', 896.0, 640.0}, {u'/', 960.0, 0.0},
        {u'0', 0.0, 128.0},  {u'\x7f', 960.0, 640.0},
    };
    String text;
    for (const AtlasCase &c : cases) {
        EXPECT_EQ(font->AtlasX(c.c), c.srcX) << static_cast<int>(c.c);
        EXPECT_EQ(font->AtlasY(c.c), c.srcY) << static_cast<int>(c.c);
        text += c.c;
    }

    font->Draw(text, 10.0, 20.0, 30.0, 60.0, 0.5);
    ASSERT_EQ(fake.draws.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        const DrawCall &d = fake.draws[i];
        EXPECT_EQ(d.tex, "font_128_64.qvtex");
        EXPECT_FALSE(d.rotated);
        EXPECT_EQ(d.srcX, cases[i].srcX);
        EXPECT_EQ(d.srcY, cases[i].srcY);
        EXPECT_EQ(d.srcW, 64.0);
        EXPECT_EQ(d.srcH, 128.0);
        // Each character advances by the full destination width: 10 + 30 * i.
        EXPECT_EQ(d.dstX, 10.0 + 30.0 * static_cast<double>(i));
        EXPECT_EQ(d.dstY, 20.0);
        EXPECT_EQ(d.dstW, 30.0);
        EXPECT_EQ(d.dstH, 60.0);
        EXPECT_EQ(d.r, 1.0);
        EXPECT_EQ(d.a, 0.5);
    }
}

TEST(TexFontTest, LoadAtlasSetsTheCellOutright)
{
    FakeEngine fake;
    auto font = std::make_unique<TexFont>();
    font->MakeGlyphs(u"tandrisk.ttf", 256); // cell 128 by 256 with the fake's sizes
    // A cell of 8 by 16 replaces the glyph cell outright; 'B' is index 34, row 2 column 2, so
    // 16,32.
    font->LoadAtlas(u"small.qvtex", 8.0, 16.0);
    EXPECT_EQ(font->mode, 0);
    EXPECT_EQ(font->cellW, 8.0);
    EXPECT_EQ(font->cellH, 16.0);
    EXPECT_EQ(font->AtlasX(u'B'), 16.0);
    EXPECT_EQ(font->AtlasY(u'B'), 32.0);
    EXPECT_EQ(font->glyphs.size(), 96u); // kept, not drawn
    font->Draw(u"B", 0.0, 0.0, 8.0, 16.0, 1.0);
    ASSERT_EQ(fake.draws.size(), 1u);
    EXPECT_EQ(fake.draws[0].tex, "small.qvtex");
}

// Glyph sizes by character: most are 100 by 200; "W" is the widest, "g" the
// tallest; the space has no height and "." no width.
// Sizes are given at 256 and scale with the size asked for.
std::pair<int64_t, int64_t> ScriptedGlyph(const std::u16string &text, int64_t size)
{
    // Integer scaling: at size 128, 'W' is 180 * 128 / 256 = 90 wide.
    auto at = [size](int64_t w, int64_t h) { return std::pair{w * size / 256, h * size / 256}; };
    if (text == u"W") {
        return at(180, 200);
    }
    if (text == u"g") {
        return at(100, 260);
    }
    if (text == u" ") {
        return at(40, 0);
    }
    if (text == u".") {
        return at(0, 200);
    }
    return at(100, 200);
}

// Quotients and products computed at run time, under the mode in force: the
// compiler would fold constant ones rounded to nearest.
double Div(double a, double b)
{
    volatile double x = a;
    return x / b;
}

double Mul(double a, double b)
{
    volatile double x = a;
    return x * b;
}

TEST(TexFontTest, MakeGlyphsRendersEveryCharacterOnceAndSizesTheCell)
{
    FakeEngine fake;
    GameFloatMode mode;
    fake.textSize = ScriptedGlyph;
    auto font = std::make_unique<TexFont>();
    font->MakeGlyphs(u"tandrisk.ttf", 256);

    EXPECT_EQ(font->mode, 1);
    EXPECT_EQ(fake.loadedFonts, std::vector<std::string>{"tandrisk.ttf"});
    EXPECT_EQ(fake.liveFonts, 0); // released when MakeGlyphs returns
    // One rendered texture per character from code 32 to 127, 96 in all.
    ASSERT_EQ(fake.fontTexts.size(), 96u);
    ASSERT_EQ(font->glyphs.size(), 96u);
    EXPECT_EQ(fake.liveTextures, 96);
    for (size_t k = 0; k < 96; ++k) {
        const FontTexCall &call = fake.fontTexts[k];
        // Index 0 is the space itself; 2 and 60, the double quote and the backslash, and 95,
        // U+007F, are rendered as a space.
        const bool blank = k == 0 || k == 2 || k == 60 || k == 95;
        const std::u16string expected(1, blank ? u' ' : static_cast<char16_t>(32 + k));
        EXPECT_EQ(call.text, expected) << k;
        EXPECT_EQ(call.size, 256);
        EXPECT_EQ(call.option, 0);
    }
    EXPECT_TRUE(fake.Logged("Make Glyphs."));

    // The cell is the largest width, 'W' at 180, by the largest height, 'g' at 260.
    EXPECT_EQ(font->cellW, 180.0);
    EXPECT_EQ(font->cellH, 260.0);
    EXPECT_EQ(font->glyphW[u'W' - 32], 1.0);
    EXPECT_EQ(font->glyphH[u'g' - 32], 1.0);
    // Every other glyph keeps its size as a share of the cell: 100 / 180 across.
    EXPECT_EQ(font->glyphW[u'A' - 32], Div(100.0, 180.0));
    EXPECT_EQ(font->glyphH[u'A' - 32], Div(200.0, 260.0));
    EXPECT_EQ(font->glyphW[0], Div(40.0, 180.0));
    EXPECT_EQ(font->glyphH[0], 0.0);
    EXPECT_EQ(font->glyphW[u'.' - 32], 0.0);
    EXPECT_EQ(font->glyphH[95], 0.0); // U+007F holds a space

    // A second set at a smaller size keeps the cell and replaces the glyphs.
    font->MakeGlyphs(u"tandrisk.ttf", 128);
    EXPECT_EQ(font->cellW, 180.0);
    EXPECT_EQ(font->cellH, 260.0);
    // 'W' is now 90 wide against the kept cell of 180.
    EXPECT_EQ(font->glyphW[u'W' - 32], 0.5);
    // Still 96 live textures, so the first set was released.
    EXPECT_EQ(fake.liveTextures, 96);
    EXPECT_EQ(fake.liveFonts, 0);
}

TEST(TexFontTest, MakeGlyphsAfterTheAtlasOnlyGrowsTheCell)
{
    FakeEngine fake;
    GameFloatMode mode;
    fake.textSize = [](const std::u16string &text, int64_t) {
        return text == u"M" ? std::pair<int64_t, int64_t>{80, 100}
                            : std::pair<int64_t, int64_t>{50, 100};
    };
    auto font = std::make_unique<TexFont>();
    font->LoadDefaultAtlas();
    font->MakeGlyphs(u"tandrisk.ttf", 64);
    // The atlas cell of 64 by 128 only grows: the width rises to M's 80, and the height stays 128
    // because no glyph is taller than 100.
    EXPECT_EQ(font->cellW, 80.0);
    EXPECT_EQ(font->cellH, 128.0);
    EXPECT_EQ(font->glyphW[u'A' - 32], Div(50.0, 80.0));
    EXPECT_EQ(font->glyphH[u'A' - 32], Div(100.0, 128.0));
}

TEST(TexFontTest, EmptyGlyphsOnAnEmptyCellDivideByNothing)
{
    FakeEngine fake;
    GameFloatMode mode; // 0 / 0 would trap here
    fake.textSize = [](const std::u16string &, int64_t) {
        return std::pair<int64_t, int64_t>{0, 0};
    };
    auto font = std::make_unique<TexFont>();
    font->MakeGlyphs(u"tandrisk.ttf", 256);
    // With no size the cell stays 0, and every share is stored as 0 rather than as 0 / 0.
    EXPECT_EQ(font->cellW, 0.0);
    EXPECT_EQ(font->cellH, 0.0);
    for (size_t k = 0; k < 96; ++k) {
        EXPECT_EQ(font->glyphW[k], 0.0);
        EXPECT_EQ(font->glyphH[k], 0.0);
    }
}

TEST(TexFontTest, GlyphSetDrawsEachGlyphAtItsShareOfTheCell)
{
    FakeEngine fake;
    GameFloatMode mode;
    fake.textSize = ScriptedGlyph;
    auto font = std::make_unique<TexFont>();
    font->MakeGlyphs(u"tandrisk.ttf", 512); // cell 360 by 520; "A" 200 by 400

    font->Draw(u"WA.", 100.0, 50.0, 36.0, 52.0, 1.0);

    ASSERT_EQ(fake.draws.size(), 3u);
    const DrawCall &w = fake.draws[0];
    EXPECT_EQ(w.tex, fake.fontTexts[u'W' - 32].tex);
    EXPECT_EQ(w.srcX, 0.0);
    EXPECT_EQ(w.srcY, 0.0);
    // The source is the whole glyph texture, 360 by 400, not the cell.
    EXPECT_EQ(w.srcW, 360.0);
    EXPECT_EQ(w.srcH, 400.0);
    EXPECT_EQ(w.dstX, 100.0);
    EXPECT_EQ(w.dstY, 50.0);
    EXPECT_EQ(w.dstW, 36.0);
    // The height is the given 52 times the glyph's share, 400 / 520, while the top stays at y 50.
    EXPECT_EQ(w.dstH, Mul(52.0, Div(400.0, 520.0)));
    const DrawCall &a = fake.draws[1];
    EXPECT_EQ(a.tex, fake.fontTexts[u'A' - 32].tex);
    // Each glyph advances by the full 36 whatever its own width, so 'A' starts at 136 and '.' at
    // 172.
    EXPECT_EQ(a.dstX, 136.0);
    EXPECT_EQ(a.dstW, Mul(36.0, Div(200.0, 360.0)));
    const DrawCall &dot = fake.draws[2];
    EXPECT_EQ(dot.dstX, 172.0);
    EXPECT_EQ(dot.dstW, 0.0);
    EXPECT_EQ(dot.dstY, 50.0);
}

TEST(TexFontTest, DrawSkipsWhatHasNoCell)
{
    FakeEngine fake;
    auto font = std::make_unique<TexFont>();
    // Nothing loaded yet: mode 0 without an atlas draws nothing.
    font->Draw(u"ABC", 0.0, 0.0, 10.0, 10.0, 1.0);
    EXPECT_TRUE(fake.draws.empty());

    // Code points outside U+0020 to U+007F are skipped, but each still takes its place in the row.
    const String outside = u"\x1f" u"A\u00e9\u3042\uFF11B";
    font->LoadDefaultAtlas();
    font->Draw(u"", 0.0, 0.0, 10.0, 10.0, 1.0);
    EXPECT_TRUE(fake.draws.empty());
    font->Draw(outside, 0.0, 0.0, 10.0, 10.0, 1.0);
    font->MakeGlyphs(u"tandrisk.ttf", 32);
    font->Draw(outside, 0.0, 0.0, 10.0, 10.0, 1.0);

    // Only "A" and "B" are drawn, each in its own place in the row.
    ASSERT_EQ(fake.draws.size(), 4u);
    // 'A' at index 1 and 'B' at index 5, each 10 wide, land at 10 and 50, first from the atlas and
    // then from the glyph set.
    EXPECT_EQ(fake.draws[0].dstX, 10.0);
    EXPECT_EQ(fake.draws[1].dstX, 50.0);
    EXPECT_EQ(fake.draws[2].dstX, 10.0);
    EXPECT_EQ(fake.draws[3].dstX, 50.0);
    EXPECT_EQ(fake.draws[2].tex, fake.fontTexts[u'A' - 32].tex);
}

} // namespace
