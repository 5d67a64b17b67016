#pragma once
// The advert error screen's controller: the screen shows with the plain
// request of the rewarded attempt that gave up; its close button pops the
// screen and resolves that request, which lets the attempt end.
#include <memory>

#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/contracts/IScreenManager.h"
#include "game/contracts/Request.h"

namespace game::ads {

class AdvertErrorController : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<AdvertErrorController>& t);
    void Inject(engine::Container& container) override;

    // Wired to the screen's request event.
    void OnRequest(std::shared_ptr<Request> request);
    // Wired to the close button.
    void Close();

private:
    std::shared_ptr<IScreenManager> screenManager;
    std::shared_ptr<Request> request;
};

}  // namespace game::ads
