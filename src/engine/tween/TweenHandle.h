/*
 * Forwards each fluent call to a shared Tweener when the handle holds one and skips it otherwise.
 * Settings go through Do, which hands back the derived handle by value so calls chain; control and
 * state calls test the pointer themselves. Copies of a handle share one tween, so a change made
 * through one shows in all, and a held handle keeps the Tweener object in memory even after it has
 * finished.
 */
#pragma once
// What callers keep of a tween: a light, copyable handle with a fluent API.
//   TweenHandle t = Tween::Scale(transform, 1.2f, 0.3f).SetDelay(0.1f).OnComplete([] { ... });
// Every call is safe on an empty handle and on a finished or killed tween.
#include <functional>
#include <memory>
#include <utility>

#include "engine/tween/Tweener.h"

namespace engine {

// Self must be the class that derives from this template, because Do casts *this to it; that lets
// a chain keep the derived type.
template <typename Self>
class BasicTweenHandle {
public:
    BasicTweenHandle() = default;
    explicit BasicTweenHandle(std::shared_ptr<Tweener> tween) : tween_(std::move(tween)) {}

    Self SetEase(Ease ease) const { return Do([&](Tweener& t) { t.SetEase(ease); }); }
    Self SetEase(EaseCurve curve) const { return Do([&](Tweener& t) { t.SetEase(std::move(curve)); }); }
    Self SetDelay(float seconds) const { return Do([&](Tweener& t) { t.SetDelay(seconds); }); }
    // -1 (any negative count) loops endlessly.
    Self SetLoops(int loops, LoopType type = LoopType::Restart) const {
        return Do([&](Tweener& t) { t.SetLoops(loops, type); });
    }
    Self SetUpdate(bool realTime) const { return Do([&](Tweener& t) { t.SetUpdate(realTime); }); }
    // A null target clears the link, after which the tween no longer stops with an object.
    Self SetTarget(Object* target) const { return Do([&](Tweener& t) { t.SetTarget(target); }); }
    Self OnStart(std::function<void()> f) const { return Do([&](Tweener& t) { t.OnStart(std::move(f)); }); }
    Self OnUpdate(std::function<void()> f) const { return Do([&](Tweener& t) { t.OnUpdate(std::move(f)); }); }
    Self OnStepComplete(std::function<void()> f) const {
        return Do([&](Tweener& t) { t.OnStepComplete(std::move(f)); });
    }
    Self OnComplete(std::function<void()> f) const { return Do([&](Tweener& t) { t.OnComplete(std::move(f)); }); }

    void Kill(bool complete = false) const {
        if (tween_) tween_->Kill(complete);
    }
    void Complete() const {
        if (tween_) tween_->Complete();
    }
    void Pause() const {
        if (tween_) tween_->Pause();
    }
    void Play() const {
        if (tween_) tween_->Play();
    }

    bool IsActive() const { return tween_ && tween_->IsActive(); }
    bool IsPlaying() const { return tween_ && tween_->IsPlaying(); }
    bool IsComplete() const { return tween_ && tween_->IsComplete(); }
    // False for an empty handle (never assigned).
    explicit operator bool() const { return tween_ != nullptr; }
    Tweener* operator->() const { return tween_.get(); }
    const std::shared_ptr<Tweener>& Get() const { return tween_; }
    // Drops this handle's share only; a tween still in play goes on.
    void Reset() { tween_.reset(); }

protected:
    // f runs before Do returns and at most once, which is why the setters can capture their
    // arguments by reference and move from them.
    template <typename F>
    Self Do(F&& f) const {
        if (tween_) f(*tween_);
        return static_cast<const Self&>(*this);
    }

    std::shared_ptr<Tweener> tween_;
};

class TweenHandle final : public BasicTweenHandle<TweenHandle> {
public:
    using BasicTweenHandle::BasicTweenHandle;
};

}  // namespace engine
