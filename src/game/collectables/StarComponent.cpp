/*
 * Connects a tappable star to the level's collector, if one is bound. Awake registers the star,
 * which may hide it at once; a tap or a reflected call to Collect hands it over, and OnDestroy
 * unregisters it. The collected flag covers only this object's own collection: a star hidden
 * because it was stored earlier still has it false.
 */
#include "game/collectables/StarComponent.h"

#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/timeline/SignalReceiver.h"
#include "game/collectables/ICollector.h"

ENGINE_REGISTER_ENUM(game::collectables::StarComponent::Type,
                     {{"LevelStar", game::collectables::StarComponent::Type::LevelStar},
                      {"ExtraStar", game::collectables::StarComponent::Type::ExtraStar}})

namespace game::collectables {

void StarComponent::Reflect(engine::TypeBuilder<StarComponent>& t) {
    t.Field("m_type", &StarComponent::m_type)
        .Field("m_number", &StarComponent::m_number)
        .Field("m_extraID", &StarComponent::m_extraID)
        .Field("m_onCollect", &StarComponent::m_onCollect)
        .Method("Collect", &StarComponent::Collect);
}

// The collector is optional, so manager may stay empty; the other methods check for that.
void StarComponent::Inject(engine::Container& container) { manager = container.TryResolve<ICollector>(); }

void StarComponent::Awake() {
    // A level played where nothing collects stars (a bare harness) does not offer them.
    if (!manager) {
        Hide();
        return;
    }
    manager->Register(*this);
}

void StarComponent::OnDestroy() {
    if (manager) manager->Unregister(*this);
}

void StarComponent::OnPointerDown(engine::PointerEventData&) { Collect(); }

void StarComponent::Collect() {
    if (collected || !manager) return;
    // Marked first: a handler further down the chain may tap it again.
    collected = true;
    manager->Collected(*this);
    // Raised after the collector has stored the star, so the scene's effects run with it already
    // saved.
    m_onCollect.Raise();
}

void StarComponent::Hide() {
    GetGameObject()->SetActive(false);
    // With its reactions removed, a timeline signal that comes later has nothing to run on this
    // star.
    if (auto* receiver = GetComponent<engine::SignalReceiver>())
        for (const std::string& signal : receiver->Signals()) receiver->RemoveReaction(signal);
    // Keeps the star undrawn even if something activates the object again.
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(false);
}

}  // namespace game::collectables

ENGINE_REGISTER_COMPONENT(game::collectables::StarComponent, "StarComponent")
