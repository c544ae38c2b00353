// Textures and drawing into the drawing area.
#include "FloatGuard.h"
#include "Runtime.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

namespace vostrel {

namespace {

void ReleaseTexture(VostrelObject *self)
{
    FloatGuard guard;
    Runtime &rt = State();
    auto *texture = reinterpret_cast<Texture *>(self);
    rt.textures.erase(texture);
    // The last holder of a file: the file goes with it.
    if (texture->font) {
        ForgetIfLast(rt.fontFiles, texture->font);
    }
    if (texture->picture) {
        ForgetIfLast(rt.pictures, texture->picture);
    } else if (texture->texture) {
        // This frame's draws may still use it.
        rt.draws.Retire(texture->texture);
        rt.memoryFreed = true;
    }
    delete texture;
}

Texture *Of(VostrelTex *tex)
{
    return reinterpret_cast<Texture *>(tex);
}

Uint8 ColourByte(double factor)
{
    if (!(factor > 0.0)) {
        return 0; // also NaN
    }
    if (factor >= 1.0) {
        return 255;
    }
    return static_cast<Uint8>(std::lround(factor * 255.0));
}

bool Finite(std::initializer_list<double> values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

void TraceDraw(const char *call, const Texture *texture, std::initializer_list<double> values)
{
    Trace &trace = State().trace;
    if (!trace.On()) {
        return;
    }
    std::string line = call;
    AppendField(line, texture ? std::string_view(texture->traceName) : std::string_view("-"));
    for (const double value : values) {
        AppendNumber(line, value);
    }
    trace.Write(line);
}

// A draw in the present blending and clip.
DrawCommand NewCommand(DrawCommand::Kind kind)
{
    const Runtime &rt = State();
    DrawCommand command;
    command.kind = kind;
    command.blend = rt.blend;
    command.clipOn = rt.clipOn;
    if (rt.clipOn) {
        command.clip = rt.clip;
    }
    return command;
}

// Whether every pixel of a 32-bit picture is fully opaque.
bool AllOpaque(SDL_Surface *pixels)
{
    const SDL_PixelFormat *format = pixels->format;
    if (format->BytesPerPixel != 4) {
        return false;
    }
    if (format->Amask == 0) {
        return true;
    }
    if (SDL_MUSTLOCK(pixels) && SDL_LockSurface(pixels) != 0) {
        return false;
    }
    bool opaque = true;
    for (int y = 0; y < pixels->h && opaque; ++y) {
        const auto *row = reinterpret_cast<const Uint32 *>(
            static_cast<const Uint8 *>(pixels->pixels) + static_cast<ptrdiff_t>(y) * pixels->pitch);
        for (int x = 0; x < pixels->w; ++x) {
            if ((row[x] & format->Amask) != format->Amask) {
                opaque = false;
                break;
            }
        }
    }
    if (SDL_MUSTLOCK(pixels)) {
        SDL_UnlockSurface(pixels);
    }
    return opaque;
}

// The smallest part of a 32-bit picture outside which every pixel is one
// fully transparent colour, `outside`, with a border of one such pixel kept
// so that filtering at its edge reads what it would in the whole picture.
// False when the transparent pixels differ or there is nothing to cut off.
bool TransparentBorder(SDL_Surface *pixels, SDL_Rect &held, SDL_Color &outside)
{
    const SDL_PixelFormat *format = pixels->format;
    if (format->BytesPerPixel != 4 || format->Amask == 0 || SDL_MUSTLOCK(pixels)) {
        return false;
    }
    const auto row = [&](int y) {
        return reinterpret_cast<const Uint32 *>(static_cast<const Uint8 *>(pixels->pixels) +
                                                static_cast<ptrdiff_t>(y) * pixels->pitch);
    };
    bool found = false;
    Uint32 clear = 0;
    int left = pixels->w;
    int top = pixels->h;
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < pixels->h; ++y) {
        const Uint32 *line = row(y);
        for (int x = 0; x < pixels->w; ++x) {
            if ((line[x] & format->Amask) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            } else if (!found) {
                found = true;
                clear = line[x];
            } else if (line[x] != clear) {
                return false;
            }
        }
    }
    if (!found) {
        return false;
    }
    held = right < 0 ? SDL_Rect{0, 0, 0, 0}
                     : SDL_Rect{std::max(left - 1, 0), std::max(top - 1, 0),
                                std::min(right + 2, pixels->w) - std::max(left - 1, 0),
                                std::min(bottom + 2, pixels->h) - std::max(top - 1, 0)};
    SDL_GetRGBA(clear, format, &outside.r, &outside.g, &outside.b, &outside.a);
    return held.w < pixels->w || held.h < pixels->h;
}

// Whether a quad maps texels one to one onto the pixel grid: corners on
// whole pixels and whole texels, edges along the axes and as long on screen
// as in the texture. Every pixel centre then falls on a texel centre, where
// linear sampling reads just that texel, as nearest sampling does for less.
bool OnPixelGrid(const SDL_Vertex (&vertices)[4], const double (&us)[4], const double (&vs)[4])
{
    for (int i = 0; i < 4; ++i) {
        const SDL_FPoint p = vertices[i].position;
        if (p.x != std::floor(p.x) || p.y != std::floor(p.y) || us[i] != std::floor(us[i]) ||
            vs[i] != std::floor(vs[i])) {
            return false;
        }
    }
    for (int i = 0; i < 2; ++i) {
        const double dx = vertices[i + 1].position.x - vertices[i].position.x;
        const double dy = vertices[i + 1].position.y - vertices[i].position.y;
        const double texels = std::fabs(us[i + 1] - us[i]) + std::fabs(vs[i + 1] - vs[i]);
        if ((dx != 0.0 && dy != 0.0) || std::fabs(dx) + std::fabs(dy) != texels) {
            return false;
        }
    }
    return true;
}

// The 1x1 texture of `colour`, made on first use; none without a renderer.
const SolidTexture *Solid(SDL_Color colour)
{
    Runtime &rt = State();
    const uint32_t key = uint32_t{colour.r} << 24 | uint32_t{colour.g} << 16 |
                         uint32_t{colour.b} << 8 | colour.a;
    if (const auto made = rt.solidTextures.find(key); made != rt.solidTextures.end()) {
        return &made->second;
    }
    SDL_Texture *texture = SDL_CreateTexture(rt.renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, 1, 1);
    const uint32_t pixel = uint32_t{colour.a} << 24 | uint32_t{colour.r} << 16 |
                           uint32_t{colour.g} << 8 | colour.b;
    if (!texture || SDL_UpdateTexture(texture, nullptr, &pixel, 4) != 0) {
        return nullptr;
    }
    return &(rt.solidTextures[key] = SolidTexture{texture, ++rt.textureSerial});
}

// The source rectangle of `texture` mapped onto the destination rectangle,
// turned by `angle` about the pivot when `turn` is set. Negative sizes
// mirror; the part of the source outside the texture is cut off, with the
// destination cut to match.
void DrawQuad(Texture *texture, double srcX, double srcY, double srcW, double srcH, double dstX,
              double dstY, double dstW, double dstH, bool turn, double pivotX, double pivotY,
              double angle, double r, double g, double b, double a)
{
    Runtime &rt = State();
    if (!texture || !(texture->texture || texture->trimmed) || !rt.renderer) {
        return;
    }
    if (srcW == 0.0 || srcH == 0.0 || dstW == 0.0 || dstH == 0.0 ||
        !Finite({srcX, srcY, srcW, srcH, dstX, dstY, dstW, dstH, pivotX, pivotY, angle})) {
        return;
    }
    const double texW = static_cast<double>(texture->w);
    const double texH = static_cast<double>(texture->h);
    const double u0 = std::max(std::min(srcX, srcX + srcW), 0.0);
    const double u1 = std::min(std::max(srcX, srcX + srcW), texW);
    const double v0 = std::max(std::min(srcY, srcY + srcH), 0.0);
    const double v1 = std::min(std::max(srcY, srcY + srcH), texH);
    if (u0 >= u1 || v0 >= v1) {
        return;
    }
    const auto mapX = [&](double u) { return dstX + (u - srcX) * (dstW / srcW); };
    const auto mapY = [&](double v) { return dstY + (v - srcY) * (dstH / srcH); };
    const double c = turn ? std::cos(angle) : 1.0;
    const double s = turn ? std::sin(angle) : 0.0;
    const double cx = dstX + pivotX;
    const double cy = dstY + pivotY;
    const SDL_Color colour{ColourByte(r), ColourByte(g), ColourByte(b), ColourByte(a)};
    DrawCommand command = NewCommand(DrawCommand::Kind::quad);
    // Alpha blending an opaque pixel just writes it.
    if (command.blend == SDL_BLENDMODE_BLEND && texture->opaque && colour.a == 255) {
        command.blend = SDL_BLENDMODE_NONE;
    }
    // The part [pu0, pu1] x [pv0, pv1] of the source, in the picture's own
    // texels, from `from` whose texels start at the picture's texel `held`
    // (a solid texture: no `held`).
    const auto addPart = [&](double pu0, double pu1, double pv0, double pv1, SDL_Texture *from,
                             uint64_t serial, const SDL_Rect *held) {
        const double xs[4] = {mapX(pu0), mapX(pu1), mapX(pu1), mapX(pu0)};
        const double ys[4] = {mapY(pv0), mapY(pv0), mapY(pv1), mapY(pv1)};
        const double us[4] = {pu0, pu1, pu1, pu0};
        const double vs[4] = {pv0, pv0, pv1, pv1};
        DrawCommand part = command;
        part.textureSerial = serial;
        part.texture = from;
        for (int i = 0; i < 4; ++i) {
            // y grows downward, so this turns clockwise on screen.
            const double x = turn ? cx + (xs[i] - cx) * c - (ys[i] - cy) * s : xs[i];
            const double y = turn ? cy + (xs[i] - cx) * s + (ys[i] - cy) * c : ys[i];
            part.vertices[i].position = {static_cast<float>(x), static_cast<float>(y)};
            part.vertices[i].color = colour;
            // A solid texture is spread over the whole part: the software
            // renderer would fill a part of one texel without its blending.
            part.vertices[i].tex_coord =
                held ? SDL_FPoint{static_cast<float>((us[i] - held->x) / held->w),
                                  static_cast<float>((vs[i] - held->y) / held->h)}
                     : SDL_FPoint{i == 1 || i == 2 ? 1.0f : 0.0f, i >= 2 ? 1.0f : 0.0f};
        }
        part.scale = OnPixelGrid(part.vertices, us, vs) ? SDL_ScaleModeNearest : texture->filter;
        rt.draws.Add(part);
    };
    if (!texture->trimmed) {
        const SDL_Rect whole{0, 0, static_cast<int>(texture->w), static_cast<int>(texture->h)};
        addPart(u0, u1, v0, v1, texture->texture, texture->serial, &whole);
        return;
    }
    const SDL_Rect &held = texture->held;
    const double hu0 = std::max(u0, static_cast<double>(held.x));
    const double hu1 = std::min(u1, static_cast<double>(held.x + held.w));
    const double hv0 = std::max(v0, static_cast<double>(held.y));
    const double hv1 = std::min(v1, static_cast<double>(held.y + held.h));
    const bool holds = texture->texture && hu0 < hu1 && hv0 < hv1;
    // Blended or added, a fully transparent pixel changes nothing; written
    // or multiplied, the part not held shows in its colour, in up to four
    // bands around the held part.
    if (command.blend == SDL_BLENDMODE_NONE || command.blend == SDL_BLENDMODE_MOD) {
        if (const SolidTexture *solid = Solid(texture->outside)) {
            const auto band = [&](double bu0, double bu1, double bv0, double bv1) {
                if (bu0 < bu1 && bv0 < bv1) {
                    addPart(bu0, bu1, bv0, bv1, solid->texture, solid->serial, nullptr);
                }
            };
            if (!holds) {
                band(u0, u1, v0, v1);
            } else {
                band(u0, u1, v0, hv0);
                band(u0, u1, hv1, v1);
                band(u0, hu0, hv0, hv1);
                band(hu1, u1, hv0, hv1);
            }
        }
    }
    if (holds) {
        addPart(hu0, hu1, hv0, hv1, texture->texture, texture->serial, &held);
    }
}

void RequireRunning(const char *call)
{
    if (!State().running) {
        Fail(std::string(call) + ": the engine is not running (call Init first)");
    }
}

} // namespace

SharedPicture::~SharedPicture()
{
    if (texture) {
        // This frame's draws may still use it.
        State().draws.Retire(texture);
        State().memoryFreed = true;
    }
}

namespace {

// A texture of `pixels`, the picture file `name`; only the size without
// drawing. None when the renderer cannot make it, with `why`.
std::shared_ptr<SharedPicture> MakePicture(const std::string &name, const Picture &pixels,
                                           std::string &why)
{
    Runtime &rt = State();
    auto picture = std::make_shared<SharedPicture>();
    picture->name = name;
    picture->w = pixels.w;
    picture->h = pixels.h;
    picture->opaque = pixels.opaque;
    if (rt.renderer) {
        picture->texture = SDL_CreateTexture(rt.renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, pixels.w, pixels.h);
        if (!picture->texture ||
            SDL_UpdateTexture(picture->texture, nullptr, pixels.pixels.data(), pixels.w * 4) != 0) {
            why = std::string("cannot make a texture of it: ") + SDL_GetError();
            return nullptr;
        }
        SDL_SetTextureBlendMode(picture->texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(picture->texture, rt.filter);
    }
    rt.memoryFreed = true; // the caller frees the decoded pixels
    return picture;
}

// The picture file `name` as the renderer holds it: the one already held,
// one made ahead from the file as it still is, or made from the file now.
std::shared_ptr<SharedPicture> HoldPicture(const std::string &name)
{
    Runtime &rt = State();
    if (const auto held = rt.pictures.find(name); held != rt.pictures.end()) {
        if (std::shared_ptr<SharedPicture> picture = held->second.lock()) {
            return picture;
        }
    }
    std::shared_ptr<SharedPicture> picture;
    if (const auto ahead = rt.madeAhead.find(name); ahead != rt.madeAhead.end()) {
        MadeAhead made = std::move(ahead->second);
        rt.madeAhead.erase(ahead);
        rt.readAhead.Forget(name);
        // Changed since it was read: read as it is now.
        if (StillAsRead(name, made.stamp)) {
            picture = std::move(made.picture);
        }
    }
    if (!picture) {
        std::string why;
        picture = MakePicture(name, LoadDataFile("LoadTex", name, DataKind::picture).picture, why);
        if (!picture) {
            FailFile("LoadTex", name, why);
        }
    }
    rt.pictures[name] = picture;
    return picture;
}

// Reading ahead serves the start-up and the first scenes: once the game has
// set up a scene of this many files in one frame and then loaded nothing for
// a while, it is in its main scene, and what it never asked for is dropped
// (to be read when asked after all).
constexpr int64_t sceneLoads = 10;
constexpr auto quietAfterScene = std::chrono::seconds(5);

void DropWhatStartUpLeft()
{
    Runtime &rt = State();
    const auto now = Runtime::Clock::now();
    const int64_t newLoads = rt.loads - rt.loadsAtLastWait;
    rt.loadsAtLastWait = rt.loads;
    if (newLoads > 0) {
        rt.lastLoad = now;
    }
    if (newLoads >= sceneLoads) {
        rt.sceneSetUp = true;
    }
    if (rt.leftovers == Leftovers::kept && rt.sceneSetUp && now - rt.lastLoad > quietAfterScene) {
        rt.readAhead.AskToStop();
        rt.leftovers = Leftovers::dropping;
    }
    // Never waited for: a worker stops within a row of decoding, and the
    // leftovers go in the first frame wait after, freed on a thread.
    if (rt.leftovers == Leftovers::dropping && rt.readAhead.Idle()) {
        rt.readAhead.Drop();
        // Destroying thousands of textures, and handing their memory back,
        // takes longer than a frame may wait: they go over the waits to come.
        rt.madeAheadLeft = std::move(rt.madeAhead);
        rt.madeAhead.clear();
        rt.leftovers = Leftovers::dropped;
        rt.times.WriteDrop(FrameTimes::Now());
    }
}

// What making a texture costs on a slow renderer (llvmpipe on a busy
// machine), per million pixels, and what is left unused before a frame.
constexpr auto uploadPerMegapixel = std::chrono::milliseconds(8);
constexpr auto uploadMargin = std::chrono::milliseconds(2);
// What destroying a texture made ahead and handing its memory back may cost:
// some 30 µs with llvmpipe on a busy virtual machine, where handing pages
// back interrupts every CPU the game runs on.
constexpr auto destroyPerTexture = std::chrono::microseconds(50);
// Left of a frame's wait for warming one drawing state up.
constexpr auto warmUpMargin = std::chrono::milliseconds(8);
// What handing free memory back to the system may take.
constexpr auto trimMargin = std::chrono::milliseconds(4);

} // namespace

void UseFrameWait(Runtime::Clock::time_point due)
{
    Runtime &rt = State();
    DropWhatStartUpLeft();
    if (!rt.renderer) {
        return;
    }
    // Only a GL renderer compiles shaders.
    if (rt.finishGl && !rt.warmUp.Done() && due - Runtime::Clock::now() > warmUpMargin) {
        rt.warmUp.Step(rt.renderer, rt.finishGl);
        SelectTarget();
    }
    // The textures left at the drop go a few each wait, as many as fit with
    // the trim below that hands their memory back. None while the drop's
    // thread hands memory back: no wait trims then, and freed pages piled up
    // make one long trim.
    if (!rt.madeAheadLeft.empty() && !rt.readAhead.Dropping()) {
        for (auto left = due - trimMargin - Runtime::Clock::now();
             left > destroyPerTexture && !rt.madeAheadLeft.empty(); left -= destroyPerTexture) {
            rt.madeAheadLeft.erase(rt.madeAheadLeft.begin());
        }
    }
    for (;;) {
        const auto left = due - uploadMargin - Runtime::Clock::now();
        const int64_t mostPixels =
            left.count() > 0 ? static_cast<int64_t>(1e6 * left / uploadPerMegapixel) : 0;
        if (mostPixels < 1) {
            return;
        }
        std::optional<std::pair<std::string, DataFile>> ready =
            rt.readAhead.TakeReadyPicture(mostPixels);
        if (!ready) {
            break;
        }
        auto &[name, file] = *ready;
        std::string why;
        if (std::shared_ptr<SharedPicture> picture = MakePicture(name, file.picture, why)) {
            rt.madeAhead[name] = {std::move(picture), file.stamp};
        } else {
            // Not this frame's business: tried again, and told, if the game asks.
            rt.readAhead.PutBack(name, std::move(file));
        }
    }
#if defined(__GLIBC__)
    // Pictures decoded and textures let go of leave free memory that the
    // allocator would keep for ever; the system gets it back. Not while the
    // leftovers are being dropped: that thread trims when done, and a trim
    // here would wait for it to unmap them all.
    if (rt.memoryFreed && !rt.readAhead.Dropping() && due - Runtime::Clock::now() > trimMargin) {
        malloc_trim(0);
        rt.memoryFreed = false;
    }
#endif
}

Texture *NewTexture(const char *call, SDL_Surface *pixels, int64_t w, int64_t h,
                    std::string traceName)
{
    Runtime &rt = State();
    auto *texture = new Texture;
    texture->header.object = {1, &ReleaseTexture};
    texture->w = w;
    texture->h = h;
    texture->serial = ++rt.textureSerial;
    texture->traceName = std::move(traceName);
    texture->filter = rt.filter;
    if (pixels && rt.renderer && w > 0 && h > 0) {
        texture->opaque = AllOpaque(pixels);
        SDL_Surface *kept = pixels;
        texture->trimmed = TransparentBorder(pixels, texture->held, texture->outside);
        if (texture->trimmed) {
            kept = texture->held.w > 0
                       ? SDL_CreateRGBSurfaceWithFormatFrom(
                             static_cast<Uint8 *>(pixels->pixels) +
                                 static_cast<ptrdiff_t>(texture->held.y) * pixels->pitch +
                                 static_cast<ptrdiff_t>(texture->held.x) * 4,
                             texture->held.w, texture->held.h, 32, pixels->pitch,
                             pixels->format->format)
                       : nullptr;
        }
        if (kept) {
            texture->texture = SDL_CreateTextureFromSurface(rt.renderer, kept);
            if (!texture->texture) {
                FailFile(call, texture->traceName,
                         std::string("cannot make a texture of it: ") + SDL_GetError());
            }
            SDL_SetTextureScaleMode(texture->texture, rt.filter);
        }
        if (kept != pixels) {
            SDL_FreeSurface(kept);
        }
        rt.memoryFreed = true; // the caller frees the pixels
    }
    rt.textures.insert(texture);
    return texture;
}

} // namespace vostrel

using namespace vostrel;

extern "C" {

VostrelTex *LoadTex(VostrelStr path)
{
    FloatGuard guard;
    const std::string name = ToUtf8(path);
    RequireRunning("LoadTex");
    Runtime &rt = State();
    ++rt.loads;
    std::shared_ptr<SharedPicture> picture = HoldPicture(name);
    Texture *texture = NewTexture("LoadTex", nullptr, picture->w, picture->h, name);
    texture->texture = picture->texture;
    texture->opaque = picture->opaque;
    texture->picture = std::move(picture);
    if (rt.trace.On()) {
        std::string line = "LoadTex";
        AppendField(line, name);
        AppendField(line, "->");
        AppendField(line, texture->traceName);
        AppendInt(line, texture->w);
        AppendInt(line, texture->h);
        rt.trace.Write(line);
    }
    return &texture->header;
}

void DrawTex(VostrelTex *tex, double srcX, double srcY, double srcW, double srcH, double dstX,
             double dstY, double dstW, double dstH, double r, double g, double b, double a)
{
    FloatGuard guard;
    TraceDraw("DrawTex", Of(tex), {srcX, srcY, srcW, srcH, dstX, dstY, dstW, dstH, r, g, b, a});
    DrawQuad(Of(tex), srcX, srcY, srcW, srcH, dstX, dstY, dstW, dstH, false, 0.0, 0.0, 0.0, r, g,
             b, a);
}

void DrawTexRot(VostrelTex *tex, double srcX, double srcY, double srcW, double srcH, double dstX,
                double dstY, double dstW, double dstH, double pivotX, double pivotY, double angle,
                double r, double g, double b, double a)
{
    FloatGuard guard;
    TraceDraw("DrawTexRot", Of(tex),
              {srcX, srcY, srcW, srcH, dstX, dstY, dstW, dstH, pivotX, pivotY, angle, r, g, b, a});
    DrawQuad(Of(tex), srcX, srcY, srcW, srcH, dstX, dstY, dstW, dstH, true, pivotX, pivotY, angle,
             r, g, b, a);
}

int64_t GetTexW(VostrelTex *tex)
{
    return tex ? Of(tex)->w : 0;
}

int64_t GetTexH(VostrelTex *tex)
{
    return tex ? Of(tex)->h : 0;
}

void Clear(double r, double g, double b)
{
    FloatGuard guard;
    Runtime &rt = State();
    if (!rt.renderer) {
        return;
    }
    DrawCommand command = NewCommand(DrawCommand::Kind::clear);
    command.vertices[0].color = {ColourByte(r), ColourByte(g), ColourByte(b), 255};
    rt.draws.Add(command);
}

void SetViewport(double x, double y, double w, double h)
{
    FloatGuard guard;
    Runtime &rt = State();
    if (!Finite({x, y, w, h})) {
        return;
    }
    const double left = std::clamp(std::round(std::min(x, x + w)), -1e6, 1e6);
    const double top = std::clamp(std::round(std::min(y, y + h)), -1e6, 1e6);
    const double right = std::clamp(std::round(std::max(x, x + w)), -1e6, 1e6);
    const double bottom = std::clamp(std::round(std::max(y, y + h)), -1e6, 1e6);
    rt.clipOn = true;
    rt.clip = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
               static_cast<int>(bottom - top)};
}

void ResetViewport(void)
{
    FloatGuard guard;
    Runtime &rt = State();
    rt.clipOn = false;
}

void SetBlend(int64_t mode)
{
    static constexpr SDL_BlendMode modes[] = {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND,
                                              SDL_BLENDMODE_ADD, SDL_BLENDMODE_MOD};
    if (mode >= 0 && mode < 4) {
        State().blend = modes[mode];
    }
}

void SetFilter(int64_t mode)
{
    if (mode == 0 || mode == 1) {
        State().filter = mode == 0 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    }
}

void DrawRect(double x, double y, double w, double h, double r, double g, double b, double a)
{
    FloatGuard guard;
    Runtime &rt = State();
    if (!rt.renderer || w == 0.0 || h == 0.0 || !Finite({x, y, w, h})) {
        return;
    }
    DrawCommand command = NewCommand(DrawCommand::Kind::rect);
    command.vertices[0].position = {static_cast<float>(std::min(x, x + w)),
                                    static_cast<float>(std::min(y, y + h))};
    command.vertices[1].position = {static_cast<float>(std::fabs(w)),
                                    static_cast<float>(std::fabs(h))};
    command.vertices[0].color = {ColourByte(r), ColourByte(g), ColourByte(b), ColourByte(a)};
    rt.draws.Add(command);
}

} // extern "C"
