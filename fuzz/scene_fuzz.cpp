// Scene files: SceneLoader::LoadFromText with every component of the game registered.
#include "FuzzSupport.h"
#include "engine/base/Exceptions.h"
#include "engine/core/World.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    // Each input gets its own world, so nothing a scene creates carries over to the next. Only
    // ContentException counts as an expected refusal; any other exception leaves the function and
    // ends the run.
    engine::World world;
    engine::Scene* scene = world.Scenes().CreateScene("fuzz");
    try {
        engine::SceneLoader::LoadFromText(world, *scene, fuzz::Text(data, size), "fuzz.json");
        world.Tick();
    } catch (const engine::ContentException&) {
    }
    return 0;
}
