#pragma once
// The flight of a dropped star into the next empty slot of the counter, in
// the overlay canvas's pixels: sideways fast (sqrt t), down late (t squared),
// shrinking and straightening; then the star is hidden in the slot.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/contracts/ICollection.h"
#include "game/contracts/ILevelState.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace game::collectables {

class CollectAnimator;
class StarComponent;

class FlyAnimation : public engine::Component {
public:
    // --- scene data ---
    engine::Ref<engine::Canvas> m_canvas;
    engine::Ref<CollectAnimator> m_collectAnimator;
    float m_flyTime = 0.8f;
    std::vector<engine::Ref<engine::RectTransform>> m_endPositions;  // the counter's slots, in order
    float m_waitTime = 0.2f;
    float m_endScale = 0.5f;
    // ------------------

    static void Reflect(engine::TypeBuilder<FlyAnimation>& t);
    void Inject(engine::Container& container) override;

    void Animate(StarComponent& star, std::function<void()> callback);
    int32_t CurrentStarsCollected() const { return currentStarsCollected; }
    // Where the flight is at t (0..1) between two canvas points.
    static engine::Vector2 PathPoint(engine::Vector2 start, engine::Vector2 end, float t);

protected:
    void Awake() override;

private:
    void OnLevelStarted();
    engine::Routine Fly(engine::Ref<StarComponent> star, std::function<void()> callback);

    std::shared_ptr<app::ILevelState> levelState;
    std::shared_ptr<ICollection> collection;
    engine::ScopedSubscription<> levelStarted;
    int32_t currentStarsCollected = 0;
};

}  // namespace game::collectables
