/*
 * Turns a tap on the gift button into a buzz or an opened gift, and sets whether the button's root
 * is visible. The completed state of the timer picks the branch. For a ready gift the manager acts
 * first, and the visuals then play with the page it returned.
 */
#include "game/gifts/GiftButtonController.h"

#include "engine/audio/Haptics.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"
#include "engine/script/Trace.h"
#include "engine/ui/Button.h"
#include "game/contracts/IUserSettings.h"
#include "game/contracts/Orvek.h"
#include "game/gifts/GiftAnimation.h"
#include "game/gifts/IDailyGiftManager.h"
#include "game/gifts/UnboxingTransition.h"

namespace game::album {

void GiftButtonController::Reflect(engine::TypeBuilder<GiftButtonController>& t) {
    t.Field("m_button", &GiftButtonController::m_button)
        .Field("m_root", &GiftButtonController::m_root)
        .Field("m_transition", &GiftButtonController::m_transition)
        .Field("m_transitionOrigin", &GiftButtonController::m_transitionOrigin)
        .Field("m_animation", &GiftButtonController::m_animation)
        .Method("OnBeforeShow", &GiftButtonController::OnBeforeShow)
        .Method("OnClick", &GiftButtonController::OnClick);
}

void GiftButtonController::Inject(engine::Container& container) {
    giftManager = container.Resolve<IDailyGiftManager>();
    // Optional, unlike the manager: without settings an early tap still vibrates.
    settings = container.TryResolve<progress::IUserSettings>();
}

void GiftButtonController::Awake() {
    if (engine::Button* button = m_button.Get()) button->OnClick().Subscribe([this] { OnClick(); });
}

void GiftButtonController::OnBeforeShow() {
    // Worked out once per call; a later change of the timer does not alter the visibility until
    // the next show.
    if (engine::GameObject* root = m_root.Get())
        root->SetActive(ads::Orvek::gameConfig().DailyGifts() && giftManager->GiftTimer().IsTicking());
}

void GiftButtonController::OnClick() {
    engine::World& world = *GetGameObject()->GetWorld();
    if (!giftManager->GiftTimer().IsCompleted()) {
        if (GiftAnimation* box = m_animation.Get()) box->Buzz();
        if (!settings || settings->VibroEnabled()) world.System<engine::Haptics>().LightPulse();
        world.System<engine::Trace>().Record("gift_buzzed");
        return;
    }
    // The order of these two calls matters. OpenGift stores the page, which raises the count that
    // selects the next countdown's entry, and cancels the old timer. The other way round, the
    // cancel would stop the countdown just started.
    const PageID page = giftManager->OpenGift();
    giftManager->StartUnlockingNextGift();
    world.System<engine::Trace>().Record("gift_opened", {{"page", page.Index}});
    // The gift is already stored here, so a scene without these parts loses only the visuals. With
    // no origin set, the transition starts from its own position.
    if (UnboxingTransition* transition = m_transition.Get()) transition->Animate(page, m_transitionOrigin.Get());
    if (GiftAnimation* box = m_animation.Get()) box->StartUnboxing();
}

}  // namespace game::album

ENGINE_REGISTER_COMPONENT(game::album::GiftButtonController, "GiftButtonController")
