#pragma once
// The handle of a sequence: the tween handle's API plus the building calls.
//   Tween::Sequence().Append(Tween::Scale(t, 1.05f, 0.5f)).Append(Tween::Scale(t, 1.0f, 0.5f)).SetLoops(-1);
#include <functional>
#include <memory>

#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class SequenceHandle final : public BasicTweenHandle<SequenceHandle> {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::shared_ptr<Sequence> sequence) : BasicTweenHandle(std::move(sequence)) {}

    SequenceHandle Append(const TweenHandle& tween) const { return Build([&](Sequence& s) { s.Append(tween.Get()); }); }
    SequenceHandle Join(const TweenHandle& tween) const { return Build([&](Sequence& s) { s.Join(tween.Get()); }); }
    SequenceHandle Insert(float atSeconds, const TweenHandle& tween) const {
        return Build([&](Sequence& s) { s.Insert(atSeconds, tween.Get()); });
    }
    SequenceHandle AppendInterval(float seconds) const {
        return Build([&](Sequence& s) { s.AppendInterval(seconds); });
    }
    SequenceHandle AppendCallback(std::function<void()> callback) const {
        return Build([&](Sequence& s) { s.AppendCallback(std::move(callback)); });
    }
    SequenceHandle InsertCallback(float atSeconds, std::function<void()> callback) const {
        return Build([&](Sequence& s) { s.InsertCallback(atSeconds, std::move(callback)); });
    }

    // A sequence is a tween: it can be kept as one or placed in another sequence.
    operator TweenHandle() const { return TweenHandle(tween_); }  // NOLINT: implicit by design

private:
    template <typename F>
    SequenceHandle Build(F&& f) const {
        if (tween_) f(static_cast<Sequence&>(*tween_));
        return *this;
    }
};

}  // namespace engine
