// Memory for a file's bytes or a picture's pixels, which are written over as
// soon as it is had: it is not cleared when made, so that making room for a
// large picture is not a walk over its memory of its own.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <utility>

namespace vostrel {

template <typename T>
class Buffer {
public:
    Buffer() = default;
    // Throws std::bad_alloc when the memory cannot be had.
    explicit Buffer(size_t size) : items(std::make_unique_for_overwrite<T[]>(size)), count(size) {}
    Buffer(Buffer &&other) noexcept
        : items(std::move(other.items)), count(std::exchange(other.count, 0))
    {
    }
    Buffer &operator=(Buffer &&other) noexcept
    {
        items = std::move(other.items);
        count = std::exchange(other.count, 0);
        return *this;
    }

    T *data() { return items.get(); }
    const T *data() const { return items.get(); }
    size_t size() const { return count; }
    bool empty() const { return count == 0; }
    // The first `size` items are all there is (the rest was never filled).
    void Shrink(size_t size) { count = std::min(count, size); }
    std::span<const T> Items() const { return {items.get(), count}; }

private:
    std::unique_ptr<T[]> items;
    size_t count = 0;
};

} // namespace vostrel
