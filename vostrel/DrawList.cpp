/*
 * Queues a frame's draws and replays them into the renderer's target only when flushed, comparing
 * with the last frame's list to skip or shorten the work. Flush starts a frame once through
 * StartFrame, which may leave the target as it is, copy a kept picture of the leading draws, or
 * clear to black, and then replays what is not drawn yet; EndFrame moves the list to `last` for
 * the next comparison. Retire holds a texture back until no pending draw needs it, and SetClip
 * tracks the renderer's clip so an unchanged one is not set again. LetGoOfDrawn, Invalidate and
 * Forget mark which of this remembered state no longer holds.
 */
#include "DrawList.h"

#include "Runtime.h"

#include <algorithm>
#include <cstring>

namespace vostrel {

namespace {

bool SameRect(const SDL_Rect &a, const SDL_Rect &b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// How many leading draws `a` and `b` share.
size_t SharedLead(const std::vector<DrawCommand> &a, const std::vector<DrawCommand> &b)
{
    const size_t most = std::min(a.size(), b.size());
    size_t n = 0;
    // With a = [A, B, C] and b = [A, B, D, E], n stops at 2.
    while (n < most && a[n] == b[n]) {
        ++n;
    }
    return n;
}

// Drawing-area pixels a draw may touch: its bounding box within the area
// (and the clip); a clear touches all of them.
double Reach(const DrawCommand &c)
{
    if (c.kind == DrawCommand::Kind::clear) {
        return static_cast<double>(areaWidth) * areaHeight;
    }
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    if (c.kind == DrawCommand::Kind::rect) {
        left = c.vertices[0].position.x;
        top = c.vertices[0].position.y;
        // For a rect, vertex 1 holds width and height, so the right and bottom edges are offsets
        // from vertex 0.
        right = left + c.vertices[1].position.x;
        bottom = top + c.vertices[1].position.y;
    } else {
        // A quad's box is the extent of its four corners, which also covers a turned one.
        left = right = c.vertices[0].position.x;
        top = bottom = c.vertices[0].position.y;
        for (const SDL_Vertex &v : c.vertices) {
            left = std::min(left, v.position.x);
            right = std::max(right, v.position.x);
            top = std::min(top, v.position.y);
            bottom = std::max(bottom, v.position.y);
        }
    }
    const SDL_Rect box = c.clipOn ? c.clip : SDL_Rect{0, 0, areaWidth, areaHeight};
    // A rect from x 600 to 700 in an area 640 wide gives w = 640 - 600 = 40; one wholly outside
    // gives w below 0 and counts as 0.
    const double w = std::min<double>(right, box.x + box.w) - std::max<double>(left, box.x);
    const double h = std::min<double>(bottom, box.y + box.h) - std::max<double>(top, box.y);
    return w > 0 && h > 0 ? w * h : 0.0;
}

} // namespace

bool DrawCommand::operator==(const DrawCommand &other) const
{
    // Textures are told apart by serial, not pointer, so a new texture at a freed one's address
    // does not match; the clip rectangle counts only while clipping is on.
    return kind == other.kind && blend == other.blend && scale == other.scale &&
           textureSerial == other.textureSerial && clipOn == other.clipOn &&
           (!clipOn || SameRect(clip, other.clip)) &&
           std::memcmp(vertices, other.vertices, sizeof vertices) == 0;
}

void DrawList::Flush(SDL_Renderer *renderer, SDL_Texture *target)
{
    clipKnown = false; // showing the frame sets the renderer's clip too
    // The frame starts only once, even when Flip flushes it several times; later flushes replay
    // only the draws after `drawn`.
    if (!started) {
        drawn = StartFrame(renderer, target);
        started = true;
    }
    Replay(renderer, drawn, pending.size());
    drawn = pending.size();
    SetClip(renderer, false, SDL_Rect{});
    // Retired textures go only now that every pending draw using them has been replayed.
    for (SDL_Texture *texture : retired) {
        SDL_DestroyTexture(texture);
    }
    retired.clear();
}

void DrawList::LetGoOfDrawn()
{
    // Only the drawn draws are erased; any added after the early show stay pending. `whole` turns
    // false, so EndFrame will not remember this frame.
    pending.erase(pending.begin(), pending.begin() + static_cast<ptrdiff_t>(drawn));
    drawn = 0;
    whole = false;
}

void DrawList::EndFrame()
{
    // Swapping reuses the old list's storage for the next frame; a frame partly let go of is not
    // remembered, as its list no longer describes the whole target.
    std::swap(pending, last);
    if (!whole) {
        last.clear();
    }
    lastInTarget = whole;
    pending.clear();
    drawn = 0;
    started = false;
    whole = true;
}

void DrawList::Retire(SDL_Texture *texture)
{
    // With every pending draw already drawn, none left can use the texture, so it goes at once.
    if (drawn == pending.size()) {
        SDL_DestroyTexture(texture);
    } else {
        retired.push_back(texture);
    }
}

void DrawList::Invalidate()
{
    // Emptying `kept` makes StartFrame rebuild the kept picture; the texture itself stays for
    // reuse.
    last.clear();
    lastInTarget = false;
    kept.clear();
}

void DrawList::Forget()
{
    Invalidate();
    pending.clear();
    drawn = 0;
    started = false;
    whole = true;
    // The renderer took keptPicture and the retired textures with it, so they are only forgotten,
    // not destroyed.
    keptPicture = nullptr;
    retired.clear();
}

size_t DrawList::StartFrame(SDL_Renderer *renderer, SDL_Texture *target)
{
    // The target holds the last frame; if this one is the same, it is done.
    // Only a complete frame can match: a frame shown early by Flip and then
    // drawn on differs in length.
    if (lastInTarget && pending == last) {
        return pending.size();
    }
    const auto copyKept = [&] {
        SetClip(renderer, false, SDL_Rect{});
        SDL_RenderCopy(renderer, keptPicture, nullptr, nullptr);
        // The copy stands for the kept draws, so replay goes on after them.
        return kept.size();
    };
    // Every kept draw must lead this frame; the frame may have more after them.
    if (keptPicture && !kept.empty() && SharedLead(pending, kept) == kept.size()) {
        return copyKept();
    }
    const size_t steady = SharedLead(pending, last);
    // A lead shared with the last frame is kept only when its reach totals at least one and a half
    // areas: for an area of 100 x 100, 15'000 pixels.
    if (steady > 0 && WorthKeeping(steady)) {
        if (!keptPicture) {
            keptPicture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_TARGET, areaWidth, areaHeight);
            if (keptPicture) {
                // Blending none makes the copy overwrite the target; nearest sampling lands it
                // pixel for pixel.
                SDL_SetTextureBlendMode(keptPicture, SDL_BLENDMODE_NONE);
                SDL_SetTextureScaleMode(keptPicture, SDL_ScaleModeNearest);
            }
        }
        if (keptPicture && SDL_SetRenderTarget(renderer, keptPicture) == 0) {
            // Switching targets can change the renderer's clip, so the tracked clip is forgotten
            // before and after.
            clipKnown = false;
            SetClip(renderer, false, SDL_Rect{});
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            Replay(renderer, 0, steady);
            SDL_SetRenderTarget(renderer, target);
            clipKnown = false;
            // `kept` changes only once the picture holds those draws.
            kept.assign(pending.begin(), pending.begin() + static_cast<ptrdiff_t>(steady));
            return copyKept();
        }
    }
    // With no kept picture, or a target switch that failed, the frame starts from black and every
    // draw is replayed.
    SetClip(renderer, false, SDL_Rect{});
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    return 0;
}

// Keeping a picture costs a copy of the whole area per frame, about as much
// as drawing one opaque layer over it; leading draws that cover less than
// the area are cheaper drawn again.
bool DrawList::WorthKeeping(size_t count) const
{
    double reach = 0.0;
    for (size_t i = 0; i < count; ++i) {
        reach += Reach(pending[i]);
    }
    // Three full-area clears reach 3 areas and are kept; one background covering 1.2 areas is
    // drawn again.
    return reach >= 1.5 * areaWidth * areaHeight;
}

void DrawList::SetClip(SDL_Renderer *renderer, bool on, const SDL_Rect &rect)
{
    // The call is skipped only when the renderer's clip is known to match.
    if (clipKnown && on == clipOn && (!on || SameRect(rect, clip))) {
        return;
    }
    SDL_RenderSetClipRect(renderer, on ? &rect : nullptr);
    clipKnown = true;
    clipOn = on;
    clip = rect;
}

void DrawList::Replay(SDL_Renderer *renderer, size_t from, size_t to)
{
    size_t i = from;
    while (i < to) {
        const DrawCommand &c = pending[i];
        SetClip(renderer, c.clipOn, c.clip);
        const SDL_Color colour = c.vertices[0].color;
        if (c.kind == DrawCommand::Kind::clear) {
            SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
            SDL_RenderClear(renderer);
            ++i;
            continue;
        }
        if (c.kind == DrawCommand::Kind::rect) {
            const SDL_FRect rect{c.vertices[0].position.x, c.vertices[0].position.y,
                                 c.vertices[1].position.x, c.vertices[1].position.y};
            SDL_SetRenderDrawBlendMode(renderer, c.blend);
            SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
            SDL_RenderFillRectF(renderer, &rect);
            ++i;
            continue;
        }
        // Neighbouring quads of one texture in one state go out together;
        // within one call they still land in order.
        size_t end = i + 1;
        // A run goes on only over quads with the same texture pointer, blend, sampling and clip; a
        // rect or clear ends it.
        while (end < to && pending[end].kind == DrawCommand::Kind::quad &&
               pending[end].texture == c.texture && pending[end].blend == c.blend &&
               pending[end].scale == c.scale && pending[end].clipOn == c.clipOn &&
               (!c.clipOn || SameRect(pending[end].clip, c.clip))) {
            ++end;
        }
        const size_t quads = end - i;
        vertices.clear();
        for (size_t k = i; k < end; ++k) {
            vertices.insert(vertices.end(), std::begin(pending[k].vertices),
                            std::end(pending[k].vertices));
        }
        // The index list grows as needed and is reused across calls: quad q uses corners 4q to
        // 4q+3 as triangles (0,1,2) and (0,2,3), so quad 1 gives 4,5,6,4,6,7.
        while (indices.size() < quads * 6) {
            const int base = static_cast<int>(indices.size() / 6) * 4;
            for (const int corner : {0, 1, 2, 0, 2, 3}) {
                indices.push_back(base + corner);
            }
        }
        SDL_SetTextureBlendMode(c.texture, c.blend);
        // A texture's sampling is no per-draw state: it changes at once, so
        // what was drawn with the old one goes out first.
        SDL_ScaleMode scale = c.scale;
        // When the texture's mode cannot be read, its sampling is left as it is.
        if (SDL_GetTextureScaleMode(c.texture, &scale) == 0 && scale != c.scale) {
            SDL_RenderFlush(renderer);
            SDL_SetTextureScaleMode(c.texture, c.scale);
        }
        SDL_RenderGeometry(renderer, c.texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(quads * 6));
        i = end;
    }
}

} // namespace vostrel
