#pragma once
// A plain screen standing in for one built elsewhere (the level screen, the
// level select, the album): a title and a back button that pops it. The
// real screens replace these in content/scenes/start.json.
#include <memory>

#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"

namespace game {
class IScreenManager;
}

namespace game::menus {

class ScreenStandIn : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<ScreenStandIn>& t);
    void Inject(engine::Container& container) override;
    void Back();

private:
    std::shared_ptr<IScreenManager> screenManager;
};

}  // namespace game::menus
