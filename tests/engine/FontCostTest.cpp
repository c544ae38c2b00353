// A font costs a text what drawing its outlines needs. A crafted font whose
// glyphs would take far longer to load or draw than a real font's is
// refused when it is loaded, one whose text would be out of all proportion
// to its size when the text is made, each with one line naming the file;
// and nothing beyond each character's outline at its advance is drawn, so a
// font's hinting programs and substitutions cost nothing.
#include "tests/engine/EngineHarness.h"
#include "tests/support/CraftedFont.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Engine runs that would hang end here instead, as a failure.
constexpr unsigned hangSeconds = 120;

// The Data file name of the test's font `tag`.
std::string FontFile(const std::string &tag)
{
    return "test_font_cost_" + std::to_string(getpid()) + "_" + tag + ".ttf";
}

// Writes `bytes` as a font of Data for the test; removed with the object.
class DataFont {
public:
    DataFont(const std::string &tag, const std::string &bytes) : name(FontFile(tag))
    {
        WriteText(DataDir() + "/" + name, bytes);
    }
    ~DataFont() { std::remove((DataDir() + "/" + name).c_str()); }
    DataFont(const DataFont &) = delete;
    DataFont &operator=(const DataFont &) = delete;

    const std::string name;
};

// Loads `name` and makes the texts the game makes (a glyph at 256, the
// HUD's outlined numbers at 32), printing each text's width and height.
int DrawLikeTheGame(const VostrelApi &api, const std::string &name)
{
    alarm(hangSeconds);
    StartEngine(api, u"Font cost");
    const std::u16string file = U16(name);
    VostrelFont *font = api.LoadFont(Str(file));
    const auto make = [&](const std::u16string &text, int64_t size, int64_t option) {
        VostrelTex *tex = api.MakeFontTex(font, size, Str(text), option);
        std::printf("%lld %lld\n", static_cast<long long>(api.GetTexW(tex)),
                    static_cast<long long>(api.GetTexH(tex)));
        Release(tex);
    };
    make(u"A", 256, 0);
    make(u"０", 32, 0);
    make(u"０１２", 32, 2);
    return 0;
}

// DrawLikeTheGame with a font made from `recipe`, in an engine of its own.
ChildResult DrawnLikeTheGame(const std::string &tag, const FontRecipe &recipe)
{
    const DataFont font(tag, CraftFont(recipe));
    return RunChild({{"VOSTREL_NODRAW", "1"}},
                    [&](const VostrelApi &api) { return DrawLikeTheGame(api, font.name); });
}

TEST(FontCost, AFontThatWouldCostFarMoreThanItsSizeIsRefusedInOneLine)
{
    FontRecipe wide;
    wide.advance = 50000;
    FontRecipe farOff;
    farOff.glyphs = {BoxGlyph(0, 30000, 10, 30010)};
    FontRecipe itself;
    itself.glyphs = {PartsGlyph(1, 1)};
    FontRecipe deep;
    deep.glyphs.clear();
    for (int part = 2; part <= 10; ++part) {
        deep.glyphs.push_back(PartsGlyph(part, 1));
    }
    deep.glyphs.push_back(BoxGlyph(0, 0, 10, 10));
    FontRecipe points;
    points.glyphs = {ZigzagGlyph(5000, 10)};
    // Glyph 2, so that the glyph judged is the one drawn, not the first.
    FontRecipe longOutline;
    longOutline.glyphs = {BoxGlyph(0, 0, 500, 700), ZigzagGlyph(100, 1000)};
    longOutline.drawnGlyph = 2;
    FontRecipe noOutlines;
    noOutlines.withoutOutlines = true;
    const struct {
        const char *what;
        FontRecipe recipe;
        const char *call;
        const char *reason;
    } cases[] = {
        // The font library would fill a surface of gigabytes.
        {"a line 4096 sizes high", TallLineFont(), "MakeFontTex",
         "a text of 1 character at size 256 would be"},
        {"a character 50 sizes wide", wide, "MakeFontTex", "out of all proportion to its size"},
        {"a glyph drawn 30 sizes from its place", farOff, "MakeFontTex",
         "out of all proportion to its size"},
        // FreeType would load a part a million times for each glyph.
        {"parts made of parts", PartsOfPartsFont(), "LoadFont",
         "glyph 1 is made of 1001001 parts, over 64"},
        {"a glyph made of itself", itself, "LoadFont", "glyph 1 is made of itself"},
        {"parts nested 9 deep", deep, "LoadFont", "glyph 1 nests its parts over 8 deep"},
        // The rasteriser would walk thousands of edges across every row.
        {"5000 points", points, "LoadFont", "glyph 1 has 5000 points, over 4096"},
        {"an outline 100 em long", longOutline, "MakeFontTex",
         "not a usable TrueType font: glyph 2's outline runs 99 em, over 64"},
        {"no TrueType outlines", noOutlines, "LoadFont", "it has no TrueType outlines"},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string tag = std::to_string(++n);
        const ChildResult result = DrawnLikeTheGame(tag, c.recipe);
        EXPECT_EQ(result.signal, 0);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        const std::string prefix =
            "Vostrel: " + std::string(c.call) + " \"" + FontFile(tag) + "\": ";
        EXPECT_EQ(result.err.rfind(prefix, 0), 0u) << result.err;
        EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
    }
}

// Each text is as large as the plain font draws it: a hinting program that
// moves a point 64 pixels up, and a substitution of one glyph by a thousand,
// leave no trace. Were they run, a crafted program could take a minute a
// glyph, and a substitution draw a thousand glyphs over each other.
TEST(FontCost, OnlyEachCharacterOutlineAtItsAdvanceIsDrawn)
{
    FontRecipe hinted;
    // y axis, point 2 up by 4096/64 pixels; the size program turns the
    // hinter's moves on in both directions.
    hinted.glyphs = {BoxGlyph(0, 0, 500, 700, {'\x00', '\xB9', 0, 2, 0x10, 0, '\x38'})};
    hinted.sizeProgram = {'\xB1', 4, 3, '\x8E'};
    FontRecipe substituted;
    substituted.glyphs = {BoxGlyph(0, 0, 500, 700), BoxGlyph(0, 0, 500, 700)};
    substituted.moreTables = {{"GSUB", OneIntoMany(2, 1000)}};
    const ChildResult expected = DrawnLikeTheGame("plain", {});
    ASSERT_EQ(expected.exitCode, 0) << expected.err;
    const struct {
        const char *what;
        FontRecipe recipe;
    } cases[] = {{"a hinting program", hinted}, {"a substitution", substituted}};
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const ChildResult result = DrawnLikeTheGame(std::to_string(++n), c.recipe);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.out, expected.out);
    }
}

// The bound on a text's box is far from the game's font at every size and
// option, the smallest included, and the texts the game draws.
TEST(FontCost, TheGamesFontDrawsEveryTextAtEverySize)
{
    const ChildResult result = RunChild({{"VOSTREL_NODRAW", "1"}}, [](const VostrelApi &api) {
        alarm(hangSeconds);
        StartEngine(api, u"Font cost");
        const std::u16string file = u"tandrisk.ttf";
        VostrelFont *font = api.LoadFont(Str(file));
        std::vector<std::u16string> texts = {u"９９：５９", u"ー１２３４５６７８９０",
                                             u"＋０１２３４５６７８９ＭＳ"};
        for (char16_t c = 32; c < 128; ++c) {
            texts.emplace_back(1, c);
        }
        for (const int64_t size : {1, 2, 3, 4, 5, 6, 8, 11, 16, 23, 32, 45, 64, 128, 256, 512}) {
            for (const int64_t option : {0, 1, 2}) {
                for (const std::u16string &text : texts) {
                    Release(api.MakeFontTex(font, size, Str(text), option));
                }
            }
        }
        return 0;
    });
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
}

} // namespace
