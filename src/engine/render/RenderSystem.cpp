/*
 * Holds the registered drawables and, on each collection, sorts the live ones afresh and lets them
 * append to the context's command list one after another. The list itself is kept unsorted, so a
 * drawable may change its layer or sorting order at any time before a collection without
 * registering again.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"

namespace engine {

RenderSystem::RenderSystem(World& world) : world_(world) {}

void RenderSystem::Register(IDrawable* drawable) {
    auto* component = dynamic_cast<Component*>(drawable);
    // The sort needs an instance id to break ties, so a drawable that is not a Component is
    // ignored without an error.
    if (!component) return;
    std::erase_if(entries_, [&](const Entry& e) { return !e.drawable || e.drawable.Get() == drawable; });
    entries_.push_back({Ref<IDrawable>(drawable), component->InstanceId()});
}

void RenderSystem::Unregister(IDrawable* drawable) {
    std::erase_if(entries_, [&](const Entry& e) { return !e.drawable || e.drawable.Get() == drawable; });
}

std::vector<IDrawable*> RenderSystem::Sorted() const {
    std::vector<const Entry*> live;
    for (const auto& e : entries_)
        if (e.drawable) live.push_back(&e);
    std::stable_sort(live.begin(), live.end(), [](const Entry* a, const Entry* b) {
        IDrawable* da = a->drawable.Get();
        IDrawable* db = b->drawable.Get();
        // Layer outranks sorting order: a World drawable at order 100 still comes before an
        // Overlay one at -5.
        if (da->Layer() != db->Layer()) return da->Layer() < db->Layer();
        if (da->SortingOrder() != db->SortingOrder()) return da->SortingOrder() < db->SortingOrder();
        return a->creation < b->creation;
    });
    std::vector<IDrawable*> out;
    out.reserve(live.size());
    for (const Entry* e : live) out.push_back(e->drawable.Get());
    return out;
}

int RenderSystem::Collect(DrawContext& context) {
    int drawn = 0;
    for (IDrawable* d : Sorted()) {
        if (!d->IsVisible()) continue;
        if (d->Layer() == DrawLayer::World && !context.GetCamera()) continue;
        // This count serves twice: as the length to cut back to when Draw throws, and to tell
        // whether anything was appended. With 10 commands before and 10 after, the drawable is not
        // counted.
        const size_t before = context.List().Commands().size();
        try {
            d->Draw(context);
        } catch (const std::exception& e) {
            // One broken drawable must not blank the whole frame.
            context.List().Commands().resize(before);
            Log::Error("RenderSystem", "Drawing {} failed: {}", World::Describe(dynamic_cast<Component*>(d)), e.what());
            continue;
        }
        if (context.List().Commands().size() > before) ++drawn;
    }
    return drawn;
}

}  // namespace engine
