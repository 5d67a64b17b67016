#pragma once
// The publishing SDK as the game runs it offline: initialisation progress,
// the remote configuration from local files, test adverts, analytics lines in
// the data folder, the rate-prompt policy, support and store pages, and the
// privacy-consent flag. One instance per run (per World); the game reaches it
// only through its facade.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "sdk/AnalyticsLog.h"
#include "sdk/RatePromptPolicy.h"
#include "sdk/RemoteConfig.h"
#include "sdk/SdkOptions.h"
#include "sdk/TestAdverts.h"

namespace sdk {

class OfflineSdk {
public:
    // The instance of this run, made on first use with SdkOptions::Current().
    static OfflineSdk& Instance();
    // Whether Instance() has been made in this run.
    static bool Exists();

    explicit OfflineSdk(SdkOptions options);

    // --- initialisation ---------------------------------------------------
    // Starts initialisation (once; later calls are ignored). Progress climbs to
    // 1 over initSeconds of real time; then the remote configuration arrives.
    void Init(const std::string& appKey);
    bool IsInitialized();
    float InitializedProgress();
    const std::string& AppKey() const { return appKey_; }

    // --- remote configuration ---------------------------------------------
    RemoteConfig& Config();

    // --- adverts ----------------------------------------------------------
    TestAdverts& Adverts() { return adverts_; }
    bool ShowInterstitial(const std::string& place, std::function<void()> onClose);
    void ShowRewarded(const std::string& place, std::function<void(bool)> onClose);

    // --- cross-promotion --------------------------------------------------
    // A small panel promoting the maker's other games (TestAdvertOverlay draws it).
    void ShowCrossPromo();
    void HideCrossPromo();
    bool IsCrossPromoShown() const { return crossPromoShown_; }
    engine::Event<bool> CrossPromoChanged;  // true: shown

    // --- analytics --------------------------------------------------------
    // Dropped (with a log line) once consent has been revoked.
    void Track(const std::string& name, nlohmann::ordered_json args);

    // --- other services ---------------------------------------------------
    bool ShouldShowRatePrompt() { return ratePolicy_.ShouldShow(); }
    bool OpenSupportPage(const std::string& extra);
    bool OpenStorePage();
    std::optional<bool> IsGdprApplicable() const { return options_.gdprApplicable; }
    // Kept in the data folder, so a revoked consent stays revoked.
    void RevokeConsent();
    bool HasConsent() const { return consent_; }

    const SdkOptions& Options() const { return options_; }
    // One frame: progress and closing adverts (the frame system calls it).
    void Tick();

private:
    void UpdateInitialisation();
    void EnsureTicking();
    static double Now();

    SdkOptions options_;
    std::string appKey_;
    bool initStarted_ = false;
    bool initialized_ = false;
    double initStart_ = 0.0;
    float progress_ = 0.0f;
    RemoteConfig config_;
    TestAdverts adverts_;
    AnalyticsLog analytics_;
    RatePromptPolicy ratePolicy_;
    bool consent_ = true;
    bool crossPromoShown_ = false;
    // The placeholders on screen (TestAdvertOverlay), empty when none.
    engine::Ref<engine::GameObject> advertView_;
    engine::Ref<engine::GameObject> crossPromoView_;
};

}  // namespace sdk
