#include "game/coloring/play/ColoringPageLauncherStandIn.h"

#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"
#include "game/contracts/ColoringRequest.h"
#include "game/contracts/IScreenManager.h"

ENGINE_REGISTER_COMPONENT(game::coloring::ColoringPageLauncherStandIn, "ColoringPageLauncherStandIn")

namespace game::coloring {

void ColoringPageLauncherStandIn::Reflect(engine::TypeBuilder<ColoringPageLauncherStandIn>& t) {
    t.Field("m_page", &ColoringPageLauncherStandIn::m_page).Field("m_screen", &ColoringPageLauncherStandIn::m_screen);
}

void ColoringPageLauncherStandIn::Inject(engine::Container& container) { screenManager_ = container.Resolve<IScreenManager>(); }

void ColoringPageLauncherStandIn::Start() {
    screenManager_->Push(m_screen, std::make_shared<ColoringRequest>(album::PageID(m_page)), nullptr);
}

}  // namespace game::coloring
