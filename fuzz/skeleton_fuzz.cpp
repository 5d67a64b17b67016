// skeleton.json: SkeletonJson::Read, then every animation it holds posed on a
// skeleton for a few frames (mixing into the next), so that data the reader
// accepts is also data the runtime survives.
#include "FuzzSupport.h"
#include "engine/base/Exceptions.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/AnimationStateData.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    std::shared_ptr<engine::skeleton::SkeletonData> skeletonData;
    try {
        // No texture loader: region paths are still checked, pictures are another target's.
        skeletonData = engine::skeleton::SkeletonJson::Read(fuzz::Text(data, size), "skeletons/fuzz/skeleton.json",
                                                            fuzz::Folder() / "skeleton");
    } catch (const engine::ContentException&) {
        return 0;
    }
    engine::skeleton::Skeleton skeleton(skeletonData);
    for (const auto& skin : skeletonData->skins) skeleton.SetSkin(skin);
    auto mixes = std::make_shared<engine::skeleton::AnimationStateData>(skeletonData);
    mixes->defaultMix = 0.1f;
    engine::skeleton::AnimationState state(mixes);
    size_t played = 0;
    for (const auto& animation : skeletonData->animations) {
        if (++played > 8) break;
        state.SetAnimation(0, animation.Name(), true);
        state.AddAnimation(1, animation.Name(), false, 0.05f);
        for (int frame = 0; frame < 4; ++frame) {
            state.Update(1.0f / 30.0f);
            state.Apply(skeleton);
            skeleton.UpdateWorldTransform();
        }
    }
    return 0;
}
