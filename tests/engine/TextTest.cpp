// Rendered text: the texture is exactly as large as the text, the HUD's
// full-width characters come out as glyphs rather than the font's empty box,
// and an empty text is a texture of width 0.
#include "tests/engine/EngineHarness.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

constexpr int cellW = 170;
constexpr int cellH = 300;
constexpr int cellsPerRow = 9;

int CellX(int k)
{
    return 20 + (k % cellsPerRow) * cellW;
}

int CellY(int k)
{
    return 100 + (k / cellsPerRow) * cellH;
}

// The characters drawn, one per cell, and the last one has no glyph in the
// font (a private-use code point), so it shows the font's missing-glyph box.
const std::u16string characters = u"０１２３４５６７８９＋：ＭＳー-\U000F0001";

struct Rendered {
    int64_t w = 0, h = 0;
};

std::vector<Rendered> ParseSizes(const std::string &out)
{
    std::vector<Rendered> sizes;
    std::istringstream lines(out);
    Rendered r;
    while (lines >> r.w >> r.h) {
        sizes.push_back(r);
    }
    return sizes;
}

// Ink (any lit pixel) of a cell, as a bitmap of its box.
std::vector<bool> Ink(const Picture &picture, int x, int y, int w, int h)
{
    std::vector<bool> ink;
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            const SDL_Color c = picture.At(x + i, y + j);
            ink.push_back(c.r + c.g + c.b > 3 * 96);
        }
    }
    return ink;
}

class TextTest : public ::testing::Test {
protected:
    // One texture per character at size 64 drawn at (CellX(k), CellY(k)),
    // then texts whose sizes the test compares. Prints "w h" per texture.
    void SetUp() override
    {
        capture = TempDir() + "/text.png";
        result = RunChild({{"SDL_VIDEODRIVER", "offscreen"},
                           {"VOSTREL_UNPACED", "1"},
                           {"VOSTREL_CAPTURE", "1:" + capture}},
                          [](const VostrelApi &api) {
                              StartEngine(api);
                              const std::u16string fontName = u"tandrisk.ttf";
                              VostrelFont *font = api.LoadFont(Str(fontName));
                              api.Act();
                              const auto make = [&](const std::u16string &text, int64_t size,
                                                    int64_t option) {
                                  VostrelTex *tex = api.MakeFontTex(font, size, Str(text), option);
                                  std::printf("%lld %lld\n", static_cast<long long>(api.GetTexW(tex)),
                                              static_cast<long long>(api.GetTexH(tex)));
                                  return tex;
                              };
                              int k = 0;
                              for (size_t i = 0; i < characters.size(); ++i, ++k) {
                                  const size_t n = characters[i] >= 0xD800 && characters[i] < 0xDC00 ? 2 : 1;
                                  VostrelTex *tex = make(characters.substr(i, n), 64, 0);
                                  i += n - 1;
                                  const double w = static_cast<double>(api.GetTexW(tex));
                                  const double h = static_cast<double>(api.GetTexH(tex));
                                  api.DrawTex(tex, 0, 0, w, h, CellX(k), CellY(k), w, h, 1, 1, 1, 1);
                                  Release(tex);
                              }
                              Release(make(u"０", 32, 0));
                              Release(make(u"０１２", 32, 0));
                              Release(make(u"０１２", 32, 1));
                              Release(make(u"０１２", 32, 2));
                              Release(make(u"", 32, 2));
                              Release(make(u"", 32, 0));
                              Release(make(u"A", 256, 0));
                              api.Act();
                              api.Free();
                              return 0;
                          });
        ASSERT_EQ(result.exitCode, 0) << result.err;
        sizes = ParseSizes(result.out);
        ASSERT_EQ(sizes.size(), 17u + 7u) << result.out;
    }

    std::string capture;
    ChildResult result;
    std::vector<Rendered> sizes;
};

TEST_F(TextTest, FullWidthCharactersRenderAsGlyphsNotBoxes)
{
    const Picture picture(capture);
    ASSERT_TRUE(picture.Loaded());
    const int count = 17;
    std::vector<std::vector<bool>> inks;
    for (int k = 0; k < count; ++k) {
        // Compare the same box for all, so equal pictures give equal bitmaps.
        inks.push_back(Ink(picture, CellX(k), CellY(k), 64, 64));
        EXPECT_GT(std::count(inks.back().begin(), inks.back().end(), true), 20) << "cell " << k;
    }
    const std::vector<bool> &box = inks.back();
    for (int k = 0; k + 1 < count; ++k) {
        EXPECT_TRUE(inks[k] != box) << "character " << k << " rendered as the missing-glyph box";
        for (int m = k + 1; m + 1 < count; ++m) {
            EXPECT_TRUE(inks[k] != inks[m]) << "characters " << k << " and " << m << " look alike";
        }
    }
}

TEST_F(TextTest, TextureIsAsLargeAsTheRenderedText)
{
    const Picture picture(capture);
    ASSERT_TRUE(picture.Loaded());
    // The ink of each character lies inside its reported box, and nothing
    // falls outside it in the cell.
    for (int k = 0; k < 17; ++k) {
        const int x0 = CellX(k);
        const int y0 = CellY(k);
        const int w = static_cast<int>(sizes[k].w);
        const int h = static_cast<int>(sizes[k].h);
        ASSERT_GT(w, 0);
        ASSERT_LT(w, cellW);
        EXPECT_GE(h, 64);
        EXPECT_LE(h, 2 * 64);
        int outside = 0;
        for (int y = y0 - 20; y < y0 + cellH - 20; ++y) {
            for (int x = x0 - 10; x < x0 + cellW - 10; ++x) {
                const bool inBox = x >= x0 && x < x0 + w && y >= y0 && y < y0 + h;
                const SDL_Color c = picture.At(x, y);
                outside += !inBox && (c.r | c.g | c.b) != 0;
            }
        }
        EXPECT_EQ(outside, 0) << "character " << k;
    }
    // A full-width digit at size 32 is one em wide; three side by side are
    // three times as wide.
    const Rendered one = sizes[17];
    const Rendered three = sizes[18];
    EXPECT_NEAR(static_cast<double>(one.w), 32.0, 2.0);
    EXPECT_NEAR(static_cast<double>(three.w), 3.0 * static_cast<double>(one.w), 2.0);
    EXPECT_EQ(three.h, one.h);
    // The outline adds a rim on every side of the bold text.
    const Rendered bold = sizes[19];
    const Rendered outlined = sizes[20];
    EXPECT_EQ(outlined.w, bold.w + 4);
    EXPECT_EQ(outlined.h, bold.h + 4);
    // An empty text is 0 wide and a line high.
    EXPECT_EQ(sizes[21].w, 0);
    EXPECT_EQ(sizes[21].h, outlined.h);
    EXPECT_EQ(sizes[22].w, 0);
    EXPECT_EQ(sizes[22].h, one.h);
    // Sizes change from call to call on one font.
    EXPECT_GE(sizes[23].h, 256);
}

// A text's texture is kept no larger than its glyphs, but draws as the whole
// box it reports: its transparent corners change nothing when blended or
// added, are written as they are without blending (white, tinted green) and
// multiply the background away with "mod".
TEST(TextBox, TheWholeBoxDrawsInEveryBlendingMode)
{
    const struct {
        int64_t mode;
        const char *what;
        int r, g, b; // a transparent corner of the box over red
    } cases[] = {
        {0, "none", 0, 255, 0},
        {1, "blend", 255, 0, 0},
        {2, "add", 255, 0, 0},
        {3, "mod", 0, 0, 0},
    };
    const std::string capture = TempDir() + "/text_box.png";
    for (const char *driver : captureDrivers) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(driver) + ", " + c.what);
            std::remove(capture.c_str());
            const ChildResult result = RunChild(
                {{"SDL_VIDEODRIVER", driver}, {"VOSTREL_UNPACED", "1"}, {"VOSTREL_CAPTURE", "0:" + capture}},
                [&](const VostrelApi &api) {
                    StartEngine(api);
                    const std::u16string fontName = u"tandrisk.ttf";
                    const std::u16string text = u"A";
                    VostrelFont *font = api.LoadFont(Str(fontName));
                    VostrelTex *tex = api.MakeFontTex(font, 64, Str(text), 0);
                    const double w = static_cast<double>(api.GetTexW(tex));
                    const double h = static_cast<double>(api.GetTexH(tex));
                    std::printf("%g %g\n", w, h);
                    api.DrawRect(0, 0, 1600, 900, 1, 0, 0, 1);
                    api.SetBlend(c.mode);
                    // Twice as large, so that a corner pixel is well inside the box.
                    api.DrawTex(tex, 0, 0, w, h, 100, 100, 2 * w, 2 * h, 0, 1, 0, 1);
                    api.SetBlend(1);
                    api.Act();
                    api.Act();
                    return 0;
                });
            ASSERT_EQ(result.exitCode, 0) << result.err;
            double w = 0;
            double h = 0;
            std::istringstream(result.out) >> w >> h;
            ASSERT_GT(w, 8);
            const Picture picture(capture);
            ASSERT_TRUE(picture.Loaded());
            const int right = 100 + 2 * static_cast<int>(w);
            const int bottom = 100 + 2 * static_cast<int>(h);
            ExpectProbes(picture, {{"top-left corner", 102, 102, c.r, c.g, c.b},
                                   {"top-right corner", right - 3, 102, c.r, c.g, c.b},
                                   {"left of the box", 97, 150, 255, 0, 0},
                                   {"below the box", 150, bottom + 3, 255, 0, 0}});
        }
    }
}

} // namespace
