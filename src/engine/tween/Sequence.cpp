/*
 * Keeps a list of timed items, tweens or callbacks, and plays them by moving the sequence's local
 * time. The building calls add items and stretch duration_; Startup sorts the items, and RunTo
 * then walks them from the front, taking each reached tween to its own local time. Rewind prepares
 * the next pass by resetting tweens and rearming callbacks. RunTo depends on the sorted order,
 * which is why building is refused once the sequence is locked.
 */
#include "engine/tween/Sequence.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/Exceptions.h"

namespace engine {

Sequence::Sequence() : Tweener(0.0) { ease_ = Ease::Linear; }

void Sequence::CheckEditable(const char* what) const {
    if (Locked())
        throw InvalidOperationException(
            fmt::format("Sequence: cannot {} once the sequence has started or is inside another sequence", what));
}

// The checks come before the first change, so a tween they reject leaves the sequence and itself
// as they were.
void Sequence::Place(double at, const std::shared_ptr<Tweener>& tween) {
    CheckEditable("add a tween");
    if (!tween) throw ArgumentException("Sequence: the tween to add is empty");
    if (tween.get() == this) throw InvalidOperationException("Sequence: a sequence cannot contain itself");
    if (tween->nested_) throw InvalidOperationException("Sequence: the tween is already in a sequence");
    if (tween->Dead()) throw InvalidOperationException("Sequence: the tween is already killed or complete");
    if (tween->startupDone_ || tween->position_ > 0.0)
        throw InvalidOperationException("Sequence: the tween has already started playing");
    // shared_from_this needs the sequence to be owned by a shared_ptr already.
    tween->MarkNested(shared_from_this());
    items_.push_back(Item{at, tween, nullptr, false});
    lastStart_ = at;
    // The end only grows: with an end of 2, a tween of length 1 placed at 0.5 leaves it at 2, and
    // one at 1.5 moves it to 2.5.
    duration_ = std::max(duration_, at + tween->FullLength());
}

void Sequence::Append(const std::shared_ptr<Tweener>& tween) { Place(duration_, tween); }

// Intervals and callbacks do not move lastStart_, so a Join after them still starts with the last
// placed tween. With no tween yet it starts at 0.
void Sequence::Join(const std::shared_ptr<Tweener>& tween) { Place(lastStart_, tween); }

void Sequence::Insert(float atSeconds, const std::shared_ptr<Tweener>& tween) {
    // Written as a negation so that NaN is refused too.
    if (!(atSeconds >= 0.0f)) throw ArgumentOutOfRangeException("atSeconds", fmt::format("{}", atSeconds));
    Place(atSeconds, tween);
}

void Sequence::AppendInterval(float seconds) {
    CheckEditable("append an interval");
    if (!(seconds >= 0.0f)) throw ArgumentOutOfRangeException("seconds", fmt::format("{}", seconds));
    duration_ += seconds;
}

void Sequence::AppendCallback(std::function<void()> callback) {
    CheckEditable("add a callback");
    items_.push_back(Item{duration_, nullptr, std::move(callback), false});
}

void Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    CheckEditable("add a callback");
    if (!(atSeconds >= 0.0f)) throw ArgumentOutOfRangeException("atSeconds", fmt::format("{}", atSeconds));
    items_.push_back(Item{atSeconds, nullptr, std::move(callback), false});
    // A callback past the end extends the sequence, otherwise no pass would reach it.
    duration_ = std::max<double>(duration_, atSeconds);
}

void Sequence::Startup() {
    // Stable, because a plain sort could swap items of equal time.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.at < b.at; });
}

void Sequence::RunTo(double local) {
    // Index loop: a callback may complete this sequence, which runs RunTo again
    // from inside; the fired flags and the nested tweens' own state keep every
    // step to once per pass.
    for (size_t i = 0; i < items_.size(); ++i) {
        if (Halted()) return;  // a callback may have killed it or destroyed its target
        Item& item = items_[i];
        if (item.at > local + TimeEpsilon) break;  // sorted: nothing later is reached
        if (item.callback) {
            if (item.fired) continue;
            // Set before the call, so a RunTo entered from inside the callback skips this item.
            item.fired = true;
            // The copy keeps the callable alive while it runs, whatever happens to the item.
            auto callback = item.callback;
            callback();
            continue;
        }
        Tweener& tween = *item.tween;
        if (tween.Dead()) continue;
        if (tween.TargetLost()) {
            tween.killed_ = true;
            continue;
        }
        // The epsilon above can admit an item slightly early, which would make the difference
        // negative.
        tween.GoTo(std::max(0.0, local - item.at));
    }
}

void Sequence::Apply(double local, int64_t) { RunTo(local); }

void Sequence::FinishPass() { RunTo(duration_); }

void Sequence::BeginPass() { Rewind(); }

void Sequence::Rewind() {
    // Reverse order matters when tweens share a value: after 0 to 1 and then 1 to 5, undoing the
    // second gives 1 and the first gives 0. Forwards it would end at 1.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (it->tween) it->tween->ResetForPass();
        else it->fired = false;
    }
}

}  // namespace engine
