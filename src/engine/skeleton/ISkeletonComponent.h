#pragma once
// A component that the SkeletonSystem advances and poses once per frame
// (FramePhase::Skeletons): scene skeletons and the UI skeleton display.
namespace engine::skeleton {

class ISkeletonComponent {
public:
    virtual ~ISkeletonComponent() = default;
    // One frame of `delta` scaled seconds: advance, pose, world transforms, events.
    virtual void Advance(float delta) = 0;
};

}  // namespace engine::skeleton
