#pragma once
// A star hidden in a level scene: a world sprite with a collider that the
// player taps. It asks the level's collector whether to show itself, and
// hands itself over once when collected.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/ui/EventHandlers.h"

namespace game::collectables {

class ICollector;

class StarComponent : public engine::Component, public engine::IPointerDownHandler {
public:
    enum class Type : int32_t { LevelStar = 0, ExtraStar = 1 };

    // --- scene data ---
    Type m_type = Type::LevelStar;
    int32_t m_number = 1;  // from 1
    std::string m_extraID;
    engine::Event<> m_onCollect;  // effects authored with the scene
    // ------------------

    static void Reflect(engine::TypeBuilder<StarComponent>& t);
    void Inject(engine::Container& container) override;

    int32_t Number() const { return m_number; }
    void SetNumber(int32_t number) { m_number = number; }
    bool IsCollected() const { return collected; }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    // Once: the collector stores it and starts its animation, then m_onCollect.
    void Collect();
    // Takes the star out of play: object inactive, its timeline signals
    // silenced, its sprite off.
    void Hide();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<ICollector> manager;
    bool collected = false;
};

}  // namespace game::collectables
