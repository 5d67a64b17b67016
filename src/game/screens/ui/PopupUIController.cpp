/*
 * Carries a request through the life of a popup: OnRequest stores it, OnBackClicked asks the
 * screen manager to pop, and AfterHide resolves it. Going back does not itself resolve anything.
 */
#include "game/screens/ui/PopupUIController.h"

#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_COMPONENT(game::screens::PopupUIController, "PopupUIController")

namespace game::screens {

void PopupUIController::Reflect(engine::TypeBuilder<PopupUIController>& t) {
    t.Method("OnRequest", &PopupUIController::OnRequest)
        .Method("OnBackClicked", &PopupUIController::OnBackClicked)
        .Method("AfterHide", &PopupUIController::AfterHide);
}

void PopupUIController::Inject(engine::Container& container) { screenManager = container.Resolve<IScreenManager>(); }

void PopupUIController::OnBackClicked() {
    if (screenManager) screenManager->Pop(nullptr);
}

void PopupUIController::AfterHide() {
    // Cleared first: resolving may push this screen again with a new request.
    std::shared_ptr<Request> done = std::move(request);
    request.reset();
    // The local pointer keeps the request alive while it resolves. A repeated AfterHide finds no
    // request and does nothing.
    if (done) done->Resolve();
}

}  // namespace game::screens
