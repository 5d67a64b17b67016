#pragma once
// How the offline SDK behaves. Read from content/config/sdk.json, then from
// sdk.json in the data folder (its members win), unless a program or test sets
// them with Override. Unknown members are ignored; a bad file is a warning, and
// so is a member of the wrong type or out of range (seconds outside 0..1e6,
// counts outside 0..2147483647 or not whole): it keeps its default.
//
//   { "initSeconds": 1.0,            initialisation progress climbs to 1 over this time
//     "ads": "test",                 "test" adverts or "unavailable"
//     "advertSeconds": 3.0,          how long a test advert stays on screen
//     "skipRewarded": false,         a rewarded test advert is skipped (no reward)
//     "ratePromptFirstAt": 2,        the rate prompt is due at this call (0: never)
//     "ratePromptEvery": 0,          then again every this many calls (0: never again)
//     "gdprApplicable": false,       true, false or null (unknown)
//     "supportUrl": "https://...",
//     "storeUrl": "https://...",
//     "gameConfig": "path.json" }    a remote-configuration override file
#include <filesystem>
#include <optional>
#include <string>

namespace sdk {

enum class AdsMode { Unavailable, Test };

struct SdkOptions {
    double initSeconds = 1.0;
    AdsMode ads = AdsMode::Test;
    double advertSeconds = 3.0;
    bool skipRewarded = false;
    int ratePromptFirstAt = 2;
    int ratePromptEvery = 0;
    std::optional<bool> gdprApplicable = false;
    std::string supportUrl = "https://support.example.com/story-coloring";
    std::string storeUrl = "https://store.example.com/apps/story-coloring";
    // Remote configuration override for this run (the shell's flag); empty: none.
    std::filesystem::path gameConfig;

    // The options in force: the override when set, else the files.
    static SdkOptions Current();
    // Programs (command-line flags) and tests; cleared with every new World.
    static void Override(const SdkOptions& options);
    static void ClearOverride();
    // Reads the shipped file and the data folder's file.
    static SdkOptions FromFiles();
};

}  // namespace sdk
