// A damaged font file, or one that is not a plain TrueType or OpenType font,
// is refused when it is loaded, with one line naming it, not when a damaged
// glyph is first drawn, which may be never or much later.
#include "tests/engine/EngineHarness.h"
#include "tests/support/CraftedFont.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Offset and length of a table, from the font's table directory.
std::pair<size_t, size_t> Table(const std::string &font, const std::string &tag)
{
    const auto word = [&](size_t at) {
        return static_cast<size_t>(static_cast<unsigned char>(font[at])) << 24 |
               static_cast<size_t>(static_cast<unsigned char>(font[at + 1])) << 16 |
               static_cast<size_t>(static_cast<unsigned char>(font[at + 2])) << 8 |
               static_cast<unsigned char>(font[at + 3]);
    };
    const size_t tables = static_cast<unsigned char>(font[4]) << 8 | static_cast<unsigned char>(font[5]);
    for (size_t i = 0; i < tables; ++i) {
        if (font.compare(12 + 16 * i, 4, tag) == 0) {
            return {word(12 + 16 * i + 8), word(12 + 16 * i + 12)};
        }
    }
    ADD_FAILURE() << "no table " << tag;
    return {0, 0};
}

std::string Flip(std::string bytes, size_t at)
{
    bytes[at] = static_cast<char>(bytes[at] ^ 0x10);
    return bytes;
}

TEST(FontDamage, ACutDamagedOrNotPlainFontIsRefusedAtLoad)
{
    const std::string font = ReadText(DataDir() + "/tandrisk.ttf");
    ASSERT_GT(font.size(), 100000u);
    const auto [glyf, glyfLength] = Table(font, "glyf");
    const auto [head, headLength] = Table(font, "head");
    const auto [gsub, gsubLength] = Table(font, "GSUB"); // the last table of this font
    struct Case {
        const char *what;
        std::string bytes;
        const char *reason; // nullptr: the font is whole and loads
    };
    const Case cases[] = {
        {"cut inside the table directory", font.substr(0, 40), "table directory is cut short"},
        {"cut in the glyphs", font.substr(0, glyf + glyfLength / 2), "runs past the end"},
        {"the last table's last byte cut", font.substr(0, gsub + gsubLength - 1),
         "'GSUB' runs past the end"},
        // The zeros after the last table pad it to four bytes; nothing reads them.
        {"only the padding cut", font.substr(0, gsub + gsubLength), nullptr},
        {"a glyph byte flipped", Flip(font, glyf + glyfLength / 3), "'glyf' is damaged"},
        {"a header byte flipped", Flip(font, head + 20), "'head' is damaged"},
        // The checksum adjustment is the one field outside every table's sum.
        {"the checksum adjustment flipped", Flip(font, head + 9), nullptr},
        // Each table's checksum is right, but summing them one by one would
        // take minutes: overlapping tables are damage, found before a sum.
        {"65535 tables over the same bytes", FontOfOverlappingTables(),
         "tables 'AAAA' and 'AAAB' overlap"},
        // Only a plain font is checked, so only a plain font is taken: the
        // font library would unpack a web font's tables and read a
        // collection's fonts unchecked.
        {"a web font of 16 MiB of zeros", WoffOfZeros(16 << 20), "a WOFF web font"},
        {"a WOFF2 web font", "wOF2" + std::string(44, '\0'), "a WOFF2 web font"},
        {"a damaged font behind a collection's header",
         InCollection(Flip(font, glyf + glyfLength / 3)), "a font collection"},
        {"a whole font behind a collection's header", InCollection(font), "a font collection"},
        {"an unknown version tag", "typ1" + font.substr(4), "no TrueType or OpenType version tag"},
    };
    const std::string prefix = "test_font_damage_" + std::to_string(getpid()) + "_";
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = prefix + std::to_string(++n) + ".ttf";
        WriteText(DataDir() + "/" + name, c.bytes);
        const ChildResult result = RunChild({{"VOSTREL_NODRAW", "1"}}, [&](const VostrelApi &api) {
            StartEngine(api, u"Font damage");
            const std::u16string file = U16(name);
            const std::u16string digits = u"０１２３４５６７８９：＋ー";
            VostrelFont *loaded = api.LoadFont(Str(file));
            api.MakeFontTex(loaded, 32, Str(digits), 2);
            return 0;
        });
        std::remove((DataDir() + "/" + name).c_str());
        EXPECT_EQ(result.signal, 0);
        if (!c.reason) {
            EXPECT_EQ(result.exitCode, 0) << result.err;
            continue;
        }
        EXPECT_NE(result.exitCode, 0);
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_NE(result.err.find("LoadFont \"" + name + "\": not a usable TrueType font: "),
                  std::string::npos)
            << result.err;
        EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
    }
}

} // namespace
