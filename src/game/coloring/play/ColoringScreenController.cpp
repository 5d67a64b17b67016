/*
 * Drives one visit to the coloring screen, from the request that opens it to the hide that cleans
 * up. OnRequest keeps the request and starts the page load, whose callback hands the data to the
 * coloring controller. The controller's win events, subscribed in Awake, or a back click then lead
 * to the request's callbacks and the analytics calls. OnAfterHide gives the page back to the book.
 * The stored request links these steps, so each handler checks it before using it.
 */
#include "game/coloring/play/ColoringScreenController.h"

#include "engine/base/Log.h"
#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "game/album/Book.h"
#include "game/coloring/engine/PageData.h"
#include "game/coloring/play/ColoringController.h"
#include "game/coloring/play/WinSequence.h"
#include "game/contracts/IAdsSupplier.h"
#include "game/contracts/IScreenManager.h"
#include "game/contracts/Orvek.h"

ENGINE_REGISTER_COMPONENT(game::coloring::ColoringScreenController, "ColoringScreenController")

namespace game::coloring {

void ColoringScreenController::Reflect(engine::TypeBuilder<ColoringScreenController>& t) {
    t.Field("m_controller", &ColoringScreenController::m_controller)
        .Field("m_winSequence", &ColoringScreenController::m_winSequence)
        .Field("m_winBackdrop", &ColoringScreenController::m_winBackdrop)
        .Field("m_winBackdropFade", &ColoringScreenController::m_winBackdropFade)
        .Method("OnRequest", &ColoringScreenController::OnRequest)
        .Method("OnAfterHide", &ColoringScreenController::OnAfterHide)
        .Method("OnBackClicked", &ColoringScreenController::OnBackClicked);
}

void ColoringScreenController::Inject(engine::Container& container) {
    book_ = container.Resolve<album::Book>();
    adsSupplier_ = container.Resolve<IAdsSupplier>();
    screenManager_ = container.Resolve<IScreenManager>();
}

void ColoringScreenController::Awake() {
    if (!m_controller) return;
    // The lambdas hold a raw this, so each carries a liveness watch and does nothing once this
    // component is gone.
    m_controller->WinStarted.Subscribe([this, alive = liveness_.Watch()] {
        if (alive.Alive()) OnWin();
    });
    m_controller->WinEnded.Subscribe([this, alive = liveness_.Watch()] {
        if (alive.Alive()) OnWinEnded();
    });
}

// The cast drops the fraction: 12.9 seconds are reported as 12.
int ColoringScreenController::SecondsSinceStart() const { return int(engine::Time::TimeAsDouble() - startTime_); }

void ColoringScreenController::OnRequest(std::shared_ptr<Request> rq) {
    // A request of another type casts to null. The backdrop is still restored then, but no page is
    // loaded, and later wins or back clicks skip the callbacks and tracking.
    request_ = std::dynamic_pointer_cast<ColoringRequest>(rq);
    ShowBackdrop();
    if (!request_) return;
    const album::PageID page = request_->Page();
    // The page id is captured by value, so the callback does not depend on request_, which a later
    // request may have replaced.
    book_->LoadPageData(page, [this, page, alive = liveness_.Watch()](std::shared_ptr<const PageData> data) {
        if (!alive.Alive()) return;
        if (!data) {
            engine::Log::Error("ColoringScreenController", "page {} could not be loaded", page.ToString());
            return;
        }
        m_controller->SetPage(page, std::move(data));
    });
    if (m_winSequence) m_winSequence->SetEndPosition(request_->PositionInAlbum());
    ads::Orvek::trackLevelExtraStarted(page.ToString());
    startTime_ = engine::Time::TimeAsDouble();
}

void ColoringScreenController::ShowBackdrop() {
    if (engine::CanvasGroup* backdrop = m_winBackdrop.Get()) {
        // A fade still running from the last win would go on lowering the alpha after it is set
        // here, so it is stopped first. The two setters then undo what OnWin changed.
        engine::Tween::Kill(backdrop);
        backdrop->SetAlpha(1.0f);
        backdrop->SetBlocksRaycasts(true);
    }
}

void ColoringScreenController::OnWin() {
    if (engine::CanvasGroup* backdrop = m_winBackdrop.Get()) {
        backdrop->SetBlocksRaycasts(false);  // nothing of the page is tappable during the win
        engine::Tween::Fade(backdrop, 0.0f, m_winBackdropFade);
    }
    if (!request_) return;
    // Runs as the win starts; WinBumpCallback follows from OnWinEnded, once the win animation is
    // over.
    if (request_->WinCallback()) request_->WinCallback()(m_controller->Page());
    ads::Orvek::trackLevelExtraCompleted(request_->Page().ToString(), SecondsSinceStart());
}

void ColoringScreenController::OnWinEnded() {
    if (request_ && request_->WinBumpCallback()) request_->WinBumpCallback()(m_controller->Page());
}

void ColoringScreenController::OnBackClicked() {
    m_controller->FinishAnimations();
    adsSupplier_->PlayInterstitial("ad_interstitial_afterColoringGiveUp", nullptr);
    // The canvas is handed over before the pop, while the controller still holds it; the
    // controller's state is cleared later, in OnAfterHide.
    if (request_ && request_->GiveUpCallback()) request_->GiveUpCallback()(m_controller->GetCanvas());
    screenManager_->Pop(nullptr);
    if (request_) ads::Orvek::trackLevelExtraFailed(request_->Page().ToString(), SecondsSinceStart());
}

void ColoringScreenController::OnAfterHide() {
    // The page is read from the controller, so it is returned to the book before ClearState.
    if (m_controller->Page()) book_->Return(m_controller->Page());
    m_controller->ClearState();
    ShowBackdrop();
}

}  // namespace game::coloring
