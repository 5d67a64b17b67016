#pragma once
// Opens the coloring screen on one page when its scene starts, without the
// album: for development and scripts that play a single page. Players reach
// the coloring screen through the album; here, once the page is left or its
// win has ended and the screen is gone, the page opens again (the album would
// let the player pick it again), so the scene never stands empty.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/ReflectFwd.h"

namespace game {
class IScreenManager;
class IScreenReferences;
}

namespace game::coloring {

class ColoringLauncher : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<ColoringLauncher>& t);

    // --- scene data ---
    int m_page = 0;
    std::string m_coloringScreen = "screens/coloring.json";  // a screen reference key
    // Where the win carries the page, as a fraction of the screen (the album would pass its button).
    engine::Vector2 m_endPoint{0.5f, 0.9f};

    void Inject(engine::Container& container) override;

protected:
    void Start() override;

private:
    engine::Routine Launch();

    std::shared_ptr<IScreenReferences> screenReferences;
    std::shared_ptr<IScreenManager> screens;
};

}  // namespace game::coloring
