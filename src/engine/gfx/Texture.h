#pragma once
// Base of every texture: an RGBA8 picture in memory. Row 0 is the bottom row,
// so pixel (x, y) sits at texture coordinates ((x + 0.5) / width,
// (y + 0.5) / height) with (0, 0) at the bottom-left, as on a GPU.
#include "engine/gfx/AlignedAllocator.h"
#include "engine/gfx/Color32.h"
#include "engine/gfx/GraphicsFormat.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine::gfx {

class Texture2D;

enum class FilterMode { Point, Bilinear };

class Texture {
public:
    virtual ~Texture() = default;

    int Width() const { return width_; }
    int Height() const { return height_; }
    GraphicsFormat Format() const { return GraphicsFormat::R8G8B8A8_UNorm; }

    // How draws sample this texture when its size differs from the target's.
    FilterMode GetFilterMode() const { return filterMode_; }
    void SetFilterMode(FilterMode mode) { filterMode_ = mode; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // False for a render texture that was never created or was released.
    bool HasPixels() const { return !pixels_.empty() || width_ * height_ == 0; }

    // Raw access: width * height pixels, row by row from the bottom. The
    // writable forms count as a change (see Revision): read through a const texture.
    std::span<const Color32> Pixels() const { return pixels_; }
    std::span<Color32> Pixels() {
        MarkWritten();
        return pixels_;
    }
    const Color32* Row(int y) const { return pixels_.data() + size_t(y) * size_t(width_); }
    Color32* Row(int y) {
        MarkWritten();
        return pixels_.data() + size_t(y) * size_t(width_);
    }

    // Moves when the pixels may have changed: on the texture's own calls
    // (SetPixel, SetPixels32, Apply, Create...) and after any writable access
    // (Pixels(), Row()), so that whoever shows or reads it takes the pixels
    // again only then. Writes through a pointer kept from an earlier access
    // are not seen: take it again for each change.
    uint64_t Revision() const {
        if (written_.load(std::memory_order_relaxed) && written_.exchange(false, std::memory_order_relaxed))
            revision_.fetch_add(1, std::memory_order_relaxed);
        return revision_.load(std::memory_order_relaxed);
    }

    // The engine's plain white texture (4 x 4, opaque white), shared and immutable.
    static const std::shared_ptr<const Texture2D>& White();

protected:
    Texture(int width, int height);
    Texture(const Texture& other);
    Texture(Texture&& other) noexcept;
    Texture& operator=(const Texture& other);
    Texture& operator=(Texture&& other) noexcept;

    void Allocate(Color32 fill = {});
    void Free();
    void SetSize(int width, int height);

    // On cache-line boundaries: rows of a width that is a multiple of 16
    // pixels then start on one too.
    std::vector<Color32, AlignedAllocator<Color32, 64>> pixels_;
    void Touch() { revision_.fetch_add(1, std::memory_order_relaxed); }

private:
    // Row() runs in parallel row loops: after the first call only a load.
    void MarkWritten() {
        if (!written_.load(std::memory_order_relaxed)) written_.store(true, std::memory_order_relaxed);
    }
    // Revision() is read from const code and folds the writes in; atomics keep
    // row loops on other threads from racing it.
    mutable std::atomic<uint64_t> revision_{0};
    mutable std::atomic<bool> written_{false};
    int width_ = 0;
    int height_ = 0;
    FilterMode filterMode_ = FilterMode::Bilinear;
    std::string name_;
};

}  // namespace engine::gfx
