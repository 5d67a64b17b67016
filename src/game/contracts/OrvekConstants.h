/*
 * Placement strings to pass as the `place` argument of the Orvek advert calls. The prefix tells
 * the two advert kinds apart: ad_rewarded_ goes with the rewarded calls, ad_interstitial_ with the
 * interstitial ones.
 */
#pragma once
// The advert placements; every advert request names one of them.
namespace game {

struct OrvekConstants {
    static constexpr const char* REWARD_REVIVE = "ad_rewarded_revive";
    static constexpr const char* REWARD_SPECIAL_CHOICE = "ad_rewarded_specialChoice";
    static constexpr const char* REWARD_SPECIAL_PAGE = "ad_rewarded_specialPage";
    static constexpr const char* REWARD_PAGE_HINT = "ad_rewarded_pageHint";
    static constexpr const char* INTERSTITIAL_AFTER_LEVEL = "ad_interstitial_afterLevel";
    static constexpr const char* INTERSTITIAL_AFTER_CHOICE = "ad_interstitial_afterChoice";
    // The text cannot be derived from the constant's name: this one has no "after", so spell out
    // each string in full.
    static constexpr const char* INTERSTITIAL_AFTER_GAME_OVER = "ad_interstitial_gameOver";
    static constexpr const char* INTERSTITIAL_BEFORE_COLORING_START = "ad_interstitial_beforeColoringStart";
    static constexpr const char* INTERSTITIAL_AFTER_COLORING_WIN = "ad_interstitial_afterColoringWin";
    static constexpr const char* INTERSTITIAL_AFTER_COLORING_GIVE_UP = "ad_interstitial_afterColoringGiveUp";
    static constexpr const char* INTERSTITIAL_AFTER_SETTINGS_OPEN = "ad_interstitial_settings_open";
};

}  // namespace game
