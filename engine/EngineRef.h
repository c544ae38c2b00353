// A counted reference to an engine object (texture, font, text). Copies share
// the object; the last one to let go hands it back to the engine.
#pragma once

#include <utility>

template <class T>
class EngineRef {
public:
    EngineRef() noexcept = default;
    // Takes over the reference the engine handed out with the object.
    explicit EngineRef(T *adopted) noexcept : object(adopted) {}
    EngineRef(const EngineRef &other) noexcept : object(other.object) { Retain(); }
    EngineRef(EngineRef &&other) noexcept : object(std::exchange(other.object, nullptr)) {}
    EngineRef &operator=(EngineRef other) noexcept
    {
        std::swap(object, other.object);
        return *this;
    }
    ~EngineRef() { Release(); }

    T *Get() const noexcept { return object; }
    explicit operator bool() const noexcept { return object != nullptr; }
    void Reset() noexcept { EngineRef().swap(*this); }
    void swap(EngineRef &other) noexcept { std::swap(object, other.object); }

private:
    void Retain() noexcept
    {
        if (object) {
            ++object->object.refCount;
        }
    }
    void Release() noexcept
    {
        if (object && --object->object.refCount == 0) {
            object->object.release(&object->object);
        }
        object = nullptr;
    }

    T *object = nullptr;
};
