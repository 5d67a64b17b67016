#pragma once
// Stands in for the level screen until it lands: its "Win" button reports the
// loaded level as started and completed through the level state's write side
// (so that the level's end reaches its listeners: progress, gifts), pops, and
// offers the rate-us screen as the level screen does after a win.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFwd.h"

namespace game {
class IScreenManager;
namespace app {
class ILevelListener;
}
}  // namespace game

namespace game::menus {

class RateUsStarter;

class LevelScreenStandIn : public engine::Component {
public:
    // --- scene data ---
    engine::Ref<RateUsStarter> m_rateUs;

    static void Reflect(engine::TypeBuilder<LevelScreenStandIn>& t);
    void Inject(engine::Container& container) override;
    void WinLevel();

private:
    std::shared_ptr<app::ILevelListener> levelListener;
    std::shared_ptr<IScreenManager> screenManager;
};

}  // namespace game::menus
