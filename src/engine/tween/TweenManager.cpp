/*
 * Steps the tweens of one World once per Tweens phase, then drops those that are dead or have
 * moved into a sequence. While OnFrame walks tweens_, updating_ diverts new tweens to added_, and
 * Compact merges them afterwards. The bulk calls share ForEachLive, which visits a snapshot of
 * both lists.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"

namespace engine {

TweenManager::TweenManager(World& world) : world_(world) { world_.RunInPhase(FramePhase::Tweens, this); }

TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Current() {
    World* world = World::Current();
    if (!world) throw InvalidOperationException("Tweens need a World, and none exists");
    return world->System<TweenManager>();
}

void TweenManager::Add(std::shared_ptr<Tweener> tween) {
    if (!tween) return;
    (updating_ ? added_ : tweens_).push_back(std::move(tween));
}

void TweenManager::OnFrame(FramePhase phase) {
    if (phase != FramePhase::Tweens) return;
    const TimeState& time = world_.GetTimeState();
    updating_ = true;
    // Tweens made meanwhile go to added_, so indices stay valid.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        std::shared_ptr<Tweener> tween = tweens_[i];
        // Nested tweens are moved by their sequence, so stepping them here would advance them
        // twice. A paused tween gets no delta and resumes from the same position.
        if (tween->nested_ || tween->Dead() || tween->paused_) continue;
        if (tween->TargetLost()) {
            tween->killed_ = true;  // silently: the object it animated is gone
            continue;
        }
        // Catching per tween also guarantees that the loop reaches the reset of updating_ and
        // Compact.
        try {
            tween->Advance(tween->realTime_ ? time.unscaledDeltaTime : time.deltaTime);
        } catch (const std::exception& e) {
            tween->killed_ = true;
            Log::Error("TweenManager", "{} threw and was killed: {}", tween->Describe(), e.what());
        } catch (...) {
            tween->killed_ = true;
            Log::Error("TweenManager", "{} threw an unknown exception and was killed", tween->Describe());
        }
    }
    updating_ = false;
    Compact();
}

// added_ is merged unfiltered: a tween killed before its first step is skipped by the next update
// and erased after it.
void TweenManager::Compact() {
    std::erase_if(tweens_, [](const std::shared_ptr<Tweener>& t) { return t->nested_ || t->Dead(); });
    for (auto& t : added_) tweens_.push_back(std::move(t));
    added_.clear();
}

// f returns whether to count the tween. Liveness is tested at each visit, so if KillAll(true)
// meets three tweens and the first one's OnComplete kills the second, the result is 2.
template <typename F>
int TweenManager::ForEachLive(F&& f) const {
    // A snapshot: completing runs callbacks, which may make or kill tweens.
    std::vector<std::shared_ptr<Tweener>> all(tweens_);
    all.insert(all.end(), added_.begin(), added_.end());
    int count = 0;
    for (auto& t : all) {
        if (t->nested_ || t->Dead()) continue;
        if (f(*t)) ++count;
    }
    return count;
}

int TweenManager::Kill(const Object* target, bool complete) {
    // Tweens without a target report null too, so a null argument would otherwise match all of
    // them.
    if (!target) return 0;
    return ForEachLive([&](Tweener& t) {
        if (t.Target() != target) return false;
        t.Kill(complete);
        return true;
    });
}

int TweenManager::KillAll(bool complete) {
    return ForEachLive([&](Tweener& t) {
        t.Kill(complete);
        return true;
    });
}

bool TweenManager::IsTweening(const Object* target) const {
    if (!target) return false;
    return ForEachLive([&](Tweener& t) { return t.Target() == target; }) > 0;
}

// A tween whose target was destroyed is marked killed only when it is next stepped, so it is left
// out here explicitly.
size_t TweenManager::ActiveCount() const {
    return static_cast<size_t>(ForEachLive([](Tweener& t) { return !t.TargetLost(); }));
}

}  // namespace engine
