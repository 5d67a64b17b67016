#pragma once
// The controller of a screen that is one animation (a timeline): plays it,
// and when it has stopped pops the screen and, once the pop has completed,
// resolves the request the screen was pushed with. Callers waiting on a plain
// request rely on it (like PopupUIController).
#include <memory>

#include "engine/base/Liveness.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/contracts/IScreenManager.h"
#include "game/contracts/Request.h"

namespace engine {
class PlayableDirector;
}

namespace game::screens {

class UIAnimation : public engine::Component {
public:
    engine::Ref<engine::PlayableDirector> m_director;  // --- scene field

    void OnRequest(std::shared_ptr<Request> rq) { request = std::move(rq); }
    // Plays the timeline; playing again before it stopped still pops once.
    void PlayAnimation();
    const std::shared_ptr<Request>& CurrentRequest() const { return request; }

    void Inject(engine::Container& container) override;
    static void Reflect(engine::TypeBuilder<UIAnimation>& t);

private:
    void OnStopped();

    std::shared_ptr<IScreenManager> screenManager;
    std::shared_ptr<Request> request;
    engine::ScopedSubscription<> stopped;
    engine::Liveness life;
};

}  // namespace game::screens
