/*
 * Runs the logo as one routine that plays its animations in turn and pauses before the last until
 * a flag is set. The level-started handler only sets that flag, so a start that comes early is
 * still seen when the routine reaches its wait. Injection has to precede Awake, which subscribes
 * only if a level state was found.
 */
#include "game/story/presentation/LogoController.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/TrackEntry.h"

namespace game::story {

void LogoController::Reflect(engine::TypeBuilder<LogoController>& t) { t.Field("m_logo", &LogoController::m_logo); }

void LogoController::Inject(engine::Container& container) { levelState = container.TryResolve<app::ILevelState>(); }

void LogoController::Awake() {
    GetGameObject()->GetWorld()->DontDestroyOnLoad(GetGameObject());
    if (levelState) levelStartedToken = levelState->LevelStarted().Subscribe([this] { OnLevelStarted(); });
}

void LogoController::OnLevelStarted() {
    shouldClose = true;
    // Only the first level start closes the logo.
    if (levelState) levelState->LevelStarted().Unsubscribe(levelStartedToken);
}

void LogoController::Start() { StartRoutine(Run()); }

engine::Routine LogoController::PlayOnce(const char* name) {
    engine::skeleton::AnimationState* state = m_logo ? m_logo->GetAnimationState() : nullptr;
    if (!state) co_return;
    auto completed = std::make_shared<bool>(false);
    // The handler is attached with no suspension after the animation is set, so its completion is
    // not missed. The flag is shared because the track entry can keep the handler longer than this
    // routine lives.
    std::shared_ptr<engine::skeleton::TrackEntry> entry = state->SetAnimation(0, name, false);
    entry->Complete.Subscribe([completed](engine::skeleton::TrackEntry&) { *completed = true; });
    co_await engine::WaitUntil(completed);
}

engine::Routine LogoController::Run() {
    co_await PlayOnce("Open");
    // The idle loop is not awaited; the next wait depends on the flag alone.
    if (engine::skeleton::AnimationState* state = m_logo ? m_logo->GetAnimationState() : nullptr) state->SetAnimation(0, "Idle", true);
    co_await engine::WaitUntil([this] { return shouldClose; });
    co_await PlayOnce("Close");
    GetGameObject()->SetActive(false);
}

}  // namespace game::story

ENGINE_REGISTER_COMPONENT(game::story::LogoController, "LogoController")
