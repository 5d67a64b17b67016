/*
 * Adds the tap_page command to a script runner. One lambda checks the shape and range of the
 * arguments, the other turns the page point into a screen point through the active canvas input
 * and taps there.
 */
#include "game/coloring/play/ColoringScriptCommands.h"

#include <string>

#include "engine/core/EnabledComponents.h"
#include "engine/core/World.h"
#include "engine/script/ScriptRunner.h"
#include "game/coloring/play/CanvasInput.h"

namespace game::coloring {

void AddColoringScriptCommands(engine::ScriptRunner& runner) {
    runner.AddCommand(
        "tap_page", {},
        [](const engine::ScriptRunner::Json& line) {
            // Both ends of the range are allowed, so [0, 1] is valid and [0, 1.2] throws. The
            // second lambda indexes the array without checking it again.
            const auto& p = line["tap_page"];
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
                throw engine::ScriptError("'tap_page' must be a page point [u, v]");
            for (const auto& c : p)
                if (c.get<double>() < 0.0 || c.get<double>() > 1.0)
                    throw engine::ScriptError("'tap_page' coordinates must lie in 0..1");
        },
        [&runner](const engine::ScriptRunner::Json& line) {
            const auto inputs = runner.GetWorld().System<engine::EnabledComponents<CanvasInput>>().Active();
            if (inputs.empty()) runner.Fail("no coloring page is shown");
            const engine::Vector2 page{float(line["tap_page"][0].get<double>()), float(line["tap_page"][1].get<double>())};
            const engine::Vector2 screen = inputs.front()->PageToScreen(page);  // bottom-left origin
            const engine::Vector2 size = runner.ScreenSize();
            // The far edges are exclusive: on a screen 1000 wide, x = 999 passes and x = 1000
            // fails.
            if (screen.x < 0 || screen.y < 0 || screen.x >= size.x || screen.y >= size.y)
                runner.Fail("page point [" + std::to_string(page.x) + ", " + std::to_string(page.y) + "] is off screen");
            // TapAt gets y measured from the top: on a screen 2000 high, 500 from the bottom
            // becomes 1500.
            runner.TapAt({screen.x, size.y - screen.y});
        });
}

}  // namespace game::coloring
