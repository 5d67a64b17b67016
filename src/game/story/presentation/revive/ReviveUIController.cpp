/*
 * Runs the revive offer from the incoming request to its answer. OnRequestReceived must come
 * first, because both click handlers throw without a stored request. StartCountdown then runs two
 * routines side by side, one for the timer and one for the late decline button. Either click
 * blocks further input, stops both routines and leads to End, which writes the result into the
 * request, resolves it and pops the screen. A countdown that runs out answers nothing by itself:
 * it only hides the offer and waits for the player to decline.
 */
#include "game/story/presentation/revive/ReviveUIController.h"

#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

namespace game::story {

void ReviveStyle::Reflect(engine::TypeBuilder<ReviveStyle>& t) {
    t.Field("m_actor", &ReviveStyle::m_actor).Field("m_reviveText", &ReviveStyle::m_reviveText);
}

void ReviveConfig::Reflect(engine::TypeBuilder<ReviveConfig>& t) { t.Field("m_styles", &ReviveConfig::m_styles); }

const ReviveStyle& ReviveConfig::GetStyle(ReviveActor actor) const {
    // The search runs in list order, so with two entries for one actor the later one is never
    // used.
    for (const auto& style : m_styles)
        if (style.m_actor == actor) return style;
    throw engine::InvalidOperationException("The revive configuration has no style for actor " +
                                            std::to_string(static_cast<int>(actor)));
}

void ReviveUIController::Reflect(engine::TypeBuilder<ReviveUIController>& t) {
    t.Field("m_config", &ReviveUIController::m_config)
        .Field("m_canvasGroup", &ReviveUIController::m_canvasGroup)
        .Field("m_countdownBar", &ReviveUIController::m_countdownBar)
        .Field("m_countdownText", &ReviveUIController::m_countdownText)
        .Field("m_noThanksButton", &ReviveUIController::m_noThanksButton)
        .Field("m_reviveButtonDefault", &ReviveUIController::m_reviveButtonDefault)
        .Field("m_reviveButtonLoading", &ReviveUIController::m_reviveButtonLoading)
        .Field("m_reviveText", &ReviveUIController::m_reviveText)
        .Field("m_rewardedBadge", &ReviveUIController::m_rewardedBadge)
        .Field("m_reviveButtonObject", &ReviveUIController::m_reviveButtonObject)
        .Field("m_countdownObject", &ReviveUIController::m_countdownObject)
        .Field("m_continueTextObject", &ReviveUIController::m_continueTextObject)
        .Method("OnRequestReceived", &ReviveUIController::OnRequestReceived)
        .Method("StartCountdown", &ReviveUIController::StartCountdown)
        .Method("OnReviveClicked", &ReviveUIController::OnReviveClicked)
        .Method("OnSkipClicked", &ReviveUIController::OnSkipClicked);
}

void ReviveUIController::Inject(engine::Container& container) {
    adsSupplier = container.Resolve<IAdsSupplier>();
    screenDimmer = container.Resolve<IDimScreen>();
    screens = container.Resolve<IScreenManager>();
}

void ReviveUIController::SetTimeLeft(float value) {
    timeLeft = value;
    // The bar takes a fraction and the text rounds up: with 2.3 seconds left the bar is at 0.46
    // and the text reads 3, so 0 appears only once the time is used up.
    if (auto* bar = m_countdownBar.Get()) bar->SetFillAmount(value / MaxTimeLeft);
    if (auto* text = m_countdownText.Get()) text->SetText(std::to_string(static_cast<int>(std::ceil(value))));
}

void ReviveUIController::OnRequestReceived(std::shared_ptr<Request> rq) {
    // A request of another type leaves the member null, and the screen then keeps its scene texts.
    request = std::dynamic_pointer_cast<ReviveRequest>(rq);
    if (!request) return;
    // GetStyle throws for an actor without a style, which would leave the badge below as it was.
    if (auto* text = m_reviveText.Get()) text->SetText(m_config.GetStyle(request->Actor).ReviveText());
    if (auto* badge = m_rewardedBadge.Get()) badge->SetActive(!request->IsTrial);
}

void ReviveUIController::StartCountdown() {
    // Showing the screen again restarts from the full time; without this stop two countdowns would
    // both subtract from timeLeft.
    StopRoutines();
    countdownRoutine = StartRoutine(Countdown());
    noThanksRoutine = StartRoutine(NoThanks());
}

void ReviveUIController::ShowCountdownObjects(bool shown) {
    for (auto* object : {m_reviveButtonObject.Get(), m_countdownObject.Get(), m_continueTextObject.Get()})
        if (object) object->SetActive(shown);
}

engine::Routine ReviveUIController::Countdown() {
    ShowCountdownObjects(true);
    SetTimeLeft(MaxTimeLeft);
    while (timeLeft > 0.0f) {
        // The wait comes before the subtraction, so the full five seconds are displayed for a
        // frame before time starts to run.
        co_await engine::NextFrame{};
        if (!timerSuspended) SetTimeLeft(timeLeft - engine::Time::DeltaTime());
    }
    // Only declining remains.
    ShowCountdownObjects(false);
}

engine::Routine ReviveUIController::NoThanks() {
    engine::Image* button = m_noThanksButton.Get();
    if (button) button->GetGameObject()->SetActive(false);
    co_await engine::WaitForSeconds(3.0);
    // The reference is read again because the button may have been destroyed during the three
    // seconds.
    button = m_noThanksButton.Get();
    if (!button) co_return;
    button->GetGameObject()->SetActive(true);
    engine::Color c = button->GetColor();
    // The alpha is cleared in the same step that activates the button, so the fade starts from
    // invisible and not from the scene's colour.
    c.a = 0.0f;
    button->SetColor(c);
    engine::Tween::Fade(button, 0.4f, 0.25f);
}

void ReviveUIController::StopRoutines() {
    if (countdownRoutine) StopRoutine(countdownRoutine);
    if (noThanksRoutine) StopRoutine(noThanksRoutine);
    // Cleared handles make a second call harmless, as the tests above then skip both stops.
    countdownRoutine = {};
    noThanksRoutine = {};
}

void ReviveUIController::OnReviveClicked() {
    if (!request) throw engine::InvalidOperationException("[ReviveUIController] OnReviveClicked without a ReviveRequest");
    if (auto* group = m_canvasGroup.Get()) group->m_interactable = false;
    // Freezes the timer at the click. The revive routine started next is not kept in a handle, so
    // StopRoutines cannot end it.
    StopRoutines();
    StartRoutine(request->IsTrial ? FreeRevive() : AdvertRevive());
}

engine::Routine ReviveUIController::FreeRevive() {
    // The answer is given behind the closed curtain, which opens again 0.2 seconds after End.
    co_await screenDimmer->CurtainWait(true);
    End(true);
    co_await engine::WaitForSeconds(0.2);
    screenDimmer->Curtain(false, nullptr);
}

engine::Routine ReviveUIController::AdvertRevive() {
    // The click already stopped the countdown; the flag also holds one that is started while the
    // advert is up, since Countdown subtracts only while it is clear.
    timerSuspended = true;
    SwitchReviveButton(true);
    co_await adsSupplier->PlayReward("ad_rewarded_revive");
    timerSuspended = false;
    SwitchReviveButton(false);
    // Asked only after the advert has finished. A skipped reward gives the same answer as
    // declining.
    End(!adsSupplier->WasRewardSkipped());
}

void ReviveUIController::SwitchReviveButton(bool loading) {
    if (auto* d = m_reviveButtonDefault.Get()) d->SetActive(!loading);
    if (auto* l = m_reviveButtonLoading.Get()) l->SetActive(loading);
}

void ReviveUIController::OnSkipClicked() {
    if (!request) throw engine::InvalidOperationException("[ReviveUIController] OnSkipClicked without a ReviveRequest");
    if (auto* group = m_canvasGroup.Get()) group->m_interactable = false;
    StopRoutines();
    End(false);
}

void ReviveUIController::End(bool revived) {
    // Resolved before the pop: the caller's rewind or loss starts while this screen is still shown.
    auto answered = request;
    // Revived must be set before Resolve, which hands the answer over. The local pointer keeps the
    // request alive through that call even if the member is replaced meanwhile.
    answered->Revived = revived;
    answered->Resolve();
    screens->Pop(nullptr);
}

}  // namespace game::story

ENGINE_REGISTER_STRUCT(game::story::ReviveStyle, "ReviveStyle")
ENGINE_REGISTER_STRUCT(game::story::ReviveConfig, "ReviveConfig")
ENGINE_REGISTER_COMPONENT(game::story::ReviveUIController, "ReviveUIController")
