#pragma once
// The world's list of enabled directors, advanced in FramePhase::Timelines:
// each playing director moves by the frame's scaled delta (or real delta when
// it runs on unscaled time), so time scale 0 freezes it.
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/core/Ref.h"

namespace engine {

class PlayableDirector;
class World;

class TimelineSystem : public IFrameSystem {
public:
    explicit TimelineSystem(World& world);
    void Add(PlayableDirector* director);
    void Remove(PlayableDirector* director);
    size_t Count() const { return directors_.size(); }
    void OnFrame(FramePhase phase) override;

private:
    World& world_;
    std::vector<Ref<PlayableDirector>> directors_;
};

}  // namespace engine
