// Draws a line of text as a row of equal cells, from a character atlas
// (mode 0) or from a set of glyph textures rendered from a font (mode 1), and
// formats integers as fixed-width digit texts.
#pragma once

#include "engine/EngineAllocator.h"
#include "engine/EngineObject.h"
#include "engine/Tex.h"

#include <cstdint>

class TexFont : public EngineObject {
public:
    void LoadDefaultAtlas();
    void LoadAtlas(const String &path, double cellW, double cellH);
    // Renders the 96 characters U+0020 to U+007F; the cell grows to the
    // largest glyph and never shrinks.
    void MakeGlyphs(const String &fontPath, int64_t size);
    int64_t DigitCode(int64_t n);
    int64_t CharCode(char16_t c);
    double AtlasX(int64_t code);
    double AtlasY(int64_t code);
    char16_t DigitChar(int64_t d);
    // The lowest `width` digits of `value`, right-aligned in exactly `width`
    // characters; the places to their left hold "0" or a space.
    String NumToText(int64_t value, int64_t width, bool zeroPad, bool keepPad);
    void Draw(const String &text, double x, double y, double w, double h, double alpha);

    double cellW = 0.0;
    double cellH = 0.0;
    Tex atlas;
    Array<Tex> glyphs;    // entry k: the character 32 + k
    Array<double> glyphW; // glyph width / cellW
    Array<double> glyphH; // glyph height / cellH
    int64_t mode = 0;     // 0 atlas, 1 glyph set
    String digitBuf;
    String numText;
};
