#include "game/screens/ScreenReferenceFromScene.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tween.h"

namespace game::screens {

namespace {
engine::SceneManager& Scenes() { return engine::World::Current()->Scenes(); }
}  // namespace

bool ScreenReferenceFromScene::IsLoaded() const { return Scenes().GetSceneByBuildIndex(m_sceneIndex) != nullptr; }

void ScreenReferenceFromScene::Load(std::function<void()> callback) {
    auto load = Scenes().LoadSceneAsync(m_sceneIndex, engine::LoadSceneMode::Additive);
    load->OnCompleted([id = m_screenID, index = m_sceneIndex, callback = std::move(callback)](engine::AsyncOperation& op) {
        if (op.Failed()) {
            engine::Log::Error("ScreenReferenceFromScene", "screen \"{}\": loading scene {} failed: {}", id, index,
                               op.Error());
            return;
        }
        engine::Tween::DelayedCall(SettleSeconds, callback, /*realTime=*/true);
    });
}

void ScreenReferenceFromScene::Unload() { Scenes().UnloadSceneAsync(m_sceneIndex); }

}  // namespace game::screens
