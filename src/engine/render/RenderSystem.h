#pragma once
// The world's list of drawables (a World system: world.System<RenderSystem>()).
// Drawables register while enabled (usually from OnEnable / OnDisable). The
// presenter calls Collect once per drawn frame: it sorts them (layer, sorting
// order, creation order) and lets each append its triangles.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/IDrawable.h"

namespace engine {

class World;
class Component;

class RenderSystem {
public:
    explicit RenderSystem(World& world);

    // `drawable` must be a Component; registering twice keeps one entry. The
    // creation order is the component's instance id.
    void Register(IDrawable* drawable);
    void Unregister(IDrawable* drawable);

    // Live registered drawables in draw order.
    std::vector<IDrawable*> Sorted() const;
    // Appends every visible drawable's commands to the context's list, in
    // draw order; world drawables only when there is a camera. Returns how
    // many drawables drew.
    int Collect(DrawContext& context);

private:
    struct Entry {
        Ref<IDrawable> drawable;
        uint64_t creation = 0;
    };
    World& world_;
    std::vector<Entry> entries_;
};

}  // namespace engine
