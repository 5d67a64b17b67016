#pragma once
// A timeline of tweens and callbacks, itself a tween (delays, loops, callbacks,
// nesting). Tweens placed in a sequence are driven by it alone. The sequence
// is built before it starts; placing anything once it has started is an error.
//
// Placement: Append puts a tween at the current end; Join at the start of the
// tween placed last (by Append, Join or Insert); Insert at a given time.
// AppendInterval lengthens the end; AppendCallback runs a callback at the
// current end, InsertCallback at a given time. A callback runs exactly once per
// pass when the sequence time reaches its time (one at 0 in the first update of
// the pass, one at the end in the update that ends it). Within one update the
// sequence works through its tweens and callbacks in order of their time (ties
// in the order they were placed), so a tween placed after another on the same
// value starts from the value the first one left.
//
// Loops restart: the tweens are put back to their start values, latest first,
// and the pass plays again. A nested tween whose target is destroyed is
// skipped; the sequence plays on.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tweener.h"

namespace engine {

class Sequence final : public Tweener {
public:
    Sequence();

    void Append(const std::shared_ptr<Tweener>& tween);
    void Join(const std::shared_ptr<Tweener>& tween);
    void Insert(float atSeconds, const std::shared_ptr<Tweener>& tween);
    void AppendInterval(float seconds);
    void AppendCallback(std::function<void()> callback);
    void InsertCallback(float atSeconds, std::function<void()> callback);

protected:
    void Startup() override;
    void Apply(double local, int64_t loop) override;
    void FinishPass() override;
    void BeginPass() override;
    void Rewind() override;
    bool SupportsYoyo() const override { return false; }
    const char* Kind() const override { return "Sequence"; }

private:
    struct Item {
        double at = 0.0;
        std::shared_ptr<Tweener> tween;  // or
        std::function<void()> callback;
        bool fired = false;
    };

    void CheckEditable(const char* what) const;
    void Place(double at, const std::shared_ptr<Tweener>& tween);
    void RunTo(double local);

    std::vector<Item> items_;
    double lastStart_ = 0.0;
};

}  // namespace engine
