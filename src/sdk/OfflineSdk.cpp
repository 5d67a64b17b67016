/*
 * Plays the part of the game's SDK without a network service: timed initialisation, test adverts,
 * consent, analytics and cross-promotion. Instance creates one object per World on first use.
 * Start-up and adverts advance on time readings that Tick supplies every frame, once EnsureTicking
 * has put the ticker into the world. Advert events from adverts_ open and close the overlay, while
 * consent is read from disk at construction and decides whether Track records anything.
 */
#include "sdk/OfflineSdk.h"

#include <algorithm>
#include <fstream>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/TextFile.h"
#include "engine/core/FramePhase.h"
#include "engine/core/World.h"
#include "engine/core/WorldState.h"
#include "engine/prefs/DataFolder.h"
#include "engine/script/Trace.h"
#include "engine/time/Time.h"
#include "sdk/PageOpener.h"
#include "sdk/TestAdvertOverlay.h"

namespace sdk {

namespace {

// One SDK per World: it goes with the world, before the next one starts.
std::unique_ptr<OfflineSdk>* Slot() { return engine::CurrentWorldState<std::unique_ptr<OfflineSdk>>(); }

constexpr const char* ConsentFile = "sdk_consent.json";

const char* KindName(AdvertKind kind) { return kind == AdvertKind::Rewarded ? "rewarded" : "interstitial"; }

// What the scripted player's trace shows of the SDK.
void TraceLine(const char* type, engine::Trace::Json fields) {
    // Outside a World there is no trace to write to, and the line is dropped.
    if (engine::World* world = engine::World::Current()) world->System<engine::Trace>().Record(type, fields);
}

// Drives the SDK once per frame of the world it was first used in.
class SdkTicker : public engine::IFrameSystem {
public:
    // Registering in the constructor means that creating the system is enough to get its frame
    // calls.
    explicit SdkTicker(engine::World& world) { world.RunInPhase(engine::FramePhase::Update, this); }
    void OnFrame(engine::FramePhase) override {
        // Exists is asked first because Instance would create the SDK as a side effect.
        if (OfflineSdk::Exists()) OfflineSdk::Instance().Tick();
    }
};

}  // namespace

OfflineSdk& OfflineSdk::Instance() {
    auto* slot = Slot();
    // The slot pointer is null when no World is current, whereas an empty slot only means that
    // nobody has used the SDK yet.
    if (!slot) throw engine::InvalidOperationException("The offline SDK runs inside a World");
    // The options are read once, at creation; later changes to them do not reach this object.
    if (!*slot) *slot = std::make_unique<OfflineSdk>(SdkOptions::Current());
    return **slot;
}

bool OfflineSdk::Exists() {
    auto* slot = Slot();
    return slot && *slot;
}

OfflineSdk::OfflineSdk(SdkOptions options) : options_(std::move(options)) {
    adverts_.Configure(options_);
    ratePolicy_.Configure(options_.ratePromptFirstAt, options_.ratePromptEvery);
    config_.Load(options_.gameConfig);
    adverts_.Shown.Subscribe([this](AdvertKind kind, std::string place) {
        TraceLine("advert_shown", {{"kind", KindName(kind)}, {"place", place}});
        // The view is kept so that the Closed handler can remove this same overlay.
        if (engine::World* world = engine::World::Current()) advertView_ = TestAdvertOverlay::OpenAdvert(*world, adverts_);
    });
    adverts_.Closed.Subscribe([this](AdvertKind kind, std::string place) {
        if (engine::World* world = engine::World::Current()) TestAdvertOverlay::Close(*world, advertView_);
        TraceLine("advert_closed", {{"kind", KindName(kind)}, {"place", place}});
    });
    try {
        if (auto text = engine::TextFile::ReadIfPresent(engine::DataFolder::Path() / ConsentFile)) {
            // Parsing without exceptions turns broken text into a value that is not an object, so
            // consent stays granted. A missing key also counts as granted; a stored false revokes
            // it.
            auto doc = nlohmann::json::parse(*text, nullptr, false);
            if (doc.is_object() && doc.value("consent", true) == false) consent_ = false;
        }
    } catch (const engine::ContentException& e) {
        engine::Log::Warning("OrvekSdk", "{}; consent stays as it was", e.what());
    }
}

// Start-up and adverts share this clock, so their readings can be compared; initStart_ must come
// from it too.
double OfflineSdk::Now() { return engine::Time::UnscaledTimeAsDouble(); }

void OfflineSdk::EnsureTicking() {
    if (engine::World* world = engine::World::Current()) world->System<SdkTicker>();
}

void OfflineSdk::Init(const std::string& appKey) {
    if (initStarted_) {
        engine::Log::Warning("OrvekSdk", "init called again; ignored");
        return;
    }
    initStarted_ = true;
    appKey_ = appKey;
    initStart_ = Now();
    engine::Log::Info("OrvekSdk", "initialising offline SDK with app key \"{}\"", appKey);
    // Init and both advert calls ask for the ticker, so adverts advance even if Init was never
    // called.
    EnsureTicking();
    // Updating at once lets a wait of zero seconds finish before Init returns.
    UpdateInitialisation();
}

void OfflineSdk::UpdateInitialisation() {
    if (!initStarted_ || initialized_) return;
    const double elapsed = Now() - initStart_;
    // With a wait of 2 seconds, 0.5 elapsed gives a progress of 0.25. A zero or negative wait
    // counts as complete and avoids the division.
    progress_ = options_.initSeconds <= 0.0 ? 1.0f : static_cast<float>(std::clamp(elapsed / options_.initSeconds, 0.0, 1.0));
    if (progress_ >= 1.0f) {
        // Set before Arrive, so a query made from inside that call returns early and does not run
        // the arrival twice.
        initialized_ = true;
        config_.Arrive();
        engine::Log::Info("OrvekSdk", "initialised; remote configuration from {}",
                          config_.Sources().empty() ? std::string("nowhere (defaults)") : config_.Sources());
    }
}

bool OfflineSdk::IsInitialized() {
    // The getters update first, so their answer is current even between two ticks or before the
    // first.
    UpdateInitialisation();
    return initialized_;
}

float OfflineSdk::InitializedProgress() {
    UpdateInitialisation();
    return progress_;
}

RemoteConfig& OfflineSdk::Config() {
    UpdateInitialisation();
    return config_;
}

bool OfflineSdk::ShowInterstitial(const std::string& place, std::function<void()> onClose) {
    EnsureTicking();
    return adverts_.ShowInterstitial(place, Now(), std::move(onClose));
}

void OfflineSdk::ShowRewarded(const std::string& place, std::function<void(bool)> onClose) {
    EnsureTicking();
    adverts_.ShowRewarded(place, Now(), std::move(onClose));
}

void OfflineSdk::Track(const std::string& name, nlohmann::ordered_json args) {
    // Dropped calls leave a log line but are not kept, so they are not sent on later.
    if (!consent_) {
        engine::Log::Info("OrvekSdk", "analytics {} dropped: consent revoked", name);
        return;
    }
    analytics_.Record(name, args);
}

bool OfflineSdk::OpenSupportPage(const std::string& extra) {
    std::string url = options_.supportUrl;
    // The extra text is for the support desk; it is not part of the address.
    if (!extra.empty()) engine::Log::Info("OrvekSdk", "support page requested with \"{}\"", extra);
    return PageOpener::Open(url);
}

bool OfflineSdk::OpenStorePage() { return PageOpener::Open(options_.storeUrl); }

void OfflineSdk::RevokeConsent() {
    // Cleared before the file is written, so tracking stops for this run even when the choice
    // cannot be stored. The constructor reads the file back the next time.
    consent_ = false;
    std::ofstream out(engine::DataFolder::Path() / ConsentFile, std::ios::trunc);
    out << R"({"consent":false})" << '\n';
    // A failed open also ends up here, because writing to an unopened stream leaves it in a failed
    // state.
    if (!out) engine::Log::Warning("OrvekSdk", "cannot store the revoked consent");
    engine::Log::Info("OrvekSdk", "privacy consent revoked");
}

void OfflineSdk::ShowCrossPromo() {
    // Repeated calls return here, so listeners hear of a change only when the state really
    // changes.
    if (crossPromoShown_) return;
    crossPromoShown_ = true;
    engine::Log::Info("OrvekSdk", "cross-promotion shown");
    TraceLine("cross_promo_shown", engine::Trace::Json::object());
    if (engine::World* world = engine::World::Current()) crossPromoView_ = TestAdvertOverlay::OpenCrossPromo(*world);
    // Raised last, when the flag and the view are already up to date for listeners that query
    // them.
    CrossPromoChanged.Raise(true);
}

void OfflineSdk::HideCrossPromo() {
    if (!crossPromoShown_) return;
    crossPromoShown_ = false;
    engine::Log::Info("OrvekSdk", "cross-promotion hidden");
    TraceLine("cross_promo_hidden", engine::Trace::Json::object());
    if (engine::World* world = engine::World::Current()) TestAdvertOverlay::Close(*world, crossPromoView_);
    CrossPromoChanged.Raise(false);
}

void OfflineSdk::Tick() {
    // Start-up goes first, so a configuration arriving in this frame is in place before the
    // adverts advance.
    UpdateInitialisation();
    adverts_.Tick(Now());
}

}  // namespace sdk
