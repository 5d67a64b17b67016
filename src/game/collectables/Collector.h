#pragma once
// The level's collector: decides whether a star shows (not collected before,
// stars on), and on collection stores it and starts its animation.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/collectables/ICollector.h"
#include "game/contracts/CollectableID.h"
#include "game/contracts/ILevelState.h"

namespace game::collectables {

class CollectAnimator;
class CollectionMemory;

class Collector : public engine::Component, public ICollector {
public:
    // --- scene data ---
    engine::Ref<CollectAnimator> m_animator;
    // ------------------

    static void Reflect(engine::TypeBuilder<Collector>& t);
    void Inject(engine::Container& container) override;

    void Register(StarComponent& star) override;
    void Collected(StarComponent& star) override;
    void Unregister(StarComponent&) override {}

    // A level star is (current level, its number); an extra star its text.
    CollectableID IdOf(const StarComponent& star) const;

private:
    std::shared_ptr<CollectionMemory> m_memory;
    std::shared_ptr<app::ILevelState> levelState;
};

}  // namespace game::collectables
