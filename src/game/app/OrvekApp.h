#pragma once
// The app's settings for the publishing SDK. Only the application key is used;
// it is a build setting (GAME_APP_KEY).
namespace game::app {

class OrvekApp {
public:
    static const char* const AppKey;
    // Placement kinds the SDK dashboard knows; the game names placements itself.
    static constexpr const char* AD_INTERSTITIAL = "ad_interstitial";
    static constexpr const char* AD_REWARDED = "ad_rewarded";

    // Once per process, before the first scene loads: starts the SDK's
    // initialisation without waiting for it.
    static void init();
};

}  // namespace game::app
