/*
 * Forwards the game's advert, analytics, consent and page calls to the single OfflineSdk instance.
 * Tracking calls go through Track, which passes the call's name and its arguments as a JSON array.
 * The remote configuration is the one part with logic of its own: gameConfig parses its text
 * member by member and keeps the result until the SDK reports another revision.
 */
#include "game/contracts/Orvek.h"

#include "engine/base/Log.h"
#include "engine/core/WorldState.h"
#include "engine/json/JsonRecord.h"
#include "sdk/OfflineSdk.h"

namespace game::ads {

namespace {

using Args = nlohmann::ordered_json;

// The record is parsed again only when the SDK's configuration changed.
struct ConfigCache {
    // Tells a cache that was never filled from one filled at revision 0.
    bool valid = false;
    uint64_t revision = 0;
    progress::OrvekGameConfig config;
};

sdk::OfflineSdk& Sdk() { return sdk::OfflineSdk::Instance(); }

// Members the configuration lacks keep the record's defaults. A member of the
// wrong type, or a number it cannot hold, keeps its default alone, with a
// warning, so that one bad value does not throw away every other remote rule.
// true and false read as 1 and 0.
progress::OrvekGameConfig ReadGameConfig(const std::string& text) {
    using engine::json_detail::In;
    // The last argument turns parse exceptions off: malformed text comes back as a discarded
    // value, which the next check catches.
    In document = In::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        engine::Log::Warning("Orvek", "remote configuration is not a JSON object; using the defaults");
        return {};
    }
    // Each member is first read alone into a throwaway record, and a failing one is erased. With
    // integer members x and y, {"x": true, "y": "abc"} becomes {"x": 1}, and y keeps its default.
    for (auto it = document.begin(); it != document.end();) {
        // Servers send the integer switches as booleans too.
        if (it.value().is_boolean()) it.value() = it.value().get<bool>() ? 1 : 0;
        // A fresh probe per member keeps a half-finished read out of the returned configuration.
        progress::OrvekGameConfig probe;
        try {
            // The double braces build an object with this one member, so a ShapeError can only
            // concern this key.
            engine::json_detail::ReadValue(In{{it.key(), it.value()}}, probe);
            ++it;
        } catch (const engine::json_detail::ShapeError& error) {
            engine::Log::Warning("Orvek", "remote configuration member \"{}\" cannot be read ({}); keeping its default",
                                 it.key(), error.problem);
            // erase returns the iterator after the removed member, which is why only the
            // successful path advances it. The warning above has to come first, as it still uses
            // the key.
            it = document.erase(it);
        }
    }
    progress::OrvekGameConfig config;
    // The members left have each been read alone, so this read stands outside the try block.
    engine::json_detail::ReadValue(document, config);
    return config;
}

// Arguments are positional, so their order in each caller's array matters; a call without
// arguments sends an empty array rather than null.
void Track(const char* name, Args args = Args::array()) { Sdk().Track(name, std::move(args)); }

}  // namespace

void Orvek::init(const OrvekConfig& config) { Sdk().Init(config.appKey); }

bool Orvek::isInitialized() { return Sdk().IsInitialized(); }

float Orvek::initializedProgress() { return Sdk().InitializedProgress(); }

progress::OrvekGameConfig Orvek::gameConfig() {
    sdk::RemoteConfig& remote = Sdk().Config();
    ConfigCache* cache = engine::CurrentWorldState<ConfigCache>();  // kept by the current world
    // Without a world state there is nowhere to keep the result, so each such call parses the text
    // again.
    if (!cache) return ReadGameConfig(remote.Text());
    if (!cache->valid || cache->revision != remote.Revision()) {
        // The revision is stored only after the parse. Should the parse throw, the cache still
        // counts as stale and the next call tries again.
        cache->config = ReadGameConfig(remote.Text());
        cache->revision = remote.Revision();
        cache->valid = true;
    }
    // The caller gets a copy, so changing it leaves the cache as it was.
    return cache->config;
}

void Orvek::trackApplicationLoaded() { Track("trackApplicationLoaded"); }

bool Orvek::isInterstitialAvailable(const std::string& place, bool countdown) {
    // The SDK is asked by advert kind alone, so the answer is the same for each place.
    return Sdk().Adverts().IsAvailable(sdk::AdvertKind::Interstitial);
}

bool Orvek::showInterstitial(const std::string& place, std::function<void()> onCloseCallback) {
    // The SDK's result is passed on because callers use false to carry on without an advert.
    return Sdk().ShowInterstitial(place, std::move(onCloseCallback));
}

bool Orvek::isRewardedAvailable(const std::string& place) { return Sdk().Adverts().IsAvailable(sdk::AdvertKind::Rewarded); }

void Orvek::showRewarded(const std::string& place, std::function<void(bool)> onCloseCallback) {
    Sdk().ShowRewarded(place, std::move(onCloseCallback));
}

void Orvek::showCrossPromo() { Sdk().ShowCrossPromo(); }

void Orvek::hideCrossPromo() { Sdk().HideCrossPromo(); }

void Orvek::trackLevelStarted(int level) { Track("trackLevelStarted", Args::array({level})); }
// Level comes first and score second: level 3 with score 0 is sent as [3, 0].
void Orvek::trackLevelCompleted(int level, int score) { Track("trackLevelCompleted", Args::array({level, score})); }
void Orvek::trackLevelFailed(int level, int score) { Track("trackLevelFailed", Args::array({level, score})); }
void Orvek::trackChunkStarted(const std::string& name, int sequenceNumber) {
    Track("trackChunkStarted", Args::array({name, sequenceNumber}));
}
void Orvek::trackChunkCompleted() { Track("trackChunkCompleted"); }
void Orvek::trackChunkFailed() { Track("trackChunkFailed"); }
void Orvek::trackLevelExtraStarted(const std::string& tag) { Track("trackLevelExtraStarted", Args::array({tag})); }
void Orvek::trackLevelExtraCompleted(const std::string& tag, int score) {
    Track("trackLevelExtraCompleted", Args::array({tag, score}));
}
void Orvek::trackLevelExtraFailed(const std::string& tag, int score) {
    Track("trackLevelExtraFailed", Args::array({tag, score}));
}
void Orvek::trackScreen(const std::string& screen, const std::string& context) {
    Track("trackScreen", Args::array({screen, context}));
}
void Orvek::trackEvent(const std::string& eventName) { Track("trackEvent", Args::array({eventName})); }
void Orvek::trackEvent(const std::string& eventName, const std::string& extra1) {
    Track("trackEvent", Args::array({eventName, extra1}));
}
void Orvek::trackEvent(const std::string& eventName, const std::string& extra1, const std::string& extra2) {
    Track("trackEvent", Args::array({eventName, extra1, extra2}));
}

bool Orvek::showCustomRateAppPopup(int rate) { return Sdk().ShouldShowRatePrompt(); }

void Orvek::OpenSupportPage(const std::string& extra) { Sdk().OpenSupportPage(extra); }

void Orvek::OpenStorePage() { Sdk().OpenStorePage(); }

std::optional<bool> Orvek::isGdprApplicable() { return Sdk().IsGdprApplicable(); }

void Orvek::revokeGdprConsent() { Sdk().RevokeConsent(); }

}  // namespace game::ads
