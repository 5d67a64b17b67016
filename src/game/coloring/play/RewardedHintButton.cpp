/*
 * Fades a hint button in and out on a controller's events and turns a click into a rewarded advert
 * followed by a hint. Inject supplies the adverts and Attach the controller; until both are set, a
 * click does nothing. The click starts a routine that holds advertRunning_ until the advert ends.
 */
#include "game/coloring/play/RewardedHintButton.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "game/coloring/play/IRewardedHintSource.h"
#include "game/contracts/IAdsSupplier.h"

namespace game::coloring {

ENGINE_REGISTER_COMPONENT(RewardedHintButton, "RewardedHintButton")

void RewardedHintButton::Reflect(engine::TypeBuilder<RewardedHintButton>& t) {
    t.Field("m_group", &RewardedHintButton::m_group);
    t.Field("m_badgeDefault", &RewardedHintButton::m_badgeDefault);
    t.Field("m_badgeAlternative", &RewardedHintButton::m_badgeAlternative);
    t.Field("m_updateDuration", &RewardedHintButton::m_updateDuration);
    t.Method("OnClicked", &RewardedHintButton::OnClicked);
}

void RewardedHintButton::Inject(engine::Container& container) { adsSupplier_ = container.Resolve<IAdsSupplier>(); }

// Keeps a plain pointer, so the controller must outlive its use here. Nothing fades until one of
// the two events arrives.
void RewardedHintButton::Attach(IRewardedHintSource& controller) {
    controller_ = &controller;
    winStarted_ = engine::ScopedSubscription<>(controller.WinStartedEvent(), [this] { FadeTo(0); });
    hintChanged_ = engine::ScopedSubscription<>(controller.HintChangedEvent(), [this] { FadeTo(ShouldShow() ? 1 : 0); });
}

bool RewardedHintButton::ShouldShow() const {
    return controller_ && controller_->CurrentHint().IsDefaultState && !controller_->IsPageComplete();
}

// Input switches at once while the alpha takes m_updateDuration to follow, so a button that is
// fading out already ignores clicks.
void RewardedHintButton::FadeTo(float alpha) {
    if (!m_group) return;
    m_group->m_interactable = alpha > 0;
    m_group->m_blocksRaycasts = alpha > 0;
    engine::Tween::Fade(m_group.Get(), alpha, m_updateDuration);
}

void RewardedHintButton::SetBadgeAlternative(bool alternative) {
    if (m_badgeDefault) m_badgeDefault->SetActive(!alternative);
    if (m_badgeAlternative) m_badgeAlternative->SetActive(alternative);
}

void RewardedHintButton::OnClicked() {
    if (advertRunning_ || !controller_ || !adsSupplier_) return;
    // Set before the routine starts, so a second click cannot start a second advert.
    advertRunning_ = true;
    StartRoutine(PlayAdvert());
}

engine::Routine RewardedHintButton::PlayAdvert() {
    SetBadgeAlternative(true);
    co_await adsSupplier_->PlayReward(Placement);
    SetBadgeAlternative(false);
    // A skipped advert gives no hint, but the button may be pressed again.
    advertRunning_ = false;
    // Read only after the wait, when the result belongs to this attempt.
    if (!adsSupplier_->WasRewardSkipped()) controller_->ShowRewardedHint();
}

}  // namespace game::coloring
