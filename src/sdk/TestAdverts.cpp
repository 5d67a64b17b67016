/*
 * Runs one test advert at a time, from the request to its close callback. The show calls store the
 * callback, then Begin sets the closing time and raises Shown. Tick or Dismiss later leads to
 * Close, which raises Closed before it calls back. Times come from the caller, so each now must be
 * read from the same clock.
 */
#include "sdk/TestAdverts.h"

#include "engine/base/Log.h"

namespace sdk {

void TestAdverts::Configure(const SdkOptions& options) {
    mode_ = options.ads;
    seconds_ = options.advertSeconds;
    skipRewarded_ = options.skipRewarded;
}

bool TestAdverts::IsAvailable(AdvertKind) const { return mode_ == AdsMode::Test && !showing_; }

bool TestAdverts::ShowInterstitial(const std::string& place, double now, std::function<void()> onClose) {
    if (!IsAvailable(AdvertKind::Interstitial)) return false;
    // Stored before Begin, because a Shown listener may dismiss the advert at once and Close must
    // then find the callback.
    onInterstitialClose_ = std::move(onClose);
    Begin(AdvertKind::Interstitial, place, now, "interstitial");
    return true;
}

bool TestAdverts::ShowRewarded(const std::string& place, double now, std::function<void(bool)> onClose) {
    if (!IsAvailable(AdvertKind::Rewarded)) {
        engine::Log::Info("OrvekSdk", "no rewarded advert available at \"{}\"", place);
        // A refused request is answered before this call returns; ShowInterstitial refuses without
        // calling back.
        if (onClose) onClose(false);
        return false;
    }
    onRewardedClose_ = std::move(onClose);
    Begin(AdvertKind::Rewarded, place, now, "rewarded advert");
    return true;
}

void TestAdverts::Begin(AdvertKind kind, const std::string& place, double now, const char* what) {
    showing_ = true;
    kind_ = kind;
    place_ = place;
    // Fixed at the start: with now 10 and seconds_ 3, the first Tick at 13 or later closes the
    // advert, even if Configure changes the duration meanwhile.
    closesAt_ = now + seconds_;
    engine::Log::Info("OrvekSdk", "showing a test {} at \"{}\"", what, place);
    Shown.Raise(kind_, place_);
}

void TestAdverts::Tick(double now) {
    if (showing_ && now >= closesAt_) Close();
}

void TestAdverts::Dismiss() {
    if (showing_) Close();
}

void TestAdverts::Close() {
    // Cleared before the callbacks run, so that they may show the next advert.
    showing_ = false;
    auto interstitial = std::move(onInterstitialClose_);
    auto rewarded = std::move(onRewardedClose_);
    onInterstitialClose_ = nullptr;
    onRewardedClose_ = nullptr;
    // Copied because a listener or callback that starts the next advert overwrites place_ and
    // kind_.
    const std::string place = place_;
    const AdvertKind kind = kind_;
    if (kind == AdvertKind::Rewarded) {
        const bool earned = !skipRewarded_;
        engine::Log::Info("OrvekSdk", "test rewarded advert at \"{}\" closed, reward {}", place, earned ? "earned" : "skipped");
        Closed.Raise(kind, place);
        if (rewarded) rewarded(earned);
    } else {
        engine::Log::Info("OrvekSdk", "test interstitial at \"{}\" closed", place);
        Closed.Raise(kind, place);
        if (interstitial) interstitial();
    }
}

}  // namespace sdk
