/*
 * Shared drawing kit for the picture generator. Canvas owns an ARGB32 cairo image and writes it
 * out as an RGBA PNG. The path builders (RoundedRect, PolygonPath, CirclePath, arrows, chevrons,
 * sparkles) only add to the current path. Fill, Outline, FillAndOutline and FillVertical then
 * paint that path and clear it. TextFace loads a font through FreeType for cairo, and the text
 * functions measure, draw and word-wrap with it. WriteSheet paints a texture sheet one cell at a
 * time and saves it.
 */
#include "Paint.h"

#include <cairo-ft.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace assetgen {

// Returns the rotation that turns an up-pointing drawing to face dir. Cairo's y axis points down,
// so a positive angle is clockwise and Right is +π/2. None is drawn like Up.
double TurnOf(Dir dir)
{
    constexpr double quarter = std::numbers::pi / 2.0;
    switch (dir) {
    case Dir::Right:
        return quarter;
    case Dir::Down:
        return 2.0 * quarter;
    case Dir::Left:
        return -quarter;
    case Dir::Up:
    case Dir::None:
        break;
    }
    return 0.0;
}

// Every stroke on the canvas uses round joins and caps unless the caller changes them.
Canvas::Canvas(int width, int height)
    : width(width), height(height),
      surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr(cairo_create(surface))
{
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot make a " + std::to_string(width) + "x" +
                                 std::to_string(height) + " image");
    }
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas()
{
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// Each pixel is read as a native-endian 32-bit ARGB word. memcpy is used so the read does not
// depend on alignment.
void Canvas::Save(const std::filesystem::path &file) const
{
    // cairo would write an opaque picture as RGB; every texture is RGBA, so
    // the pixels are taken out of cairo's premultiplied form and written here.
    cairo_surface_flush(surface);
    const unsigned char *data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width) *
                                    static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel = 0;
            const unsigned char *at = data + static_cast<std::ptrdiff_t>(y) * stride + 4 * x;
            std::memcpy(&pixel, at, sizeof pixel);
            const unsigned alpha = pixel >> 24;
            unsigned char *out =
                &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(x)) *
                      4];
            // Rounding division undoes the premultiplication. For example, alpha 128 with a stored
            // red of 64 gives (16320 + 64) / 128 = 128. A fully transparent pixel becomes black.
            const auto unpremultiply = [alpha](unsigned value) {
                return static_cast<unsigned char>(alpha == 0 ? 0
                                                             : (value * 255 + alpha / 2) / alpha);
            };
            out[0] = unpremultiply((pixel >> 16) & 0xFF);
            out[1] = unpremultiply((pixel >> 8) & 0xFF);
            out[2] = unpremultiply(pixel & 0xFF);
            out[3] = static_cast<unsigned char>(alpha);
        }
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // A row stride of 0 tells libpng that the rows are packed tightly, width × 4 bytes each.
    if (png_image_write_to_file(&image, file.c_str(), 0, rgba.data(), 0, nullptr) == 0) {
        throw std::runtime_error("cannot write " + file.string() + ": " + image.message);
    }
}

void SetColor(cairo_t *cr, Rgb color, double alpha)
{
    cairo_set_source_rgba(cr, color.r, color.g, color.b, alpha);
}

// The radius is clamped to half the shorter side. For example, w = 20, h = 10 and radius 18 give r
// = 5, a pill shape. The corners are drawn clockwise from the top right, in a new sub-path.
void RoundedRect(cairo_t *cr, double x, double y, double w, double h, double radius)
{
    constexpr double quarter = std::numbers::pi / 2.0;
    const double r = std::min(radius, std::min(w, h) / 2.0);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -quarter, 0.0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0.0, quarter);
    cairo_arc(cr, x + r, y + h - r, r, quarter, 2.0 * quarter);
    cairo_arc(cr, x + r, y + r, r, 2.0 * quarter, 3.0 * quarter);
    cairo_close_path(cr);
}

// The first point starts the polygon and each later point adds an edge. Closing the path joins the
// last point back to the first.
void PolygonPath(cairo_t *cr, std::initializer_list<Point> points)
{
    bool first = true;
    for (const Point &p : points) {
        if (first) {
            cairo_move_to(cr, p.x, p.y);
            first = false;
        } else {
            cairo_line_to(cr, p.x, p.y);
        }
    }
    cairo_close_path(cr);
}

void CirclePath(cairo_t *cr, double cx, double cy, double radius)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, radius, 0.0, 2.0 * std::numbers::pi);
    cairo_close_path(cr);
}

// fill_preserve keeps the path so it can be stroked after the fill. The stroke then clears it.
void FillAndOutline(cairo_t *cr, Rgb fill, Rgb line, double lineWidth)
{
    SetColor(cr, fill);
    cairo_fill_preserve(cr);
    SetColor(cr, line);
    cairo_set_line_width(cr, lineWidth);
    cairo_stroke(cr);
}

void Fill(cairo_t *cr, Rgb fill, double alpha)
{
    SetColor(cr, fill, alpha);
    cairo_fill(cr);
}

void Outline(cairo_t *cr, Rgb line, double lineWidth, double alpha)
{
    SetColor(cr, line, alpha);
    cairo_set_line_width(cr, lineWidth);
    cairo_stroke(cr);
}

void FillVertical(cairo_t *cr, double y0, Rgb top, double y1, Rgb bottom)
{
    // The gradient is given in the current user space, so y0 and y1 use the same coordinates as
    // the path it fills.
    cairo_pattern_t *gradient = cairo_pattern_create_linear(0.0, y0, 0.0, y1);
    cairo_pattern_add_color_stop_rgb(gradient, 0.0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1.0, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
}

// The head is 0.55 × width long and the shaft is 0.4 × width wide. For example, length = width =
// 26 puts the head base 14.3 below the tip and gives a shaft 10.4 wide.
void UpArrowPath(cairo_t *cr, double cx, double cy, double length, double width)
{
    const double top = cy - length / 2.0;
    const double bottom = cy + length / 2.0;
    const double headBase = top + width * 0.55;
    const double shaft = width * 0.2;
    PolygonPath(cr, {{cx, top},
                     {cx + width / 2.0, headBase},
                     {cx + shaft, headBase},
                     {cx + shaft, bottom},
                     {cx - shaft, bottom},
                     {cx - shaft, headBase},
                     {cx - width / 2.0, headBase}});
}

void ArrowPath(cairo_t *cr, Dir dir, double cx, double cy, double length, double width)
{
    // Save and restore undo only the translation and rotation. The arrow was already added to the
    // path in device space, so it keeps its turn.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, TurnOf(dir));
    UpArrowPath(cr, 0.0, 0.0, length, width);
    cairo_restore(cr);
}

// An up-pointing V whose two arms are `thickness` thick vertically. The inner point sits
// `thickness` below the tip.
void ChevronPath(cairo_t *cr, double cx, double cy, double width, double height, double thickness)
{
    const double top = cy - height / 2.0;
    const double bottom = cy + height / 2.0;
    PolygonPath(cr, {{cx, top},
                     {cx + width / 2.0, bottom - thickness},
                     {cx + width / 2.0, bottom},
                     {cx, top + thickness},
                     {cx - width / 2.0, bottom},
                     {cx - width / 2.0, bottom - thickness}});
}

void SparklePath(cairo_t *cr, double cx, double cy, double radius)
{
    // A four-pointed star whose inner corners sit 0.22 × radius from the centre on each axis.
    const double waist = radius * 0.22;
    PolygonPath(cr, {{cx, cy - radius},
                     {cx + waist, cy - waist},
                     {cx + radius, cy},
                     {cx + waist, cy + waist},
                     {cx, cy + radius},
                     {cx - waist, cy + waist},
                     {cx - radius, cy},
                     {cx - waist, cy - waist}});
}

void Bolt(cairo_t *cr, double cx, double cy, double radius, Rgb fill)
{
    CirclePath(cr, cx, cy, radius);
    // The outline width grows with the bolt: 0.45 × radius.
    FillAndOutline(cr, fill, palette::ink, radius * 0.45);
}

namespace {

// Only this variable's address matters; it tags the FreeType face attached to the cairo face.
const cairo_user_data_key_t faceKey{};

void ReleaseFace(void *face)
{
    FT_Done_Face(static_cast<FT_Face>(face));
}

} // namespace

TextFace::TextFace(const std::filesystem::path &file)
{
    if (FT_Init_FreeType(&library) != 0) {
        throw std::runtime_error("cannot start FreeType");
    }
    FT_Face ftFace = nullptr;
    if (FT_New_Face(library, file.c_str(), 0, &ftFace) != 0) {
        throw std::runtime_error("cannot read the font " + file.string());
    }
    // The face is created in two steps: first the cairo face is made from the FreeType face, then
    // ReleaseFace is attached to it as user data. If attaching fails, both faces are released
    // here, because cairo would not close the FreeType face.
    face = cairo_ft_font_face_create_for_ft_face(ftFace, 0);
    // cairo may keep the face in its caches after we let go of it, so the
    // FreeType face is closed by cairo itself when its last user is gone.
    if (cairo_font_face_set_user_data(face, &faceKey, ftFace, ReleaseFace) !=
        CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(face);
        FT_Done_Face(ftFace);
        throw std::runtime_error("cannot hand the font to cairo");
    }
}

TextFace::~TextFace()
{
    cairo_font_face_destroy(face);
    // The FreeType library stays open: cairo's font cache may still hold the
    // face, and the process ends right after the pictures are written.
}

// Gray antialiasing with hinting and metric hinting turned off makes measured widths match the
// drawn text at any size or scale.
void PrepareFont(cairo_t *cr, const TextFace &font, double size)
{
    cairo_set_font_face(cr, font.Face());
    cairo_set_font_size(cr, size);
    cairo_font_options_t *options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

// Uses x_advance, the pen movement, which the alignment in DrawText also uses. The copy into
// std::string supplies the NUL terminator that cairo needs.
double TextWidth(cairo_t *cr, const TextFace &font, double size, std::string_view utf8)
{
    Saved saved(cr);
    PrepareFont(cr, font, size);
    const std::string text(utf8);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    return extents.x_advance;
}

// Layers are drawn back to front: the shadow, offset by shadow × em; then the ink outline; then
// the fill; then a stroke in the fill colour that thickens the glyphs. Line widths are doubled
// because a stroke spreads half its width to each side. At size 20 and weight 0.015, each edge
// grows by 0.3 pixels.
void DrawText(cairo_t *cr, const TextFace &font, const TextStyle &style, double x, double y,
              std::string_view utf8, Align align)
{
    Saved saved(cr);
    PrepareFont(cr, font, style.size);
    const std::string text(utf8);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    double left = x;
    if (align == Align::Center) {
        left = x - extents.x_advance / 2.0;
    } else if (align == Align::Right) {
        left = x - extents.x_advance;
    }
    const double em = style.size;
    if (style.shadow > 0.0) {
        cairo_move_to(cr, left + style.shadow * em, y + style.shadow * em);
        cairo_text_path(cr, text.c_str());
        SetColor(cr, palette::ink, 0.6 * style.alpha);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, (style.weight + style.outline) * em * 2.0);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, left, y);
    cairo_text_path(cr, text.c_str());
    if (style.outline > 0.0) {
        SetColor(cr, palette::ink, style.alpha);
        cairo_set_line_width(cr, (style.weight + style.outline) * em * 2.0);
        cairo_stroke_preserve(cr);
    }
    SetColor(cr, style.color, style.alpha);
    cairo_fill_preserve(cr);
    if (style.weight > 0.0) {
        cairo_set_line_width(cr, style.weight * em * 2.0);
        cairo_stroke_preserve(cr);
    }
    // Clears the preserved text path so the next drawing starts empty.
    cairo_new_path(cr);
}

void DrawTextCentred(cairo_t *cr, const TextFace &font, const TextStyle &style, double cx,
                     double cy, std::string_view utf8)
{
    // Cap height of the face is close to 0.7 em; centring on it keeps words
    // without descenders optically centred.
    DrawText(cr, font, style, cx, cy + style.size * 0.36, utf8, Align::Center);
}

// Wraps greedily at single spaces. A word wider than maxWidth still gets a line to itself and is
// drawn whole. Empty text draws nothing and returns y unchanged. Otherwise the result is one
// lineHeight below the last drawn line.
double DrawParagraph(cairo_t *cr, const TextFace &font, const TextStyle &style, double x, double y,
                     double maxWidth, double lineHeight, std::string_view utf8)
{
    std::string line;
    std::size_t start = 0;
    // The loop uses <= so the last word, which ends at size(), is handled. start then becomes
    // size() + 1 and the loop ends.
    while (start <= utf8.size()) {
        std::size_t end = utf8.find(' ', start);
        if (end == std::string_view::npos) {
            end = utf8.size();
        }
        const std::string_view word = utf8.substr(start, end - start);
        const std::string candidate =
            line.empty() ? std::string(word) : line + " " + std::string(word);
        if (!line.empty() && TextWidth(cr, font, style.size, candidate) > maxWidth) {
            DrawText(cr, font, style, x, y, line);
            y += lineHeight;
            line = std::string(word);
        } else {
            line = candidate;
        }
        start = end + 1;
    }
    if (!line.empty()) {
        DrawText(cr, font, style, x, y, line);
        y += lineHeight;
    }
    return y;
}

void WriteSheet(const Studio &studio, const char *file, std::span<const TextureCell> cells,
                const std::function<void(cairo_t *, const TextureCell &)> &paint)
{
    const SheetSize size = SheetSizeOf(cells);
    Canvas canvas(static_cast<int>(size.width), static_cast<int>(size.height));
    for (auto cell = cells.begin(); cell != cells.end(); ++cell) {
        // A cell whose rectangle exactly matches an earlier cell's is skipped. Rectangles shared
        // by several IDs are painted once, by the first cell in the list.
        const bool painted = std::any_of(cells.begin(), cell, [cell](const TextureCell &earlier) {
            return earlier.x == cell->x && earlier.y == cell->y && earlier.w == cell->w &&
                   earlier.h == cell->h;
        });
        if (!painted) {
            paint(canvas.Cr(), *cell);
        }
    }
    canvas.Save(studio.dataDir / file);
}

} // namespace assetgen
