#pragma once
// Shows the rate-us screen when the SDK says it is time.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"

namespace game {
class IScreenReferences;
}

namespace game::menus {

class RateUsStarter : public engine::Component {
public:
    // --- scene data ---
    std::string m_rateUsScreen;

    static void Reflect(engine::TypeBuilder<RateUsStarter>& t);
    void Inject(engine::Container& container) override;
    // True when the screen was pushed.
    bool TryShowRateUs();

private:
    std::shared_ptr<IScreenReferences> screenReferences;
};

}  // namespace game::menus
