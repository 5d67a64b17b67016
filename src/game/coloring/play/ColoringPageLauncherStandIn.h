#pragma once
// Stands in for the album until it is on this build: opens the coloring
// screen on one page when the scene starts.
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/ReflectFwd.h"
#include <memory>
#include <string>

namespace game {
class IScreenManager;
}

namespace game::coloring {

class ColoringPageLauncherStandIn : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<ColoringPageLauncherStandIn>& t);

    // --- scene data ---
    int m_page = 0;
    std::string m_screen = "Coloring";
    engine::Vector2 m_albumPoint{0.5f, 0.9f};  // where the page's album button would be, as a screen fraction

    void Inject(engine::Container& container) override;
    void Start() override;

private:
    std::shared_ptr<IScreenManager> screenManager_;
};

}  // namespace game::coloring
