// The draws of a frame, kept until the frame pass shows it. Holding the whole
// list first lets the renderer skip work a plain draw loop would repeat: a
// frame that is the same as the last one is not drawn again, the leading
// draws that stay the same from frame to frame (background, floor) come from
// a copy made once, and neighbouring draws of one texture go out as one call.
// The pixels are those of drawing each call in turn.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace vostrel {

// One draw of the frame as the renderer will do it.
struct DrawCommand {
    enum class Kind : uint8_t { quad, rect, clear };
    Kind kind = Kind::quad;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_ScaleMode scale = SDL_ScaleModeLinear; // the texture's sampling for this draw
    bool clipOn = false;
    SDL_Rect clip{};
    uint64_t textureSerial = 0;      // which texture, unique for the process; 0 for none
    SDL_Texture *texture = nullptr;  // what draws it; not part of the comparison
    // quad: the four corners; rect: x, y in [0].position, w, h in [1].position;
    // rect and clear: the colour in [0].color.
    SDL_Vertex vertices[4]{};

    bool operator==(const DrawCommand &other) const;
};

class DrawList {
public:
    DrawList() = default;
    DrawList(const DrawList &) = delete;
    DrawList &operator=(const DrawList &) = delete;

    void Add(const DrawCommand &command) { pending.push_back(command); }

    // Draws what is not drawn yet of this frame into `target`, the renderer's
    // target, starting the frame from black.
    void Flush(SDL_Renderer *renderer, SDL_Texture *target);
    // The frame so far was shown early (Flip): its draws stay in the target
    // but are not kept, so a game that only flips does not pile them up.
    void LetGoOfDrawn();
    // The frame is shown: what `target` now holds is known for the next one.
    void EndFrame();
    // Destroys `texture` once no draw of the frame needs it any more.
    void Retire(SDL_Texture *texture);
    // The renderer lost what its targets held: nothing drawn is known any more.
    void Invalidate();
    // The renderer is gone and took its textures with it.
    void Forget();

private:
    // Draws pending[from, to) in order.
    void Replay(SDL_Renderer *renderer, size_t from, size_t to);
    // Puts the first part of the frame into the target; returns the number
    // of draws that covers.
    size_t StartFrame(SDL_Renderer *renderer, SDL_Texture *target);
    bool WorthKeeping(size_t count) const;
    void SetClip(SDL_Renderer *renderer, bool on, const SDL_Rect &rect);

    std::vector<DrawCommand> pending; // this frame's draws
    size_t drawn = 0;                 // of them already in the target
    bool started = false;             // the target holds the start of this frame
    bool whole = true;                // `pending` holds all of this frame's draws
    std::vector<DrawCommand> last;    // the last frame's draws
    bool lastInTarget = true;         // the target holds the result of `last`
    std::vector<DrawCommand> kept;    // the draws whose result `keptPicture` holds
    SDL_Texture *keptPicture = nullptr;
    std::vector<SDL_Texture *> retired;
    // Scratch for batched draws.
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    // The clip the renderer has now, as far as known.
    bool clipKnown = false;
    bool clipOn = false;
    SDL_Rect clip{};
};

} // namespace vostrel
