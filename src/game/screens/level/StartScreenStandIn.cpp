/*
 * Requests the level picked by the scene data as soon as the component starts, and opens the level
 * screen from Play once that level is in. Both methods ask the loader for its state first, so
 * neither acts while it is busy.
 */
#include "game/screens/level/StartScreenStandIn.h"

#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"

namespace game::screens {

void StartScreenStandIn::Reflect(engine::TypeBuilder<StartScreenStandIn>& t) {
    t.Field("m_story", &StartScreenStandIn::m_story)
        .Field("m_index", &StartScreenStandIn::m_index)
        .Field("m_levelScreen", &StartScreenStandIn::m_levelScreen)
        .Method("Play", &StartScreenStandIn::Play);
}

void StartScreenStandIn::Inject(engine::Container& container) {
    loader = container.Resolve<app::ILevelLoader>();
    references = container.Resolve<IScreenReferences>();
}

void StartScreenStandIn::Start() {
    // A level that is already loaded or still loading is left alone, not requested a second time.
    if (!loader->IsLevelLoaded() && !loader->IsBusy()) loader->LoadLevel(app::LevelID(m_story, m_index));
}

void StartScreenStandIn::Play() {
    if (loader->IsBusy() || !loader->IsLevelLoaded()) return;  // the level is still on its way
    references->Get(m_levelScreen)->Push(nullptr, nullptr);
}

}  // namespace game::screens

ENGINE_REGISTER_COMPONENT(game::screens::StartScreenStandIn, "StartScreenStandIn")
