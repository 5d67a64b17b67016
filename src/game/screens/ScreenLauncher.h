#pragma once
// Pushes the game's first screen, for scenes that bind Launch to an event.
#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/contracts/ScreenReference.h"

namespace game::screens {

class ScreenLauncher : public engine::Component {
public:
    // --- scene data ---
    std::string m_startScreen;  // a screen reference, "screens/start.json"

    static void Reflect(engine::TypeBuilder<ScreenLauncher>& t);
    void Inject(engine::Container& container) override;
    void Launch();

private:
    std::shared_ptr<IScreenReferences> screenReferences;
};

}  // namespace game::screens
