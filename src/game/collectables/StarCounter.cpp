/*
 * Shows the level's stars as a row of full and empty slots that fades in at level start and out at
 * level end. The number of full slots comes from the collection when the level starts; after that
 * each obtain event fills one more. Inject must run before Awake, which subscribes to the level
 * and the animator.
 */
#include "game/collectables/StarCounter.h"

#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/collectables/ICollectAnimator.h"

namespace game::collectables {

void StarCounter::Reflect(engine::TypeBuilder<StarCounter>& t) {
    t.Field("m_group", &StarCounter::m_group)
        .Field("m_stars", &StarCounter::m_stars)
        .Field("m_emptyStar", &StarCounter::m_emptyStar)
        .Field("m_fullStar", &StarCounter::m_fullStar);
}

void StarCounter::Inject(engine::Container& container) {
    levelState = container.Resolve<app::ILevelState>();
    collection = container.Resolve<ICollection>();
    animator = container.Resolve<ICollectAnimator>();
}

void StarCounter::Awake() {
    started = engine::ScopedSubscription<>(levelState->LevelStarted(), [this] { OnLevelStarted(); });
    ended = engine::ScopedSubscription<>(levelState->LevelEnded(), [this] { OnLevelEnded(); });
    obtained = engine::ScopedSubscription<StarComponent&>(animator->SideAnimationOnObtain(), [this](StarComponent& s) { OnObtained(s); });
}

void StarCounter::ShowSlot(int32_t slot, const engine::AssetKey& sprite) {
    // Callers pass the running count as an index, which may lie past the last slot.
    if (slot < 0 || slot >= static_cast<int32_t>(m_stars.size())) return;
    if (engine::Image* image = m_stars[static_cast<size_t>(slot)].Get()) image->SetSprite(engine::Sprite::Load(sprite));
}

void StarCounter::OnLevelStarted() {
    // With stars off the group is not faded in and the slots stay as they are.
    if (!collection->CollectablesAvailable()) return;
    if (engine::CanvasGroup* group = m_group.Get()) engine::Tween::Fade(group, 1.0f, 0.2f);
    currentStarCount = StarFlagsUtility::Count(collection->GetCollectablesOnLevel(levelState->CurrentLevelID()).StarsCollected);
    // With two stars collected and three slots, slots 0 and 1 are full and slot 2 is empty.
    for (int32_t i = 0; i < static_cast<int32_t>(m_stars.size()); ++i) ShowSlot(i, i < currentStarCount ? m_fullStar : m_emptyStar);
}

void StarCounter::OnObtained(StarComponent&) {
    // More stars than slots: the count goes on, no slot is drawn past the last.
    ShowSlot(currentStarCount, m_fullStar);
    ++currentStarCount;
    if (engine::CanvasGroup* group = m_group.Get())
        engine::Tween::PunchScale(group->GetTransform(), {0.5f, 0.5f, 0.5f}, 0.5f, 6, 0.2f);
}

void StarCounter::OnLevelEnded() {
    if (!collection->CollectablesAvailable()) return;
    if (engine::CanvasGroup* group = m_group.Get()) engine::Tween::Fade(group, 0.0f, 0.2f);
}

}  // namespace game::collectables

ENGINE_REGISTER_COMPONENT(game::collectables::StarCounter, "StarCounter")
