#pragma once
// Drives the tweens of one World in the frame's tween phase, each on scaled
// time (frozen at time scale 0) or real time as it chose. Get it with
// world.System<TweenManager>(); game code goes through the Tween facade.
//
// A tween whose callback or setter throws is killed and logged as an error
// ("[TweenManager] ..."); the other tweens go on.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/tween/Tweener.h"

namespace engine {

class Object;
class World;

class TweenManager final : public IFrameSystem {
public:
    explicit TweenManager(World& world);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The manager of World::Current(); fails when no world exists.
    static TweenManager& Current();

    void OnFrame(FramePhase phase) override;

    // Takes a new tween into play (the facade does this for every tween it makes).
    void Add(std::shared_ptr<Tweener> tween);

    // Kills (or completes, then kills) the playing tweens and sequences whose target
    // is `target`; tweens inside sequences are left to their sequence. Returns how many.
    int Kill(const Object* target, bool complete = false);
    int Complete(const Object* target) { return Kill(target, true); }
    int KillAll(bool complete = false);
    bool IsTweening(const Object* target) const;
    // Tweens (sequences count as one) still playing or waiting.
    size_t ActiveCount() const;

private:
    template <typename F>
    int ForEachLive(F&& f) const;
    void Compact();

    World& world_;
    std::vector<std::shared_ptr<Tweener>> tweens_;
    std::vector<std::shared_ptr<Tweener>> added_;  // made during the update: they start next frame
    bool updating_ = false;
};

}  // namespace engine
