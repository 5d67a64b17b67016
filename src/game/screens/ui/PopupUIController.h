#pragma once
// The usual controller of a popup screen: keeps the request the screen was
// pushed with, pops the screen on its back button, and resolves the request
// once the screen has finished hiding (callers waiting on a plain request
// rely on it).
#include <memory>

#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/contracts/IScreenManager.h"
#include "game/contracts/Request.h"

namespace game::screens {

class PopupUIController : public engine::Component {
public:
    void OnRequest(std::shared_ptr<Request> rq) { request = std::move(rq); }
    void OnBackClicked();
    void AfterHide();
    const std::shared_ptr<Request>& CurrentRequest() const { return request; }

    void Inject(engine::Container& container) override;
    static void Reflect(engine::TypeBuilder<PopupUIController>& t);

private:
    std::shared_ptr<IScreenManager> screenManager;
    std::shared_ptr<Request> request;
};

}  // namespace game::screens
