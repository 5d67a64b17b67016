#pragma once
// A tween of one value from its current state (read through the getter when the
// tween starts) to an end value, written through the setter.
#include <concepts>
#include <functional>
#include <utility>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tweener.h"

namespace engine {

template <typename T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, Vector2> || std::same_as<T, Vector3> ||
                     std::same_as<T, Color>;

template <TweenValue T>
class ValueTweener final : public Tweener {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    // Adjusts the end value once the start value is known (shortest rotation, say).
    using StartHook = std::function<void(const T& start, T& end)>;

    ValueTweener(Getter getter, Setter setter, T end, float duration, StartHook onStartup = nullptr)
        : Tweener(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end),
          onStartup_(std::move(onStartup)) {}

    T StartValue() const { return start_; }
    T EndValue() const { return end_; }

protected:
    void Startup() override {
        start_ = getter_();
        if (onStartup_) onStartup_(start_, end_);
    }
    void Apply(double local, int64_t loop) override {
        const float e = EasedAt(local, loop);
        // The exact ends, not start + (end - start) * 1, which can miss by a bit.
        if (e == 1.0f) setter_(end_);
        else if (e == 0.0f) setter_(start_);
        else setter_(start_ + (end_ - start_) * e);
    }
    void Rewind() override { setter_(start_); }

private:
    Getter getter_;
    Setter setter_;
    T start_{};
    T end_;
    StartHook onStartup_;
};

}  // namespace engine
