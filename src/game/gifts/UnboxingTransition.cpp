/*
 * Plays the unboxing as one coroutine, from loading the page to landing it on its album button.
 * Callbacks for the load, the timelines, the tap and the album set shared flags, and the routine
 * waits on those flags between its steps. The tap wait also needs Update, which ends it at its
 * deadline. Missing timelines, page data or album button do not stop the sequence: each has a way
 * on. The page data loaded at the start goes back to the book at the end.
 */
#include "game/gifts/UnboxingTransition.h"

#include <climits>

#include "engine/base/Log.h"
#include "engine/time/Time.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/ui/RawImage.h"
#include "game/album/Book.h"
#include "game/album/LevelButton.h"
#include "game/coloring/engine/PageData.h"
#include "game/contracts/AlbumRequest.h"
#include "game/contracts/IScreenManager.h"
#include "game/contracts/ScreenReference.h"
#include "game/gifts/TapListener.h"

namespace game::album {

void UnboxingTransition::Reflect(engine::TypeBuilder<UnboxingTransition>& t) {
    t.Field("m_albumScreen", &UnboxingTransition::m_albumScreen)
        .Field("m_director", &UnboxingTransition::m_director)
        .Field("m_introTimeline", &UnboxingTransition::m_introTimeline)
        .Field("m_idleTimeline", &UnboxingTransition::m_idleTimeline)
        .Field("m_outroTimeline", &UnboxingTransition::m_outroTimeline)
        .Field("m_tapListener", &UnboxingTransition::m_tapListener)
        .Field("m_ikTransform", &UnboxingTransition::m_ikTransform)
        .Field("m_paperColor", &UnboxingTransition::m_paperColor)
        .Field("m_paperLines", &UnboxingTransition::m_paperLines)
        .Field("m_fallbackButton", &UnboxingTransition::m_fallbackButton)
        .Field("m_albumWaitSeconds", &UnboxingTransition::m_albumWaitSeconds);
}

void UnboxingTransition::Inject(engine::Container& container) {
    book = container.Resolve<Book>();
    screenReferences = container.Resolve<IScreenReferences>();
    screenManager = container.Resolve<IScreenManager>();
}

void UnboxingTransition::Animate(PageID page, engine::Transform* animationOrigin) {
    // Read now as a plain position, because the routine uses it only after the load, when the
    // transform may have moved.
    const engine::Vector3 origin = animationOrigin ? animationOrigin->Position() : GetTransform()->Position();
    StartRoutine(Run(page, origin));
}

void UnboxingTransition::SetIK(engine::Transform* position) {
    if (engine::Transform* ik = m_ikTransform.Get(); ik && position) ik->SetPosition(position->Position());
}

std::shared_ptr<engine::TimelineAsset> UnboxingTransition::Timeline(const engine::AssetKey& key) const {
    // No key gives no timeline, which PlayTimeline reports as finished at once, so that step is
    // skipped.
    if (key.key.empty()) return nullptr;
    return engine::TimelineAsset::LoadKey(key.key);
}

// Returns a flag that turns true when the timeline stops, ready for WaitUntil. With no director or
// no timeline it is true from the start.
std::shared_ptr<bool> UnboxingTransition::PlayTimeline(const std::shared_ptr<engine::TimelineAsset>& timeline) {
    auto stopped = std::make_shared<bool>(false);
    engine::PlayableDirector* director = m_director.Get();
    if (!director || !timeline) {
        *stopped = true;
        return stopped;
    }
    // Playing stops the timeline that played before: subscribe after that.
    director->Play(timeline);
    // The handler has to know its own token to unsubscribe, yet the token exists only once
    // Subscribe returns. The shared holder is filled then and read when the handler runs.
    auto token = std::make_shared<engine::EventToken>();
    *token = director->Stopped.Subscribe([stopped, token, director] {
        *stopped = true;
        // Each play subscribes anew, so a handler left behind would run again at every later stop.
        director->Stopped.Unsubscribe(*token);
    });
    return stopped;
}

// Returns a flag that turns true at the first tap or after maxDuration seconds, whichever comes
// first. Both ends share one finish function.
std::shared_ptr<bool> UnboxingTransition::WaitForTap(double maxDuration) {
    auto done = std::make_shared<bool>(false);
    auto token = std::make_shared<engine::EventToken>();
    engine::Ref<TapListener> listener(m_tapListener.Get());
    // Whichever ends the wait removes the tap handler; ending twice does nothing.
    auto finish = [done, token, listener] {
        if (*done) return;
        *done = true;
        if (TapListener* l = listener.Get()) l->ScreenTapped.Unsubscribe(*token);
    };
    // Without a listener only the deadline ends the wait.
    if (TapListener* l = listener.Get()) *token = l->ScreenTapped.Subscribe(finish);
    const double until = engine::Time::TimeAsDouble() + maxDuration;
    // A tap does not remove this entry. It stays until its deadline, when finish sees the flag
    // already set and returns.
    tapDeadlines.push_back({until, finish});
    return done;
}

void UnboxingTransition::Update() {
    const double now = engine::Time::TimeAsDouble();
    for (size_t i = 0; i < tapDeadlines.size();) {
        if (now >= tapDeadlines[i].first) {
            // Taken out of the list before it is called, so the call never runs on an entry still
            // stored there. The index stays put after the erase, since the next entry has moved
            // into its place.
            auto finish = std::move(tapDeadlines[i].second);
            tapDeadlines.erase(tapDeadlines.begin() + long(i));
            finish();
        } else {
            ++i;
        }
    }
}

// Both parameters are values because the routine outlives the call that started it; references
// could dangle after the first wait.
engine::Routine UnboxingTransition::Run(PageID page, engine::Vector3 origin) {
    // A counter rather than a flag: Animate does not hold back a second run while one is under
    // way.
    ++running;
    // 1. The page's data.
    auto loaded = std::make_shared<bool>(false);
    // The outer pointer is the box that the callback fills, the inner one the page data, which is
    // null when the load failed.
    auto data = std::make_shared<std::shared_ptr<const coloring::PageData>>();
    book->LoadPageData(page, [loaded, data](std::shared_ptr<const coloring::PageData> pageData) {
        *data = std::move(pageData);
        *loaded = true;
    });
    // The callback sets the flag for a null result too, so a failed load goes on with blank paper.
    co_await engine::WaitUntil(loaded);
    // 2. The page on the paper, the paper at the box.
    if (*data) {
        if (auto* color = m_paperColor.Get()) color->SetTexture((*data)->MainTexture());
        if (auto* lines = m_paperLines.Get()) lines->SetTexture((*data)->LineTexture());
    } else {
        engine::Log::Warning("UnboxingTransition", "page {} did not load: the paper stays blank", page.Index);
    }
    if (engine::Transform* ik = m_ikTransform.Get()) ik->SetPosition(origin);
    // 3. Out of the box.
    auto intro = PlayTimeline(Timeline(m_introTimeline));
    co_await engine::WaitUntil(intro);
    // 4. A look at the page while the album opens behind it.
    auto idle = Timeline(m_idleTimeline);
    // The returned flag is not used: the tap wait below takes the timeline's duration, and step 5
    // stops the director.
    PlayTimeline(idle);
    auto albumReady = std::make_shared<bool>(false);
    auto albumButton = std::make_shared<engine::Ref<LevelButton>>();
    auto request = std::make_shared<AlbumRequest>();
    request->ShakePagesAfter = INT_MAX;
    request->FocusOnPage = page.Index;
    // The button is kept as a Ref and fetched again in steps 5 and 7, so no raw pointer is carried
    // across the outro's wait.
    request->CustomAnimation = CustomPageAnimation{page.Index, [albumReady, albumButton](LevelButton& button) {
        *albumButton = engine::Ref<LevelButton>(&button);
        *albumReady = true;
    }};
    try {
        // A failure here is only logged. albumReady then stays false, the wait below ends by time,
        // and the paper goes to the fallback button.
        screenReferences->Get(m_albumScreen)->Push(request, nullptr);
    } catch (const std::exception& e) {
        engine::Log::Error("UnboxingTransition", "the album cannot open: {}", e.what());
    }
    // The idle timeline's length is the longest wait for a tap; without one the deadline is now,
    // and the next Update ends the wait.
    auto tapped = WaitForTap(idle ? idle->Duration() : 0.0);
    co_await engine::WaitUntil(tapped);
    // Counted from the end of the tap wait and in unscaled time, so a slowed or stopped game clock
    // cannot hold it up. If that wait ends at 20.0 with 3 seconds allowed, the routine gives up at
    // 23.0.
    const double giveUpAt = engine::Time::UnscaledTimeAsDouble() + m_albumWaitSeconds;
    // Reads a second value beside the flag, so it is built as a named wait.
    engine::WaitUntil albumOrGiveUp([albumReady, giveUpAt] {
        return *albumReady || engine::Time::UnscaledTimeAsDouble() >= giveUpAt;
    });
    co_await std::move(albumOrGiveUp);
    if (!*albumReady) engine::Log::Warning("UnboxingTransition", "the album gave no button for page {}", page.Index);
    // 5. Towards the button.
    if (engine::PlayableDirector* director = m_director.Get()) director->Stop();
    LevelButton* button = albumButton->Get();
    // The target moves before the outro starts, so that timeline plays with its end point in
    // place. With neither a button nor a fallback the target stays where it was.
    if (engine::Transform* ik = m_ikTransform.Get()) {
        if (button) ik->SetPosition(button->GetTransform()->Position());
        else if (engine::Transform* to = m_fallbackButton.Get()) ik->SetPosition(to->Position());
    }
    // 6. Into the button.
    auto outro = PlayTimeline(Timeline(m_outroTimeline));
    co_await engine::WaitUntil(outro);
    // 7. The page's button comes in and keeps shaking; clean paper, the page given back.
    if (LevelButton* landed = albumButton->Get()) {
        landed->Appear(nullptr);
        landed->Shake(true);
    }
    // The paper lets go of the textures before the data they came from is returned.
    if (auto* color = m_paperColor.Get()) color->SetTexture(nullptr);
    if (auto* lines = m_paperLines.Get()) lines->SetTexture(nullptr);
    // One release for the one load: Return(id) would also release what the
    // page's own reference holds, which the album may still be showing.
    if (*data) book->Return(*data);
    --running;
    engine::Log::Info("UnboxingTransition", "Unboxed page {}", page.Index);
}

}  // namespace game::album

ENGINE_REGISTER_COMPONENT(game::album::UnboxingTransition, "UnboxingTransition")
