/*
 * Runs one level from start to win for the demo scene. Start subscribes to collected stars, pushes
 * the two screens and starts a routine that waits for the configuration and then loads the level.
 * Once the level is loaded, the stars are switched on, the level start is announced, a trace
 * record is written and the status text is refreshed. The services are resolved in Inject and used
 * without null checks, so it has to run before Start.
 */
#include "game/collectables/StarsDemo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"
#include "engine/script/Trace.h"
#include "engine/ui/Text.h"
#include "game/collectables/StarComponent.h"
#include "game/contracts/Orvek.h"
#include "game/contracts/Request.h"

namespace game::collectables {

void StarsDemo::Reflect(engine::TypeBuilder<StarsDemo>& t) {
    t.Field("m_story", &StarsDemo::m_story)
        .Field("m_index", &StarsDemo::m_index)
        .Field("m_stars", &StarsDemo::m_stars)
        .Field("m_status", &StarsDemo::m_status)
        .Field("m_startScreen", &StarsDemo::m_startScreen)
        .Field("m_levelScreen", &StarsDemo::m_levelScreen)
        .Field("m_levelSelectScreen", &StarsDemo::m_levelSelectScreen)
        .Method("Finish", &StarsDemo::Finish)
        .Method("OpenLevelSelect", &StarsDemo::OpenLevelSelect)
        .Method("Back", &StarsDemo::Back);
}

void StarsDemo::Inject(engine::Container& container) {
    levelLoader = container.Resolve<app::ILevelLoader>();
    listener = container.Resolve<app::ILevelListener>();
    collection = container.Resolve<ICollection>();
    screenManager = container.Resolve<IScreenManager>();
    winCaller = container.Resolve<app::IWinCaller>();
}

void StarsDemo::Start() {
    // The id is ignored because UpdateStatus reads both counts from the collection again.
    obtained = engine::ScopedSubscription<const CollectableID&>(collection->Obtained(), [this](const CollectableID&) { UpdateStatus(); });
    engine::Ref<StarsDemo> self(this);
    // The level overlay is pushed from the completion callback, so it lands on top of the start
    // screen. The callback can outlive this component, so it goes through a Ref and does nothing
    // when the Ref has become empty.
    screenManager->Push(m_startScreen, std::make_shared<Request>(), [self] {
        if (StarsDemo* demo = self.Get()) demo->screenManager->Push(demo->m_levelScreen, std::make_shared<Request>(), nullptr);
    });
    // The routine does not wait for the two pushes above, so nothing in it may rely on the overlay
    // being up.
    StartRoutine(LoadWhenReady());
}

engine::Routine StarsDemo::LoadWhenReady() {
    // The remote configuration says whether stars exist: wait for it, as the loading screen does.
    co_await engine::WaitUntil([] { return ads::Orvek::isInitialized(); });
    engine::Ref<StarsDemo> self(this);
    levelLoader->LoadLevel(app::LevelID(m_story, m_index), [self] {
        if (StarsDemo* demo = self.Get()) demo->LevelReady();
    });
}

void StarsDemo::LevelReady() {
    // Stars register (and hide when collected before) once they know their level.
    if (engine::GameObject* stars = m_stars.Get()) stars->SetActive(true);
    // Announced after the stars are switched on, so whoever reacts to the level start finds them
    // active.
    listener->OnLevelStarted();
    // Counts direct children by their own active flag: with three stars of which one has hidden
    // itself, this gives 2.
    int visible = 0;
    if (engine::GameObject* stars = m_stars.Get())
        for (engine::Transform* child : stars->GetTransform()->Children())
            if (child->GetGameObject()->ActiveSelf()) ++visible;
    app::LevelID level = levelLoader->CurrentLevelID();
    GetGameObject()->GetWorld()->System<engine::Trace>().Record(
        "stars_demo", {{"level", level.ToString()},
                       {"flags", static_cast<int32_t>(collection->GetCollectablesOnLevel(level).StarsCollected)},
                       {"total", collection->GetCollectablesSummary().StarsCollected},
                       {"visible_stars", visible}});
    UpdateStatus();
}

void StarsDemo::UpdateStatus() {
    // The label is optional: without it the demo still runs and just shows no counts.
    engine::Text* status = m_status.Get();
    if (!status) return;
    app::LevelID level = levelLoader->CurrentLevelID();
    int onLevel = StarFlagsUtility::Count(collection->GetCollectablesOnLevel(level).StarsCollected);
    status->SetText("Stars here: " + std::to_string(onLevel) + " of 3   Total: " +
                    std::to_string(collection->GetCollectablesSummary().StarsCollected));
}

void StarsDemo::OpenLevelSelect() { screenManager->Push(m_levelSelectScreen, std::make_shared<Request>(), nullptr); }

void StarsDemo::Back() { screenManager->Pop(nullptr); }

void StarsDemo::Finish() {
    // The flag is not reset, so a second press neither reports the level again nor opens another
    // win screen.
    if (finished) return;
    finished = true;
    app::Result result = app::Result::MakeCompleted();
    listener->OnLevelFinished(result);
    winCaller->ShowWin(result);
}

}  // namespace game::collectables

ENGINE_REGISTER_COMPONENT(game::collectables::StarsDemo, "StarsDemo")
