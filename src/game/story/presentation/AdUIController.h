#pragma once
// A placeholder screen that closes itself: each request it receives waits
// m_duration seconds of game time, then is resolved and the screen popped.
// Scenes decide where it is used; game code never asks for it.
#include <memory>

#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/routine/Routine.h"
#include "game/contracts/IScreenManager.h"
#include "game/contracts/Request.h"

namespace game::story {

class AdRequest : public Request {};

class AdUIController : public engine::Component {
public:
    // --- scene data ---
    float m_duration = 10.0f;
    // ------------------

    static void Reflect(engine::TypeBuilder<AdUIController>& t);
    void Inject(engine::Container& container) override;
    void OnRequest(std::shared_ptr<Request> request);

protected:
    void Awake() override;

private:
    engine::Routine CloseAfterDuration(std::shared_ptr<Request> request);

    std::shared_ptr<IScreenManager> screenManager;
};

}  // namespace game::story
