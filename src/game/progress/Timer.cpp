#include "game/progress/Timer.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/FramePhase.h"
#include "engine/core/World.h"
#include "engine/time/WallClock.h"

namespace game::progress {

namespace {

// The waits of all timers of a world, checked against the wall clock each frame.
class TimerWaits : public engine::IFrameSystem {
public:
    struct Wait {
        engine::DateTime end;
        std::shared_ptr<Timer::CancellationSource> source;
        std::function<void()> fire;
    };

    explicit TimerWaits(engine::World& world) { world.RunInPhase(engine::FramePhase::Update, this); }

    void Add(Wait wait) { waits_.push_back(std::move(wait)); }

    void OnFrame(engine::FramePhase) override {
        if (waits_.empty()) return;
        const engine::DateTime now = engine::WallClock::UtcNow();
        std::vector<Wait> due;
        auto keep = std::stable_partition(waits_.begin(), waits_.end(), [&](const Wait& w) {
            return !w.source->cancelled && w.end > now;
        });
        for (auto it = keep; it != waits_.end(); ++it)
            if (!it->source->cancelled) due.push_back(std::move(*it));
        waits_.erase(keep, waits_.end());
        // A handler may cancel or set another timer; a cancelled wait stays silent.
        for (Wait& w : due)
            if (!w.source->cancelled) w.fire();
    }

private:
    std::vector<Wait> waits_;
};

// The largest wait the platform's delay accepts.
constexpr int64_t MaxWaitTicks = 2147483647LL * engine::TimeSpan::TicksPerMillisecond;

}  // namespace

Timer::~Timer() {
    if (cancel) cancel->cancelled = true;
}

bool Timer::IsCompleted() const { return endTime <= engine::WallClock::UtcNow(); }

void Timer::Run(engine::DateTime end) {
    if (cancel) cancel->cancelled = true;
    endTime = end;
    cancel = std::make_shared<CancellationSource>();
    const engine::TimeSpan remaining = endTime - engine::WallClock::UtcNow();
    if (remaining.ticks < 0 || remaining.ticks > MaxWaitTicks) return;
    engine::World* world = engine::World::Current();
    if (!world) {
        engine::Log::Warning("Timer", "no running world to wait in; the timer will not raise Completed");
        return;
    }
    // The timer outlives its waits: destroying it cancels the source first.
    world->System<TimerWaits>().Add({endTime, cancel, [this] { Completed.Raise(); }});
}

void Timer::Cancel() {
    if (cancel) cancel->cancelled = true;
    endTime = engine::DateTime::MaxValue();
}

}  // namespace game::progress
