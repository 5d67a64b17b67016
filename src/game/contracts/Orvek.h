#pragma once
// The game's one way to the publishing SDK. Every call is fire-and-forget
// unless it returns something; callbacks come back on the main thread.
#include <functional>
#include <optional>
#include <string>

#include "game/contracts/OrvekConfig.h"
#include "game/contracts/OrvekGameConfig.h"

namespace game::ads {

class Orvek {
public:
    // --- initialisation and state ---------------------------------------------
    static void init(const OrvekConfig& config);
    static bool isInitialized();
    static float initializedProgress();  // 0 to 1
    // The remote rules now; the defaults until a remote configuration arrived.
    static progress::OrvekGameConfig gameConfig();
    static void trackApplicationLoaded();

    // --- adverts ------------------------------------------------------------------
    static bool isInterstitialAvailable(const std::string& place, bool countdown);
    // True when shown; then onCloseCallback fires once when it closes.
    static bool showInterstitial(const std::string& place, std::function<void()> onCloseCallback);
    static bool isRewardedAvailable(const std::string& place);
    // onCloseCallback(true) when the reward was earned, false when skipped or failed.
    static void showRewarded(const std::string& place, std::function<void(bool)> onCloseCallback);

    // --- cross-promotion (the view VellPromoManager shows and hides) ----------------
    static void showCrossPromo();
    static void hideCrossPromo();

    // --- analytics ----------------------------------------------------------------
    static void trackLevelStarted(int level);
    static void trackLevelCompleted(int level, int score);
    static void trackLevelFailed(int level, int score);
    static void trackChunkStarted(const std::string& name, int sequenceNumber);
    static void trackChunkCompleted();
    static void trackChunkFailed();
    static void trackLevelExtraStarted(const std::string& tag);
    static void trackLevelExtraCompleted(const std::string& tag, int score);
    static void trackLevelExtraFailed(const std::string& tag, int score);
    static void trackScreen(const std::string& screen, const std::string& context);
    static void trackEvent(const std::string& eventName);
    static void trackEvent(const std::string& eventName, const std::string& extra1);
    static void trackEvent(const std::string& eventName, const std::string& extra1, const std::string& extra2);

    // --- other services -----------------------------------------------------------
    // True when the game should show its own rate-us screen now.
    static bool showCustomRateAppPopup(int rate);
    static void OpenSupportPage(const std::string& extra);
    // The app's page in the store (the rate-us screen).
    static void OpenStorePage();
    static std::optional<bool> isGdprApplicable();
    static void revokeGdprConsent();
};

}  // namespace game::ads
