#pragma once
// Pops the top screen: the back and close buttons of the menus' popups and of
// the stand-in screens (content/scenes/start.json) call it.
#include <memory>

#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"

namespace game {
class IScreenManager;
}

namespace game::menus {

class BackToPreviousScreen : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<BackToPreviousScreen>& t);
    void Inject(engine::Container& container) override;
    void Back();

private:
    std::shared_ptr<IScreenManager> screenManager;
};

}  // namespace game::menus
