// Timeline files: TimelineAsset::LoadFromText with every marker and clip type
// of the game registered, then played unbound by a director for a few frames,
// jumping back and forth.
#include "FuzzSupport.h"
#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    std::shared_ptr<engine::TimelineAsset> timeline;
    try {
        timeline = engine::TimelineAsset::LoadFromText(fuzz::Text(data, size), "timelines/fuzz.json");
    } catch (const engine::ContentException&) {
        return 0;
    }
    engine::World world;
    engine::Scene* scene = world.Scenes().CreateScene("fuzz");
    engine::GameObject* object = world.CreateGameObject("Director", scene);
    auto* director = object->AddComponent<engine::PlayableDirector>();
    director->Play(timeline);
    const double duration = timeline->Duration();
    for (int frame = 0; frame < 6; ++frame) {
        director->Advance(duration / 4 + 0.01);
        world.Tick();
    }
    director->SetTime(duration / 2);
    director->Evaluate();
    director->Stop();
    return 0;
}
