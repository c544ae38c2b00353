/*
 * Implements FakeEngine. The constructor fills every slot of the engine table with a stub that
 * fails the test, then overwrites the slots it provides with static functions of FakeFunctions.
 * Those functions find the one live fake through a file-level pointer, record draws, loads, logs
 * and allocations in its public fields, and answer input and random numbers from its queues and
 * hold counts. Textures, fonts and texts are heap records that start with the engine's object
 * header; its release function deletes the record and, for textures and fonts, lowers the live
 * count. Act moves to the next frame, applies that frame's scripted events and then steps the hold
 * counts.
 */
#include "tests/support/FakeEngine.h"

#include "TextConvert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace {

// Set by the constructor and cleared by the destructor. The release functions and FreeMem test it
// directly instead of calling Current, so objects freed after the fake is gone are still deleted,
// only not counted.
FakeEngine *current = nullptr;

// The engine's handle is base, the first member; the release and lookup functions cast a handle
// back to the whole record on that layout.
struct FakeTex {
    VostrelTex base;
    std::string name;
    int64_t w;
    int64_t h;
};

struct FakeFont {
    VostrelFont base;
    std::string name;
};

struct FakeText {
    VostrelText base;
    std::u16string storage;
};

void ReleaseTex(VostrelObject *object)
{
    if (current) {
        --current->liveTextures;
    }
    delete reinterpret_cast<FakeTex *>(object);
}

void ReleaseFont(VostrelObject *object)
{
    if (current) {
        --current->liveFonts;
    }
    delete reinterpret_cast<FakeFont *>(object);
}

void ReleaseText(VostrelObject *object)
{
    delete reinterpret_cast<FakeText *>(object);
}

// data and len point into storage, which the record owns and leaves unchanged until ReleaseText
// deletes it; texts are in no live count.
VostrelText *MakeText(const std::string &utf8)
{
    auto *text = new FakeText{};
    text->storage = vostrel::Utf8ToUtf16(utf8);
    text->base.object = {1, ReleaseText};
    text->base.data = reinterpret_cast<const uint16_t *>(text->storage.data());
    text->base.len = static_cast<int64_t>(text->storage.size());
    return &text->base;
}

std::u16string ToU16(VostrelStr s)
{
    // len counts 16-bit code units, not bytes.
    return std::u16string(reinterpret_cast<const char16_t *>(s.data), static_cast<size_t>(s.len));
}

std::string ToUtf8(VostrelStr s)
{
    return vostrel::Utf16ToUtf8(ToU16(s));
}

// Functions the game must never call in unit tests.
template <class F>
struct Unexpected;
// Call has the signature of the slot it fills, so one template stands in for any engine function;
// a non-void result is value-initialised, 0 or null.
template <class R, class... A>
struct Unexpected<R (*)(A...)> {
    static R Call(A...)
    {
        ADD_FAILURE() << "the game called an engine function the fake does not provide";
        if constexpr (!std::is_void_v<R>) {
            return R{};
        }
    }
};

} // namespace

struct FakeFunctions {
    static int64_t Init(const VostrelStartup *record)
    {
        auto &f = FakeEngine::Current();
        ++f.initCalls;
        if (record && record->title) {
            f.initTitle = ToUtf8(*record->title);
        }
        return 1;
    }
    static void Free() { ++FakeEngine::Current().freeEngineCalls; }
    static int64_t Act()
    {
        FakeEngine::Current().Act();
        return 1;
    }
    static int64_t Rnd(int64_t min, int64_t max)
    {
        auto &f = FakeEngine::Current();
        f.rndCalls.emplace_back(min, max);
        // The pair is recorded before the queue is looked at, and a queued value is returned as it
        // stands, even outside min and max.
        if (f.rndQueue.empty()) {
            ADD_FAILURE() << "Rnd(" << min << ", " << max << ") called with no queued result";
            return min;
        }
        const int64_t v = f.rndQueue.front();
        f.rndQueue.pop_front();
        return v;
    }
    static double RndF()
    {
        auto &f = FakeEngine::Current();
        ++f.rndFCalls;
        if (f.rndFQueue.empty()) {
            ADD_FAILURE() << "RndF called with no queued result";
            return 0.0;
        }
        const double v = f.rndFQueue.front();
        f.rndFQueue.pop_front();
        return v;
    }
    static void *AllocMem(int64_t size, int64_t)
    {
        auto &f = FakeEngine::Current();
        ++f.allocCalls;
        ++f.liveBlocks;
        // Gives zeroed memory, and at least one byte, so a zero-size request still yields a block
        // for FreeMem to count back; the second argument is ignored.
        return std::calloc(1, static_cast<size_t>(std::max<int64_t>(size, 1)));
    }
    static void FreeMem(void *block)
    {
        // A null block is ignored and not counted.
        if (!block) {
            return;
        }
        if (current) {
            ++current->freeCalls;
            --current->liveBlocks;
        }
        std::free(block);
    }
    static void DbgLog(VostrelStr text) { FakeEngine::Current().logs.push_back(ToUtf8(text)); }
    static double Sqrt(double x) { return std::sqrt(x); }
    static double Mod(double x, double y) { return vostrel::RealMod(x, y); }
    static VostrelText *IToS(int64_t value, int64_t) { return MakeText(vostrel::IntToText(value)); }
    static VostrelText *IToSF(int64_t value, VostrelStr format)
    {
        return MakeText(vostrel::IntToTextFormat(value, ToUtf8(format)));
    }
    static VostrelText *FToS(double value) { return MakeText(vostrel::RealToText(value)); }
    static void Sort(VostrelArray array, int64_t elemSize, VostrelCmp cmp, int64_t option)
    {
        // A stable insertion sort over raw bytes, enough for the game's small arrays.
        auto *bytes = static_cast<unsigned char *>(array.data);
        const auto size = static_cast<size_t>(elemSize);
        std::vector<unsigned char> key(size);
        // Each key is copied out because shifting overwrites its slot. Only c > 0 moves an
        // element, so equal ones keep their order, and option 1 negates c for descending order.
        // For 3, 1, 2 with a comparison positive when the first is greater: 1 moves past 3, then 2
        // moves past 3 and stops at 1.
        for (int64_t i = 1; i < array.len; ++i) {
            std::memcpy(key.data(), bytes + i * elemSize, size);
            int64_t j = i - 1;
            while (j >= 0) {
                int64_t c = cmp(bytes + j * elemSize, key.data());
                if (option == 1) {
                    c = -c;
                }
                if (c <= 0) {
                    break;
                }
                std::memcpy(bytes + (j + 1) * elemSize, bytes + j * elemSize, size);
                --j;
            }
            std::memcpy(bytes + (j + 1) * elemSize, key.data(), size);
        }
    }
    static int64_t CmpInt(const void *a, const void *b) { return vostrel::CompareInt(a, b); }
    static VostrelTex *LoadTex(VostrelStr path)
    {
        auto &f = FakeEngine::Current();
        const std::string name = ToUtf8(path);
        f.loadedTextures.push_back(name);
        // Only an exact name given to SetTexSize changes the default.
        auto size = std::pair<int64_t, int64_t>{256, 256};
        if (auto it = f.texSizes.find(name); it != f.texSizes.end()) {
            size = it->second;
        }
        return NewTex(name, size.first, size.second);
    }
    static VostrelTex *NewTex(const std::string &name, int64_t w, int64_t h)
    {
        auto *tex = new FakeTex{};
        tex->base.object = {1, ReleaseTex};
        tex->name = name;
        tex->w = w;
        tex->h = h;
        ++FakeEngine::Current().liveTextures;
        return &tex->base;
    }
    static const FakeTex &TexOf(VostrelTex *tex)
    {
        // A null handle fails the test and gets this value-initialised record: an empty name and a
        // size of 0 by 0.
        static const FakeTex none{};
        if (!tex) {
            ADD_FAILURE() << "drawing or measuring a null texture";
            return none;
        }
        return *reinterpret_cast<FakeTex *>(tex);
    }
    static void DrawTex(VostrelTex *tex, double srcX, double srcY, double srcW, double srcH,
                        double dstX, double dstY, double dstW, double dstH, double r, double g,
                        double b, double a)
    {
        auto &f = FakeEngine::Current();
        DrawCall call;
        // frame counts the Act calls so far, so draws made after the k-th Act carry k.
        call.frame = f.frame;
        call.tex = TexOf(tex).name;
        call.srcX = srcX, call.srcY = srcY, call.srcW = srcW, call.srcH = srcH;
        call.dstX = dstX, call.dstY = dstY, call.dstW = dstW, call.dstH = dstH;
        call.r = r, call.g = g, call.b = b, call.a = a;
        f.draws.push_back(call);
    }
    static void DrawTexRot(VostrelTex *tex, double srcX, double srcY, double srcW, double srcH,
                           double dstX, double dstY, double dstW, double dstH, double pivotX,
                           double pivotY, double angle, double r, double g, double b, double a)
    {
        // Records an ordinary draw, then marks that last record as rotated.
        DrawTex(tex, srcX, srcY, srcW, srcH, dstX, dstY, dstW, dstH, r, g, b, a);
        auto &call = FakeEngine::Current().draws.back();
        call.rotated = true;
        call.pivotX = pivotX, call.pivotY = pivotY, call.angle = angle;
    }
    static int64_t GetTexW(VostrelTex *tex) { return TexOf(tex).w; }
    static int64_t GetTexH(VostrelTex *tex) { return TexOf(tex).h; }
    static VostrelFont *LoadFont(VostrelStr path)
    {
        auto &f = FakeEngine::Current();
        auto *font = new FakeFont{};
        font->base.object = {1, ReleaseFont};
        font->name = ToUtf8(path);
        f.loadedFonts.push_back(font->name);
        ++f.liveFonts;
        return &font->base;
    }
    static VostrelTex *MakeFontTex(VostrelFont *font, int64_t size, VostrelStr text, int64_t option)
    {
        auto &f = FakeEngine::Current();
        const std::u16string u = ToU16(text);
        auto [w, h] = f.textSize(u, size);
        FontTexCall call;
        // A null font is recorded with an empty name.
        call.font = font ? reinterpret_cast<FakeFont *>(font)->name : std::string();
        call.size = size;
        call.option = option;
        call.text = u;
        // Because of the pre-increment, the first text is named text#1; the count runs for the
        // fake's whole life.
        call.tex = "text#" + std::to_string(++f.textCount);
        f.fontTexts.push_back(call);
        return NewTex(call.tex, w, h);
    }
    static int64_t Pad(int64_t pad, int64_t button)
    {
        auto &f = FakeEngine::Current();
        ++f.padCalls;
        // Only pad 0 is answered; any other pad, and any button with no count, reads 0.
        if (pad != 0) {
            return 0;
        }
        auto it = f.padCounts.find(button);
        return it == f.padCounts.end() ? 0 : it->second;
    }
    static int64_t Mouse(int64_t button)
    {
        auto &f = FakeEngine::Current();
        ++f.mouseCalls;
        auto it = f.mouseCounts.find(button);
        return it == f.mouseCounts.end() ? 0 : it->second;
    }
    static double MouseX() { return FakeEngine::Current().pointerX; }
    static double MouseY() { return FakeEngine::Current().pointerY; }
};

FakeEngine::FakeEngine()
{
    if (current) {
        // A second fake fails the test but still takes over current.
        ADD_FAILURE() << "only one FakeEngine may exist at a time";
    }
    current = this;
    // The halving is integer division, so 5 code units at size 25 give 5 * 12 = 60 wide by 25
    // high.
    textSize = [](const std::u16string &text, int64_t size) {
        return std::pair<int64_t, int64_t>{static_cast<int64_t>(text.size()) * (size / 2), size};
    };
    // Every slot gets a failing stub first, so only the slots assigned below answer.
    ForEachEngineFunction(engine, [](const char *, auto &slot) {
        slot = &Unexpected<std::remove_reference_t<decltype(slot)>>::Call;
    });
    engine.Init = FakeFunctions::Init;
    engine.Free = FakeFunctions::Free;
    engine.Act = FakeFunctions::Act;
    engine.Rnd = FakeFunctions::Rnd;
    engine.RndF = FakeFunctions::RndF;
    engine.AllocMem = FakeFunctions::AllocMem;
    engine.FreeMem = FakeFunctions::FreeMem;
    engine.DbgLog = FakeFunctions::DbgLog;
    engine.Sqrt = FakeFunctions::Sqrt;
    engine.Mod = FakeFunctions::Mod;
    engine.IToS = FakeFunctions::IToS;
    engine.IToSF = FakeFunctions::IToSF;
    engine.FToS = FakeFunctions::FToS;
    engine.Sort = FakeFunctions::Sort;
    engine.CmpInt = FakeFunctions::CmpInt;
    engine.LoadTex = FakeFunctions::LoadTex;
    engine.DrawTex = FakeFunctions::DrawTex;
    engine.DrawTexRot = FakeFunctions::DrawTexRot;
    engine.GetTexW = FakeFunctions::GetTexW;
    engine.GetTexH = FakeFunctions::GetTexH;
    engine.LoadFont = FakeFunctions::LoadFont;
    engine.MakeFontTex = FakeFunctions::MakeFontTex;
    engine.Pad = FakeFunctions::Pad;
    engine.Mouse = FakeFunctions::Mouse;
    engine.MouseX = FakeFunctions::MouseX;
    engine.MouseY = FakeFunctions::MouseY;
}

FakeEngine::~FakeEngine()
{
    // Storage still held by game objects that outlive the fake is freed by
    // FreeMem all the same; it just is not counted any more.
    engine.AllocMem = FakeFunctions::AllocMem;
    // From here on Current aborts, while the release functions and FreeMem keep freeing without
    // counting.
    current = nullptr;
}

FakeEngine &FakeEngine::Current()
{
    // Aborts rather than failing the test, since there is no fake to record into or answer from.
    if (!current) {
        std::abort(); // an engine call with no FakeEngine alive
    }
    return *current;
}

void FakeEngine::MouseDown(int64_t k, int64_t button)
{
    // script is a multimap keyed by frame, and events of one frame keep the order they were added
    // in, so MouseDown(3, 0) then MouseUp(3, 0) is a tap inside frame 3.
    script.emplace(k, Event{Event::mouseDown, button, 0, 0});
}

void FakeEngine::MouseUp(int64_t k, int64_t button)
{
    script.emplace(k, Event{Event::mouseUp, button, 0, 0});
}

void FakeEngine::PadDown(int64_t k, int64_t button)
{
    script.emplace(k, Event{Event::padDown, button, 0, 0});
}

void FakeEngine::PadUp(int64_t k, int64_t button)
{
    script.emplace(k, Event{Event::padUp, button, 0, 0});
}

void FakeEngine::Move(int64_t k, double x, double y)
{
    script.emplace(k, Event{Event::move, 0, x, y});
}

void FakeEngine::QueueRnd(std::initializer_list<int64_t> values)
{
    // Appends after any values still queued.
    rndQueue.insert(rndQueue.end(), values.begin(), values.end());
}

void FakeEngine::QueueRndF(std::initializer_list<double> values)
{
    rndFQueue.insert(rndFQueue.end(), values.begin(), values.end());
}

void FakeEngine::SetTexSize(const std::string &name, int64_t w, int64_t h)
{
    // A later call for the same name replaces the size.
    texSizes[name] = {w, h};
}

std::vector<DrawCall> FakeEngine::DrawsInFrame(int64_t k) const
{
    std::vector<DrawCall> out;
    std::copy_if(draws.begin(), draws.end(), std::back_inserter(out),
                 [k](const DrawCall &d) { return d.frame == k; });
    return out;
}

std::vector<DrawCall> FakeEngine::DrawsOf(const std::string &tex) const
{
    std::vector<DrawCall> out;
    std::copy_if(draws.begin(), draws.end(), std::back_inserter(out),
                 [&tex](const DrawCall &d) { return d.tex == tex; });
    return out;
}

bool FakeEngine::Logged(const std::string &text) const
{
    return std::find(logs.begin(), logs.end(), text) != logs.end();
}

void FakeEngine::Act()
{
    // Taken before frame goes up, so entry k - 1 holds what frame k began with, including the
    // frame in which StopRun is thrown.
    frameStarts.push_back({allocCalls, logs.size(), fontTexts.size()});
    ++frame;
    // The throw comes before the frame's events apply; the default of -1 never matches, since
    // frame is at least 1 here.
    if (frame == stopAtFrame) {
        throw StopRun{};
    }
    auto [first, last] = script.equal_range(frame);
    for (auto it = first; it != last; ++it) {
        const Event &e = it->second;
        switch (e.kind) {
        case Event::mouseDown:
            mouseDown[e.button] = true;
            mouseTapped[e.button] = true;
            break;
        case Event::mouseUp:
            mouseDown[e.button] = false;
            break;
        case Event::padDown:
            padDown[e.button] = true;
            padTapped[e.button] = true;
            break;
        case Event::padUp:
            padDown[e.button] = false;
            break;
        case Event::move:
            pointerX = e.x;
            pointerY = e.y;
            break;
        }
    }
    // Buttons that have a count go up by one while down or tapped this frame, and otherwise drop
    // to 0; a new button that is down or tapped starts at 1. Down in frame 3 and up in frame 5
    // gives 1, 2, 0; down and up both in frame 3 gives 1, then 0. A count from SetMouseCount for a
    // button never pressed drops to 0 at the next Act.
    auto step = [](std::map<int64_t, int64_t> &counts, const std::map<int64_t, bool> &down,
                   std::map<int64_t, bool> &tapped) {
        for (auto &[button, count] : counts) {
            const bool isDown = down.count(button) && down.at(button);
            const bool wasTapped = tapped.count(button) && tapped.at(button);
            count = (isDown || wasTapped) ? count + 1 : 0;
        }
        for (auto &[button, isDown] : down) {
            if (!counts.count(button) && (isDown || (tapped.count(button) && tapped.at(button)))) {
                counts[button] = 1;
            }
        }
        // Cleared so that a tap counts in one frame only.
        tapped.clear();
    };
    step(mouseCounts, mouseDown, mouseTapped);
    step(padCounts, padDown, padTapped);
}
