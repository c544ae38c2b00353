#include "sprites/TexFont.h"

#include "engine/EngineText.h"
#include "engine/Font.h"

namespace {

// The character block the atlas and the glyph set cover: U+0020 to U+007F.
constexpr int64_t firstCode = 32;
constexpr int64_t glyphCount = 96;
constexpr int64_t atlasColumns = 16;

// The quotation mark, the reverse solidus and U+007F get no glyph of their
// own: their entries hold a rendered space.
bool IsBlankGlyph(int64_t k)
{
    return k == 2 || k == 60 || k == 95;
}

} // namespace

void TexFont::LoadDefaultAtlas()
{
    atlas = Tex::Load(u"font_128_64.qvtex");
    cellW = 64.0;
    cellH = 128.0;
    mode = 0;
}

void TexFont::LoadAtlas(const String &path, double cellW, double cellH)
{
    atlas = Tex::Load(path);
    this->cellW = cellW;
    this->cellH = cellH;
    mode = 0;
}

void TexFont::MakeGlyphs(const String &fontPath, int64_t size)
{
    mode = 1;
    // Held only while the glyphs are rendered; they outlive it.
    const Font font = Font::Load(fontPath);
    glyphs = Array<Tex>(glyphCount);
    glyphW = Array<double>(glyphCount, 0.0);
    glyphH = Array<double>(glyphCount, 0.0);
    for (int64_t k = 0; k < glyphCount; ++k) {
        const String text(1, IsBlankGlyph(k) ? u' ' : static_cast<char16_t>(firstCode + k));
        glyphs[static_cast<size_t>(k)] = font.MakeTex(size, text, 0);
    }
    // Starts from the cell held now, so the cell never shrinks.
    for (const Tex &glyph : glyphs) {
        const double width = glyph.Width();
        const double height = glyph.Height();
        if (width > cellW) {
            cellW = width;
        }
        if (height > cellH) {
            cellH = height;
        }
    }
    // The zero test first: an empty glyph must not divide by an empty cell.
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const double width = glyphs[i].Width();
        const double height = glyphs[i].Height();
        glyphW[i] = width == 0.0 ? 0.0 : width / cellW;
        glyphH[i] = height == 0.0 ? 0.0 : height / cellH;
    }
    DbgLog(u"Make Glyphs.");
}

int64_t TexFont::DigitCode(int64_t n)
{
    return n + 48;
}

int64_t TexFont::CharCode(char16_t c)
{
    return static_cast<int64_t>(c);
}

double TexFont::AtlasX(int64_t code)
{
    return cellW * static_cast<double>((code - firstCode) % atlasColumns);
}

double TexFont::AtlasY(int64_t code)
{
    return cellH * static_cast<double>((code - firstCode) / atlasColumns);
}

char16_t TexFont::DigitChar(int64_t d)
{
    if (d < 0 || d > 9) {
        return u' ';
    }
    return static_cast<char16_t>(u'0' + d);
}

// keepPad changes nothing in the text.
String TexFont::NumToText(int64_t value, int64_t width, bool zeroPad,
                          [[maybe_unused]] bool keepPad)
{
    // A negative width gives the empty text.
    const size_t count = width < 0 ? 0 : static_cast<size_t>(width);
    // New strings each call: a text handed out earlier keeps its content.
    digitBuf = String(count, u' ');
    numText = String(count, u' ');
    for (size_t i = 0; i < count; ++i) {
        if (value > 0) {
            digitBuf[i] = DigitChar(value % 10);
            value = (value - value % 10) / 10;
        } else if (zeroPad) {
            digitBuf[i] = DigitChar(0);
        } else {
            digitBuf[i] = u' ';
        }
    }
    for (size_t i = 0; i < count; ++i) {
        numText[count - 1 - i] = digitBuf[i];
    }
    return numText;
}

void TexFont::Draw(const String &text, double x, double y, double w, double h, double alpha)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const int64_t code = CharCode(text[i]);
        const int64_t k = code - firstCode;
        // Characters outside the block have no cell and no glyph: skipped.
        if (k < 0 || k >= glyphCount) {
            continue;
        }
        const double dstX = x + w * static_cast<double>(i);
        if (mode == 0) {
            if (!atlas) {
                continue;
            }
            atlas.DrawScale(AtlasX(code), AtlasY(code), cellW, cellH, dstX, y, w, h, 1.0, 1.0,
                            1.0, alpha);
        } else if (mode == 1) {
            if (k >= static_cast<int64_t>(glyphs.size()) || !glyphs[static_cast<size_t>(k)]) {
                continue;
            }
            const Tex &glyph = glyphs[static_cast<size_t>(k)];
            glyph.DrawScale(0.0, 0.0, glyph.Width(), glyph.Height(), dstX, y,
                            w * glyphW[static_cast<size_t>(k)], h * glyphH[static_cast<size_t>(k)],
                            1.0, 1.0, 1.0, alpha);
        }
    }
}
