#pragma once
// The three-slot star counter of the level overlay: shown while a level with
// stars plays, filled from the stored stars at level start, and one slot more
// each time a star finishes its flight.
#include <memory>
#include <vector>

#include "engine/core/AssetKey.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/contracts/ICollection.h"
#include "game/contracts/ILevelState.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

namespace game::collectables {

class ICollectAnimator;
class StarComponent;

class StarCounter : public engine::Component {
public:
    // --- scene data ---
    engine::Ref<engine::CanvasGroup> m_group;
    std::vector<engine::Ref<engine::Image>> m_stars;
    engine::AssetKey m_emptyStar;
    engine::AssetKey m_fullStar;
    // ------------------

    static void Reflect(engine::TypeBuilder<StarCounter>& t);
    void Inject(engine::Container& container) override;

    int32_t CurrentStarCount() const { return currentStarCount; }

protected:
    void Awake() override;

private:
    void OnLevelStarted();
    void OnLevelEnded();
    void OnObtained(StarComponent& star);
    void ShowSlot(int32_t slot, const engine::AssetKey& sprite);

    std::shared_ptr<app::ILevelState> levelState;
    std::shared_ptr<ICollection> collection;
    std::shared_ptr<ICollectAnimator> animator;
    engine::ScopedSubscription<> started, ended;
    engine::ScopedSubscription<StarComponent&> obtained;
    int32_t currentStarCount = 0;
};

}  // namespace game::collectables
