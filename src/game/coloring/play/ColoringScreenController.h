#pragma once
// Connects the coloring controller to the screen stack, the album, adverts
// and analytics: a ColoringRequest opens its page; winning or leaving calls
// the request's callbacks and reports to the SDK. When the win starts, the
// screen's backdrop (its background, bars and palette) fades out, so the
// album shows behind the paper that flies to the page's button.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/contracts/ColoringRequest.h"

namespace engine {
class CanvasGroup;
}
namespace game {
class IAdsSupplier;
class IScreenManager;
}  // namespace game
namespace game::album {
class Book;
}

namespace game::coloring {

class ColoringController;
class WinSequence;

class ColoringScreenController : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<ColoringScreenController>& t);

    // --- scene data ---
    engine::Ref<ColoringController> m_controller;
    engine::Ref<WinSequence> m_winSequence;
    engine::Ref<engine::CanvasGroup> m_winBackdrop;  // optional: faded out when the win starts
    float m_winBackdropFade = 0.6f;                  // seconds

    void Inject(engine::Container& container) override;
    void OnRequest(std::shared_ptr<Request> rq);
    void OnAfterHide();
    void OnBackClicked();

    const std::shared_ptr<ColoringRequest>& CurrentRequest() const { return request_; }

protected:
    void Awake() override;

private:
    void OnWin();
    void OnWinEnded();
    int SecondsSinceStart() const;
    void ShowBackdrop();

    std::shared_ptr<album::Book> book_;
    std::shared_ptr<IAdsSupplier> adsSupplier_;
    std::shared_ptr<IScreenManager> screenManager_;
    std::shared_ptr<ColoringRequest> request_;
    double startTime_ = 0.0;
    engine::Liveness liveness_;
};

}  // namespace game::coloring
