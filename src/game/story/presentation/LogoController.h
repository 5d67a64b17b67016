#pragma once
// The game's logo over the first level: it opens when the app starts, idles,
// and closes once the first level has started (never again after that). A
// close asked for during "Open" waits until "Open" has completed and the idle
// loop has begun. The logo object survives scene changes until it has closed.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/routine/Routine.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/contracts/ILevelState.h"

namespace game::story {

class LogoController : public engine::Component {
public:
    // --- scene data ---
    engine::Ref<engine::skeleton::SkeletonAnimation> m_logo;
    // ------------------

    static void Reflect(engine::TypeBuilder<LogoController>& t);
    void Inject(engine::Container& container) override;

    bool ShouldClose() const { return shouldClose; }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine Run();
    // Plays `name` once on track 0; ends when it has completed (at once without a logo).
    engine::Routine PlayOnce(const char* name);
    void OnLevelStarted();

    std::shared_ptr<app::ILevelState> levelState;
    engine::EventToken levelStartedToken{};
    bool shouldClose = false;
};

}  // namespace game::story
