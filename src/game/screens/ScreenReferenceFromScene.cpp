/*
 * Loads and unloads a screen's scene through the current world's scene manager, by name when one
 * is set and by build index otherwise. Load starts an additive load; its completion handler either
 * logs the failure or schedules the callback after the settle delay.
 */
#include "game/screens/ScreenReferenceFromScene.h"

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tween.h"

namespace game::screens {

namespace {
engine::SceneManager& Scenes() { return engine::World::Current()->Scenes(); }
}  // namespace

int ScreenReferenceFromScene::SceneIndex() const {
    // With a name set, m_sceneIndex is ignored, whatever its value.
    return m_sceneName.empty() ? m_sceneIndex : Scenes().GetBuildList().IndexOf(m_sceneName);
}

bool ScreenReferenceFromScene::IsLoaded() const { return Scenes().GetSceneByBuildIndex(SceneIndex()) != nullptr; }

void ScreenReferenceFromScene::Load(std::function<void()> callback) {
    auto load = m_sceneName.empty() ? Scenes().LoadSceneAsync(m_sceneIndex, engine::LoadSceneMode::Additive)
                                    : Scenes().LoadSceneAsync(m_sceneName, engine::LoadSceneMode::Additive);
    const std::string scene = m_sceneName.empty() ? std::to_string(m_sceneIndex) : "\"" + m_sceneName + "\"";
    // The handler captures copies and not this, so it does not need the reference to exist when
    // the load ends.
    load->OnCompleted([id = m_screenID, scene, callback = std::move(callback)](engine::AsyncOperation& op) {
        if (op.Failed()) {
            engine::Log::Error("ScreenReferenceFromScene", "screen \"{}\": loading scene {} failed: {}", id, scene,
                               op.Error());
            return;
        }
        engine::Tween::DelayedCall(SettleSeconds, callback, /*realTime=*/true);
    });
}

void ScreenReferenceFromScene::Unload() {
    if (m_sceneName.empty()) Scenes().UnloadSceneAsync(m_sceneIndex);
    else Scenes().UnloadSceneAsync(m_sceneName);
}

}  // namespace game::screens
