/*
 * Turns a star into its stored identity and passes it between the store and the animator. Register
 * and Collected both go through IdOf, so a star is looked up under the same id it was saved under.
 * Inject has to run before either of them.
 */
#include "game/collectables/Collector.h"

#include "engine/base/Exceptions.h"
#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"
#include "game/collectables/CollectAnimator.h"
#include "game/collectables/CollectionMemory.h"
#include "game/collectables/StarComponent.h"

namespace game::collectables {

void Collector::Reflect(engine::TypeBuilder<Collector>& t) {
    t.Field("m_animator", &Collector::m_animator).Implements<ICollector>("ICollector");
}

void Collector::Inject(engine::Container& container) {
    // The memory is the one store the installer binds; the collector needs its Obtain.
    m_memory = container.Resolve<CollectionMemory>();
    levelState = container.Resolve<app::ILevelState>();
}

CollectableID Collector::IdOf(const StarComponent& star) const {
    switch (star.m_type) {
        case StarComponent::Type::LevelStar: return CollectableID(levelState->CurrentLevelID(), star.m_number);
        case StarComponent::Type::ExtraStar: return CollectableID(star.m_extraID);
    }
    // Reached only when m_type holds a number outside the enum.
    throw engine::ArgumentOutOfRangeException("m_type", std::to_string(static_cast<int32_t>(star.m_type)));
}

void Collector::Register(StarComponent& star) {
    if (!m_memory->CollectablesAvailable() || m_memory->IsCollected(IdOf(star))) star.Hide();
}

void Collector::Collected(StarComponent& star) {
    // Stored before the animation starts, so the star counts as collected even if no animator is
    // assigned or the flight is cut short.
    m_memory->Obtain(IdOf(star));
    if (CollectAnimator* animator = m_animator.Get()) animator->Collected(star);
}

}  // namespace game::collectables

ENGINE_REGISTER_COMPONENT(game::collectables::Collector, "Collector")
