#pragma once
// The order of one frame. World::Tick runs these phases in this order and
// nothing else; the game's timing edge cases depend on it.
namespace engine {

enum class FramePhase {
    Time,          // 1. advance time: real delta, scaled delta = real delta x time scale
    SceneLoading,  // 2. progress scene loads and unloads; their completion callbacks run here
    Start,         // 3. Start for components that have not started (Awake/OnEnable ran at creation or activation)
    Update,        // 4. Update
    Input,         // 5. pointer down, up, click, drag begin, drag, drag end, key presses: after the
                   //    updates and before the late update (the coloring camera relies on that)
    Routines,      // 6. resume routines whose wait is over
    Tweens,        // 7. tweens
    Timelines,     // 8. playing directors: markers, clips
    Skeletons,     // 9. skeletons: animation state, world transforms, world-updated event
    LateUpdate,    // 10. LateUpdate
    EndOfFrame,    // 11. deferred destruction
    Present,       // 12. draw (desktop), or screenshots when asked (headless)
};

constexpr int FramePhaseCount = static_cast<int>(FramePhase::Present) + 1;

const char* ToString(FramePhase phase);

// A service of the world that takes part in one or more phases of the frame
// (the tween manager, the asset loader's callbacks, the presenter...).
class IFrameSystem {
public:
    virtual ~IFrameSystem() = default;
    virtual void OnFrame(FramePhase phase) = 0;
};

}  // namespace engine
