/*
 * Opens one coloring screen as soon as the scene starts: Start turns the reflected scene fields
 * into a page id and a pixel position, and pushes both through the screen manager that Inject
 * stored.
 */
#include "game/coloring/play/ColoringPageLauncherStandIn.h"

#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Screen.h"
#include "game/contracts/ColoringRequest.h"
#include "game/contracts/IScreenManager.h"

ENGINE_REGISTER_COMPONENT(game::coloring::ColoringPageLauncherStandIn, "ColoringPageLauncherStandIn")

namespace game::coloring {

void ColoringPageLauncherStandIn::Reflect(engine::TypeBuilder<ColoringPageLauncherStandIn>& t) {
    t.Field("m_page", &ColoringPageLauncherStandIn::m_page)
        .Field("m_screen", &ColoringPageLauncherStandIn::m_screen)
        .Field("m_albumPoint", &ColoringPageLauncherStandIn::m_albumPoint);
}

void ColoringPageLauncherStandIn::Inject(engine::Container& container) { screenManager_ = container.Resolve<IScreenManager>(); }

void ColoringPageLauncherStandIn::Start() {
    // UI world space is screen pixels, (0, 0) at the bottom left.
    const engine::Vector2 end{m_albumPoint.x * float(engine::Screen::Width()), m_albumPoint.y * float(engine::Screen::Height())};
    // The default point (0.5, 0.9) on a 1000 by 2000 screen gives (500, 1800). The size is read
    // once, so a later resize does not move it.
    screenManager_->Push(m_screen, std::make_shared<ColoringRequest>(album::PageID(m_page), end), nullptr);
}

}  // namespace game::coloring
