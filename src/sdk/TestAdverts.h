#pragma once
// Adverts without an advert network: either none are ever available, or a test
// advert shows for a few seconds of real time and then closes, or closes when
// the player taps it (Dismiss). One advert at a time. The on-screen
// placeholder (TestAdvertOverlay) listens to Shown and Closed.
#include <algorithm>
#include <functional>
#include <string>

#include "engine/event/Event.h"
#include "sdk/SdkOptions.h"

namespace sdk {

enum class AdvertKind { Interstitial, Rewarded };

class TestAdverts {
public:
    void Configure(const SdkOptions& options);

    bool IsAvailable(AdvertKind kind) const;
    bool IsShowing() const { return showing_; }
    // False (and no callback) when nothing can be shown now.
    bool ShowInterstitial(const std::string& place, double now, std::function<void()> onClose);
    // Not shown: the callback gets false at once.
    bool ShowRewarded(const std::string& place, double now, std::function<void(bool)> onClose);
    // Closes the advert once its time is up (`now` in real seconds).
    void Tick(double now);
    // The player tapped the advert: it closes now, as if its time were up
    // (a rewarded one still rewards unless rewards are configured as skipped).
    void Dismiss();
    // What is showing, for the placeholder.
    AdvertKind ShowingKind() const { return kind_; }
    const std::string& ShowingPlace() const { return place_; }
    // Real seconds left before it closes by itself.
    double SecondsLeft(double now) const { return showing_ ? std::max(0.0, closesAt_ - now) : 0.0; }
    double AdvertSeconds() const { return seconds_; }

    engine::Event<AdvertKind, std::string> Shown;
    engine::Event<AdvertKind, std::string> Closed;

private:
    // Puts an advert of `kind` on screen until `now` + the advert time.
    void Begin(AdvertKind kind, const std::string& place, double now, const char* what);
    void Close();

    AdsMode mode_ = AdsMode::Test;
    double seconds_ = 3.0;
    bool skipRewarded_ = false;

    bool showing_ = false;
    AdvertKind kind_ = AdvertKind::Interstitial;
    std::string place_;
    double closesAt_ = 0.0;
    std::function<void()> onInterstitialClose_;
    std::function<void(bool)> onRewardedClose_;
};

}  // namespace sdk
