// Fonts and rendered text, number/text conversions and the debug lines.
#include "FloatGuard.h"
#include "Runtime.h"
#include "TextConvert.h"

#include <algorithm>
#include <cstdio>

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
    State().fonts.erase(font);
    if (font->font) {
        TTF_CloseFont(font->font);
    }
    delete font;
}

constexpr int64_t optionBold = 1;
constexpr int64_t optionOutline = 2;

int OutlineWidth(int64_t size)
{
    return static_cast<int>(std::max<int64_t>(1, size / 16));
}

// `text` at the font's current size and style; null for an empty text.
SDL_Surface *RenderLine(Font &font, const std::string &text, SDL_Color colour)
{
    if (text.empty()) {
        return nullptr;
    }
    SDL_Surface *surface = TTF_RenderUTF8_Blended(font.font, text.c_str(), colour);
    if (!surface) {
        FailFile("MakeFontTex", font.traceName, std::string("cannot render text: ") + TTF_GetError());
    }
    return surface;
}

// White glyphs with a dark rim `outline` pixels wide around every stroke.
SDL_Surface *RenderOutlined(Font &font, const std::string &text, int outline)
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

uint32_t BigEndian32(const std::vector<unsigned char> &bytes, size_t at)
{
    return static_cast<uint32_t>(bytes[at]) << 24 | static_cast<uint32_t>(bytes[at + 1]) << 16 |
           static_cast<uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
}

// A font file's table directory and every table's checksum. FreeType reads
// tables lazily and takes a cut or damaged file without a word, to fail (or
// draw wrong glyphs) only when a damaged glyph is first used; a damaged file
// is refused here, at load, instead. Returns why, or empty for a whole file.
std::string FontDamage(const std::vector<unsigned char> &bytes)
{
    constexpr size_t headerSize = 12;
    constexpr size_t recordSize = 16;
    if (bytes.size() < headerSize) {
        return "too short to be a font";
    }
    const uint32_t version = BigEndian32(bytes, 0);
    if (version != 0x00010000u && version != 0x4F54544Fu /* OTTO */ &&
        version != 0x74727565u /* true */) {
        return {}; // not a single TrueType/OpenType font: SDL_ttf says what it is
    }
    const size_t tables = static_cast<size_t>(bytes[4]) << 8 | bytes[5];
    if (tables == 0 || headerSize + tables * recordSize > bytes.size()) {
        return "the table directory is cut short or empty";
    }
    for (size_t i = 0; i < tables; ++i) {
        const size_t record = headerSize + i * recordSize;
        const std::string tag(reinterpret_cast<const char *>(&bytes[record]), 4);
        const uint32_t checksum = BigEndian32(bytes, record + 4);
        const size_t offset = BigEndian32(bytes, record + 8);
        const size_t length = BigEndian32(bytes, record + 12);
        if (offset > bytes.size() || length > bytes.size() - offset) {
            return "table '" + tag + "' runs past the end of the file (cut short?)";
        }
        uint32_t sum = 0;
        for (size_t at = offset; at < offset + length; at += 4) {
            // The last word is padded with zeros; head's checkSumAdjustment counts as 0.
            uint32_t word = 0;
            for (size_t k = 0; k < 4; ++k) {
                word = word << 8 | (at + k < offset + length ? bytes[at + k] : 0u);
            }
            sum += tag == "head" && at == offset + 8 ? 0u : word;
        }
        if (sum != checksum) {
            return "table '" + tag + "' is damaged (checksum mismatch)";
        }
    }
    return {};
}

} // namespace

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
    auto *font = new Font;
    font->header.object = {1, &ReleaseFont};
    font->traceName = name;
    font->bytes = ReadDataFile("LoadFont", name);
    if (const std::string damage = FontDamage(font->bytes); !damage.empty()) {
        FailFile("LoadFont", name, "not a usable TrueType font: " + damage);
    }
    font->size = 32;
    SDL_RWops *stream = SDL_RWFromConstMem(font->bytes.data(), static_cast<int>(font->bytes.size()));
    font->font = stream ? TTF_OpenFontRW(stream, 1, static_cast<int>(font->size)) : nullptr;
    if (!font->font) {
        FailFile("LoadFont", name, std::string("not a usable TrueType font: ") + TTF_GetError());
    }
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
    auto *font = reinterpret_cast<Font *>(fontObject);
    const std::string utf8 = ToUtf8(text);
    const std::string traceName = "text#" + std::to_string(++rt.textCount);
    SDL_Surface *surface = nullptr;
    int64_t w = 0;
    int64_t h = 0;
    if (font && font->font && size >= 1) {
        if (font->size != size) {
            if (TTF_SetFontSize(font->font, static_cast<int>(std::min<int64_t>(size, 4096))) != 0) {
                FailFile("MakeFontTex", font->traceName,
                         std::string("cannot set the size: ") + TTF_GetError());
            }
            font->size = size;
        }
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
            // An empty text is as high as a line, and 0 wide.
            h = TTF_FontHeight(font->font) + 2 * outline;
        }
    }
    Texture *texture = NewTexture("MakeFontTex", surface, w, h, traceName);
    SDL_FreeSurface(surface);
    if (rt.trace.On()) {
        std::string line = "MakeFontTex";
        AppendField(line, font ? std::string_view(font->traceName) : std::string_view("-"));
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
