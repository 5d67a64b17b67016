#pragma once
// Opens the coloring screen on one page when its scene starts, without the
// album: for development and scripts that play a single page. Players reach
// the coloring screen through the album, which also supplies the win and
// give-up callbacks; here there are none, so the win ends on an empty stack.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/ReflectFwd.h"

namespace game {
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
};

}  // namespace game::coloring
