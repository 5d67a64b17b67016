/*
 * Drives the rating screen from the events the scene wires to it. A star click stores the rating
 * and unlocks submit, and submit acts on the stored number and closes the screen. Separately, the
 * show and hide events start and stop a routine that holds back the exit button.
 */
#include "game/menus/RateUsUIController.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"
#include "engine/script/Trace.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/contracts/IScreenManager.h"
#include "game/contracts/Orvek.h"

namespace game::menus {

void RateUsUIController::Reflect(engine::TypeBuilder<RateUsUIController>& t) {
    t.Field("m_stars", &RateUsUIController::m_stars)
        .Field("m_submitButton", &RateUsUIController::m_submitButton)
        .Field("m_exitButton", &RateUsUIController::m_exitButton)
        .Field("m_onSubmitAvailable", &RateUsUIController::m_onSubmitAvailable)
        .Field("m_inactiveSprite", &RateUsUIController::m_inactiveSprite)
        .Field("m_activeSprite", &RateUsUIController::m_activeSprite)
        .Method("OnStarClicked", &RateUsUIController::OnStarClicked)
        .Method("OnSubmitClicked", &RateUsUIController::OnSubmitClicked)
        .Method("OnBeforeShow", &RateUsUIController::OnBeforeShow)
        .Method("OnBeforeHide", &RateUsUIController::OnBeforeHide);
}

void RateUsUIController::Inject(engine::Container& container) { screenManager = container.Resolve<IScreenManager>(); }

// starNumber counts from 1 while the index counts from 0. With five stars and a click on the
// third, indices 0, 1 and 2 get the active sprite and 3 and 4 the inactive one, so a lower second
// choice also clears stars.
void RateUsUIController::OnStarClicked(int starNumber) {
    starsGiven = starNumber;
    for (size_t i = 0; i < m_stars.size(); ++i)
        if (engine::Image* star = m_stars[i].Get()) star->m_sprite = int(i) < starNumber ? m_activeSprite : m_inactiveSprite;
    m_onSubmitAvailable.Raise();
    if (engine::Button* submit = m_submitButton.Get()) submit->SetInteractable(true);
}

void RateUsUIController::OnSubmitClicked() {
    // A rating of 3 skips the store page but is still recorded and closes the screen.
    if (starsGiven > 3) ads::Orvek::OpenStorePage();
    GetGameObject()->GetWorld()->System<engine::Trace>().Record("rated", {{"stars", starsGiven}});
    screenManager->Pop(nullptr);
}

void RateUsUIController::OnBeforeShow() {
    // Stops a countdown left from an earlier show, which would otherwise enable the exit button
    // before the new 3 s are over.
    if (exitButtonRoutine) StopRoutine(exitButtonRoutine);
    exitButtonRoutine = StartRoutine(EnableExitLater());
}

void RateUsUIController::OnBeforeHide() {
    if (exitButtonRoutine) StopRoutine(exitButtonRoutine);
    // Clears the handle so the next show does not try to stop a routine that has already been
    // stopped.
    exitButtonRoutine = {};
}

engine::Routine RateUsUIController::EnableExitLater() {
    if (engine::Button* exit = m_exitButton.Get()) exit->SetInteractable(false);
    co_await engine::WaitForSeconds(3.0);
    // The reference is looked up again because the button may have gone during the wait.
    if (engine::Button* exit = m_exitButton.Get()) exit->SetInteractable(true);
}

}  // namespace game::menus

ENGINE_REGISTER_COMPONENT(game::menus::RateUsUIController, "RateUsUIController")
