/*
 * Reads a template file as text, has the scene loader build it into the persistent scene, and
 * keeps references to the root objects that appeared. Those references are the only record of the
 * instance: they answer whether it is loaded and tell Unload what to destroy.
 */
#include "game/screens/ScreenReferenceFromResource.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Content.h"
#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"

namespace game::screens {

bool ScreenReferenceFromResource::IsLoaded() const {
    // A reference can outlive its object, so this looks for a live one instead of a non-empty
    // list.
    return std::any_of(instance.begin(), instance.end(), [](const auto& o) { return static_cast<bool>(o); });
}

void ScreenReferenceFromResource::Load(std::function<void()> callback) {
    engine::World& world = *engine::World::Current();
    const auto file = engine::Content::Resolve(m_resourcePath);
    std::ifstream in(file, std::ios::binary);
    if (!in) throw engine::ContentException(m_resourcePath + ": cannot read the screen template");
    std::ostringstream text;
    text << in.rdbuf();
    loadedTemplate = text.str();

    engine::Scene& persistent = *world.Scenes().PersistentScene();
    // New roots are recognised by comparison with this snapshot: with A and B before and A, B and
    // C after, only C is kept.
    const auto before = persistent.GetRootGameObjects();
    engine::SceneLoader::LoadFromText(world, persistent, loadedTemplate, m_resourcePath);
    instance.clear();
    for (engine::GameObject* root : persistent.GetRootGameObjects())
        if (std::find(before.begin(), before.end(), root) == before.end()) instance.emplace_back(root);
    if (callback) callback();
}

void ScreenReferenceFromResource::Unload() {
    loadedTemplate.clear();
    for (auto& object : instance)
        if (engine::GameObject* o = object.Get()) engine::World::Current()->Destroy(o);
    instance.clear();
}

}  // namespace game::screens
