// The asset generator's drawing toolkit: the palette, a canvas that becomes a
// PNG file, path helpers and text through the game's own font.
#pragma once

#include "common/TextureCell.h"

#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>

namespace assetgen {

struct Rgb {
    double r;
    double g;
    double b;
};

constexpr Rgb Hex(unsigned value)
{
    return Rgb{((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0,
               (value & 0xFF) / 255.0};
}

// One small palette for every picture, so the machines, ores, menus and
// screens read as one game.
namespace palette {
constexpr Rgb ink = Hex(0x1B2029);        // every outline
constexpr Rgb night = Hex(0x232936);      // deepest fills: pits, belts
constexpr Rgb slate = Hex(0x2F3747);      // panels
constexpr Rgb slateLight = Hex(0x3E485C); // raised panel parts
constexpr Rgb steelDark = Hex(0x4A5568);
constexpr Rgb steel = Hex(0x717F94);
constexpr Rgb steelLight = Hex(0xA3B0C2);
constexpr Rgb steelShine = Hex(0xD5DDE7);
constexpr Rgb paper = Hex(0xF3F5F9); // text and light parts
constexpr Rgb mutedText = Hex(0xAEB8C8);
constexpr Rgb flow = Hex(0xFFC933); // direction arrows everywhere
constexpr Rgb flowDark = Hex(0xC98F12);
constexpr Rgb minerBody = Hex(0xE5803A); // the miner's housing
constexpr Rgb minerDark = Hex(0xA9531D);
constexpr Rgb sorterBody = Hex(0x35B3A6); // the sorter's housing
constexpr Rgb sorterDark = Hex(0x1F7A71);
constexpr Rgb portBody = Hex(0x4C8FE0); // the drone port's housing
constexpr Rgb portDark = Hex(0x2C5FA3);
constexpr Rgb danger = Hex(0xE8505B);
} // namespace palette

struct Point {
    double x;
    double y;
};

// Directions as the machines pass ore on; None is a machine with no exit.
enum class Dir { Up, Down, Right, Left, None };

// Clockwise turn (radians) that takes a picture drawn for Up to this direction.
double TurnOf(Dir dir);

// An ARGB image that starts fully transparent and is written as an RGBA PNG.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;

    cairo_t *Cr() const { return cr; }
    cairo_surface_t *Surface() const { return surface; }
    int Width() const { return width; }
    int Height() const { return height; }

    // Throws std::runtime_error naming the file when it cannot be written.
    void Save(const std::filesystem::path &file) const;

private:
    int width;
    int height;
    cairo_surface_t *surface;
    cairo_t *cr;
};

// Saves and restores the cairo state around a block.
class Saved {
public:
    explicit Saved(cairo_t *cr) : cr(cr) { cairo_save(cr); }
    ~Saved() { cairo_restore(cr); }
    Saved(const Saved &) = delete;
    Saved &operator=(const Saved &) = delete;

private:
    cairo_t *cr;
};

void SetColor(cairo_t *cr, Rgb color, double alpha = 1.0);
void RoundedRect(cairo_t *cr, double x, double y, double w, double h, double radius);
void PolygonPath(cairo_t *cr, std::initializer_list<Point> points);
void CirclePath(cairo_t *cr, double cx, double cy, double radius);
// Fills the current path, then outlines it; the path is consumed.
void FillAndOutline(cairo_t *cr, Rgb fill, Rgb line, double lineWidth);
void Fill(cairo_t *cr, Rgb fill, double alpha = 1.0);
void Outline(cairo_t *cr, Rgb line, double lineWidth, double alpha = 1.0);
// A vertical linear gradient from top to bottom colour over y0..y1.
void FillVertical(cairo_t *cr, double y0, Rgb top, double y1, Rgb bottom);

// A fat block arrow pointing up, centred on (cx, cy), tip at cy - length / 2.
void UpArrowPath(cairo_t *cr, double cx, double cy, double length, double width);
// The same arrow turned to point in dir.
void ArrowPath(cairo_t *cr, Dir dir, double cx, double cy, double length, double width);
// A chevron (open arrow head) pointing up, centred on (cx, cy).
void ChevronPath(cairo_t *cr, double cx, double cy, double width, double height, double thickness);
// A four-pointed sparkle, the mark of a precious ore.
void SparklePath(cairo_t *cr, double cx, double cy, double radius);
void Bolt(cairo_t *cr, double cx, double cy, double radius, Rgb fill);

// The game's TrueType font, loaded once through FreeType for cairo.
class TextFace {
public:
    explicit TextFace(const std::filesystem::path &file);
    ~TextFace();
    TextFace(const TextFace &) = delete;
    TextFace &operator=(const TextFace &) = delete;

    cairo_font_face_t *Face() const { return face; }

private:
    FT_Library library = nullptr;
    cairo_font_face_t *face = nullptr;
};

enum class Align { Left, Center, Right };

struct TextStyle {
    double size;
    Rgb color;
    double weight = 0.0;  // extra stroke, in em, to thicken the regular face
    double outline = 0.0; // dark outline width in em (drawn under the glyphs)
    double shadow = 0.0;  // drop shadow offset in em
    double alpha = 1.0;
};

// Sets `font` at `size` on `cr`, with the smoothing every picture's text
// shares: grey antialiasing, no hinting.
void PrepareFont(cairo_t *cr, const TextFace &font, double size);
// Width of a text in pixels at the style's size.
double TextWidth(cairo_t *cr, const TextFace &font, double size, std::string_view utf8);
// Draws one line of UTF-8 text with its baseline at y.
void DrawText(cairo_t *cr, const TextFace &font, const TextStyle &style, double x, double y,
              std::string_view utf8, Align align = Align::Left);
// Draws text centred on (cx, cy) (vertically by the font's cap height).
void DrawTextCentred(cairo_t *cr, const TextFace &font, const TextStyle &style, double cx,
                     double cy, std::string_view utf8);

// Draws text wrapped at spaces to lines no wider than maxWidth, the first
// baseline at y; returns the baseline of the line after the last one.
double DrawParagraph(cairo_t *cr, const TextFace &font, const TextStyle &style, double x, double y,
                     double maxWidth, double lineHeight, std::string_view utf8);

// Everything a picture group needs: where the files go and the font.
struct Studio {
    std::filesystem::path dataDir;
    const TextFace &font;
};

// Writes `file` into the Data folder: a texture the size of its cells, with
// `paint` called for each cell whose rectangle no cell before it has (the
// bare conveyor's cell is its up cell).
void WriteSheet(const Studio &studio, const char *file, std::span<const TextureCell> cells,
                const std::function<void(cairo_t *, const TextureCell &)> &paint);

} // namespace assetgen
