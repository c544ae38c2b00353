// Fonts and rendered text, number/text conversions and the debug lines.
#include "FloatGuard.h"
#include "GlyphCheck.h"
#include "Runtime.h"
#include "TextConvert.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>
#include <vector>

namespace vostrel {

namespace {

struct TextObject {
    VostrelText header;
    std::u16string units;
};

void ReleaseText(VostrelObject *self)
{
    delete reinterpret_cast<TextObject *>(self);
}

VostrelText *NewText(std::string_view utf8)
{
    auto *text = new TextObject;
    text->units = Utf8ToUtf16(utf8);
    text->header.object = {1, &ReleaseText};
    text->header.data = reinterpret_cast<const uint16_t *>(text->units.data());
    text->header.len = static_cast<int64_t>(text->units.size());
    return &text->header;
}

void ReleaseFont(VostrelObject *self)
{
    FloatGuard guard;
    auto *font = reinterpret_cast<Font *>(self);
    // The last holder of the file (texts made from it hold it too): it is
    // closed with it.
    Runtime &rt = State();
    rt.fonts.erase(font);
    ForgetIfLast(rt.fontFiles, font->file);
    delete font;
}

constexpr int64_t firstFontSize = 32;
// Larger sizes are drawn at this one.
constexpr int64_t largestFontSize = 4096;

// The tables the font library needs to draw each character's outline at its
// advance. The others are hidden from it: substitutions (GSUB, and Apple's
// and Graphite's kin) can make one character thousands of glyphs drawn over
// each other, and bitmaps and colour layers would be drawn instead of the
// outlines the glyph check judged. The game's texts draw the same without
// them.
constexpr std::array<std::string_view, 10> drawnTables = {"OS/2", "cmap", "glyf", "head", "hhea",
                                                          "hmtx", "loca", "maxp", "name", "post"};

// Gives every other table of the font in `bytes` no length. The directory
// keeps its order, and so its look-ups.
void HideTablesNotDrawn(Buffer<unsigned char> &bytes)
{
    if (bytes.size() < 12) {
        return;
    }
    unsigned char *data = bytes.data();
    const size_t count = static_cast<size_t>(data[4]) << 8 | data[5];
    for (size_t i = 0; i < count && 12 + 16 * (i + 1) <= bytes.size(); ++i) {
        unsigned char *record = data + 12 + 16 * i;
        const std::string_view tag(reinterpret_cast<const char *>(record), 4);
        if (std::find(drawnTables.begin(), drawnTables.end(), tag) == drawnTables.end()) {
            std::fill(record + 12, record + 16, 0);
        }
    }
}

// The font file `name` opened: the one already open, or opened now.
std::shared_ptr<SharedFont> HoldFont(const std::string &name)
{
    Runtime &rt = State();
    if (const auto held = rt.fontFiles.find(name); held != rt.fontFiles.end()) {
        if (std::shared_ptr<SharedFont> file = held->second.lock()) {
            return file;
        }
    }
    auto file = std::make_shared<SharedFont>();
    file->name = name;
    file->bytes = LoadDataFile("LoadFont", name, DataKind::font).bytes;
    file->glyphs = GlyphCheck(file->bytes.Items());
    if (const std::string problem = file->glyphs.Problem(); !problem.empty()) {
        FailFile("LoadFont", name, "not a usable TrueType font: " + problem);
    }
    HideTablesNotDrawn(file->bytes);
    file->size = firstFontSize;
    SDL_RWops *stream = SDL_RWFromConstMem(file->bytes.data(), static_cast<int>(file->bytes.size()));
    file->font = stream ? TTF_OpenFontRW(stream, 1, static_cast<int>(file->size)) : nullptr;
    if (!file->font) {
        FailFile("LoadFont", name, std::string("not a usable TrueType font: ") + TTF_GetError());
    }
    // The font's hinting programs never run: FreeType lets each run a million
    // instructions, some of which walk every point, so that loading one glyph
    // of a crafted font takes tens of seconds. The game's font draws the same
    // at the sizes it asks (32 and 256) without them.
    TTF_SetFontHinting(file->font, TTF_HINTING_NONE);
    rt.fontFiles[name] = file;
    return file;
}

// The code points of `text`, well-formed UTF-8.
std::u32string CodePoints(const std::string &text)
{
    std::u32string points;
    for (size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const size_t size = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t point = size == 1 ? lead : lead & (0x7F >> size);
        for (size_t k = 1; k < size && at + k < text.size(); ++k) {
            point = point << 6 | (static_cast<unsigned char>(text[at + k]) & 0x3F);
        }
        points.push_back(point);
        at += size;
    }
    return points;
}

// Refuses a text one of whose glyphs would cost far more to draw than a
// real font's for the length of its outline: each character's glyph (the
// font library draws each at its advance, nothing substituted; SDL_ttf
// names a glyph the font has by its index) and the glyph of what the font
// lacks. A glyph is judged the first time it is met.
void CheckOutlines(SharedFont &font, const std::string &text)
{
    std::vector<uint32_t> glyphs = {0};
    for (const char32_t point : CodePoints(text)) {
        glyphs.push_back(static_cast<uint32_t>(TTF_GlyphIsProvided32(font.font, point)));
    }
    for (const uint32_t glyph : glyphs) {
        if (const std::string problem = font.glyphs.OutlineProblem(glyph); !problem.empty()) {
            FailFile("MakeFontTex", font.name, "not a usable TrueType font: " + problem);
        }
    }
}

constexpr int64_t optionBold = 1;
constexpr int64_t optionOutline = 2;

int OutlineWidth(int64_t size)
{
    return static_cast<int>(std::max<int64_t>(1, size / 16));
}

// A text's box, rim aside, may cover this many squares of the size for each
// of its characters: no character of DejaVu's or VL Gothic's covers more
// than 2.4 (bold), the game's full-width digits 1.3. A font at the bound
// costs the game some 90 MB more, held by the 95 glyphs it renders at 256. A
// few pixels more on each side of the square keep the smallest sizes clear
// of rounding.
constexpr int64_t boxSquares = 4;
constexpr int64_t boxSlack = 4;

// The width of `text` at the font's size and style, rim aside, measured
// from the glyphs' metrics before any pixel is made. A text whose box is
// out of all proportion to its size ends the game: the font library would
// fill a surface that large (gigabytes for a crafted font whose line or
// glyph is thousands of pixels high at size 32).
int64_t TextWidth(const SharedFont &font, const std::string &text)
{
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(font.font, text.c_str(), &w, &h) != 0) {
        FailFile("MakeFontTex", font.name, std::string("cannot measure text: ") + TTF_GetError());
    }
    const int64_t rim = 2 * int64_t{TTF_GetFontOutline(font.font)};
    const int64_t characters = std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    const int64_t side = std::min(font.size, largestFontSize) + boxSlack;
    const int64_t width = std::max<int64_t>(0, w - rim);
    if (width * std::max<int64_t>(0, h - rim) > boxSquares * characters * side * side) {
        FailFile("MakeFontTex", font.name,
                 "a text of " + std::to_string(characters) +
                     (characters == 1 ? " character" : " characters") + " at size " +
                     std::to_string(font.size) + " would be " + std::to_string(w) + " by " +
                     std::to_string(h) + " pixels, out of all proportion to its size");
    }
    return width;
}

// `text` at the font's current size and style; null for a text with no
// width (empty, or spaces at the smallest sizes).
SDL_Surface *RenderLine(SharedFont &font, const std::string &text, SDL_Color colour)
{
    if (text.empty() || TextWidth(font, text) == 0) {
        return nullptr;
    }
    SDL_Surface *surface = TTF_RenderUTF8_Blended(font.font, text.c_str(), colour);
    if (!surface) {
        FailFile("MakeFontTex", font.name, std::string("cannot render text: ") + TTF_GetError());
    }
    return surface;
}

// White glyphs with a dark rim `outline` pixels wide around every stroke.
SDL_Surface *RenderOutlined(SharedFont &font, const std::string &text, int outline)
{
    TTF_SetFontOutline(font.font, outline);
    SDL_Surface *rim = RenderLine(font, text, SDL_Color{16, 16, 16, 255});
    TTF_SetFontOutline(font.font, 0);
    SDL_Surface *fill = RenderLine(font, text, SDL_Color{255, 255, 255, 255});
    if (!rim || !fill) {
        SDL_FreeSurface(rim);
        return fill;
    }
    SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
    SDL_Rect place{outline, outline, fill->w, fill->h};
    SDL_BlitSurface(fill, nullptr, rim, &place);
    SDL_FreeSurface(fill);
    return rim;
}

} // namespace

SharedFont::~SharedFont()
{
    if (font) {
        TTF_CloseFont(font);
    }
}

} // namespace vostrel

using namespace vostrel;

extern "C" {

VostrelFont *LoadFont(VostrelStr path)
{
    FloatGuard guard;
    Runtime &rt = State();
    const std::string name = ToUtf8(path);
    if (!rt.running) {
        Fail("LoadFont: the engine is not running (call Init first)");
    }
    ++rt.loads;
    auto *font = new Font;
    font->header.object = {1, &ReleaseFont};
    font->traceName = name;
    font->file = HoldFont(name);
    rt.fonts.insert(font);
    if (rt.trace.On()) {
        std::string line = "LoadFont";
        AppendField(line, name);
        AppendField(line, "->");
        AppendField(line, name);
        rt.trace.Write(line);
    }
    return &font->header;
}

VostrelTex *MakeFontTex(VostrelFont *fontObject, int64_t size, VostrelStr text, int64_t option)
{
    FloatGuard guard;
    Runtime &rt = State();
    auto *object = reinterpret_cast<Font *>(fontObject);
    SharedFont *font = object ? object->file.get() : nullptr;
    const std::string utf8 = ToUtf8(text);
    const std::string traceName = "text#" + std::to_string(++rt.textCount);
    SDL_Surface *surface = nullptr;
    int64_t w = 0;
    int64_t h = 0;
    if (font && font->font && size >= 1) {
        if (font->size != size) {
            const int points = static_cast<int>(std::min(size, largestFontSize));
            if (TTF_SetFontSize(font->font, points) != 0) {
                FailFile("MakeFontTex", font->name,
                         std::string("cannot set the size: ") + TTF_GetError());
            }
            font->size = size;
        }
        CheckOutlines(*font, utf8);
        TTF_SetFontStyle(font->font, option == optionBold || option == optionOutline
                                         ? TTF_STYLE_BOLD
                                         : TTF_STYLE_NORMAL);
        const int outline = option == optionOutline ? OutlineWidth(size) : 0;
        surface = outline > 0 ? RenderOutlined(*font, utf8, outline)
                              : RenderLine(*font, utf8, SDL_Color{255, 255, 255, 255});
        if (surface) {
            w = surface->w;
            h = surface->h;
        } else {
            // A text with no width is as high as a line, and 0 wide.
            h = TTF_FontHeight(font->font) + 2 * outline;
        }
    }
    Texture *texture = NewTexture("MakeFontTex", surface, w, h, traceName);
    if (object) {
        texture->font = object->file;
    }
    SDL_FreeSurface(surface);
    if (rt.trace.On()) {
        std::string line = "MakeFontTex";
        AppendField(line, font ? std::string_view(object->traceName) : std::string_view("-"));
        AppendInt(line, size);
        AppendInt(line, option);
        AppendQuoted(line, utf8);
        AppendField(line, "->");
        AppendField(line, traceName);
        AppendInt(line, w);
        AppendInt(line, h);
        rt.trace.Write(line);
    }
    return &texture->header;
}

void DbgLog(VostrelStr text)
{
    Runtime &rt = State();
    if (!rt.hooks.debugLog && !rt.trace.On()) {
        return;
    }
    const std::string utf8 = ToUtf8(text);
    if (rt.trace.On()) {
        std::string line = "DbgLog";
        AppendQuoted(line, utf8);
        rt.trace.Write(line);
    }
    if (rt.hooks.debugLog) {
        std::fprintf(stderr, "%s\n", utf8.c_str());
    }
}

void DbgErrMsg(VostrelStr text)
{
    std::fprintf(stderr, "%s\n", ToUtf8(text).c_str());
}

int64_t SToI(VostrelStr text)
{
    return TextToInt(ToUtf8(text));
}

double SToF(VostrelStr text)
{
    return TextToReal(ToUtf8(text));
}

VostrelText *IToS(int64_t value, int64_t option)
{
    (void)option;
    return NewText(IntToText(value));
}

VostrelText *IToSF(int64_t value, VostrelStr format)
{
    return NewText(IntToTextFormat(value, ToUtf8(format)));
}

VostrelText *FToS(double value)
{
    return NewText(RealToText(value));
}

VostrelText *FToSF(double value, VostrelStr format)
{
    return NewText(RealToTextFormat(value, ToUtf8(format)));
}

int64_t MakeHash(VostrelStr text)
{
    uint64_t hash = 0xcbf29ce484222325ull;
    for (int64_t i = 0; text.data && i < text.len; ++i) {
        hash ^= text.data[i];
        hash *= 0x100000001b3ull;
    }
    return static_cast<int64_t>(hash);
}

} // extern "C"
