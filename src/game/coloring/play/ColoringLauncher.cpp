#include "game/coloring/play/ColoringLauncher.h"

#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Screen.h"
#include "game/contracts/ColoringRequest.h"
#include "game/contracts/IScreen.h"
#include "game/contracts/IScreenManager.h"
#include "game/contracts/Orvek.h"
#include "game/contracts/ScreenReference.h"

ENGINE_REGISTER_COMPONENT(game::coloring::ColoringLauncher, "ColoringLauncher")

namespace game::coloring {

void ColoringLauncher::Reflect(engine::TypeBuilder<ColoringLauncher>& t) {
    t.Field("m_page", &ColoringLauncher::m_page)
        .Field("m_coloringScreen", &ColoringLauncher::m_coloringScreen)
        .Field("m_endPoint", &ColoringLauncher::m_endPoint);
}

void ColoringLauncher::Inject(engine::Container& container) {
    screenReferences = container.Resolve<IScreenReferences>();
    screens = container.Resolve<IScreenManager>();
}

void ColoringLauncher::Start() { StartRoutine(Launch()); }

engine::Routine ColoringLauncher::Launch() {
    // As the album does: the screen opens once the SDK (and its remote
    // configuration) is ready, so the page starts the way it does from the album.
    co_await engine::WaitUntil([] { return ads::Orvek::isInitialized(); });
    // UI world space is screen pixels, (0, 0) at the bottom left.
    const engine::Vector2 end{m_endPoint.x * float(engine::Screen::Width()), m_endPoint.y * float(engine::Screen::Height())};
    struct Closed {
        std::shared_ptr<IScreenManager> screens;
        std::string screen;
    };
    for (;;) {
        const std::shared_ptr<ScreenReference> reference = screenReferences->Get(m_coloringScreen);
        auto left = std::make_shared<bool>(false);
        ColoringRequest::PageCallback won = [left](const std::shared_ptr<const PageData>&) { *left = true; };
        ColoringRequest::CanvasCallback gaveUp = [left](const std::shared_ptr<Canvas>&) { *left = true; };
        reference->Push(std::make_shared<ColoringRequest>(album::PageID(m_page), end, nullptr, won, gaveUp), nullptr);
        co_await engine::WaitUntil(left);
        auto closed = std::make_shared<Closed>(Closed{screens, reference->m_screenID});
        // Off the stack and done hiding: pushed while it still hides, the
        // screen would be shown again before its hide had ended.
        co_await engine::WaitUntil(closed, [](const Closed& c) {
            const IScreen* screen = c.screens->GetScreen(c.screen);
            return !c.screens->HasStacked(c.screen) && !(screen && screen->IsShown());
        });
    }
}

}  // namespace game::coloring
