/*
 * Drives the offline SDK through a world whose time moves by RunFor, with its files in a scoped
 * data folder. The tests first put JSON files and options in place, then fetch the instance, call
 * it and look at what comes back: progress, configuration text, callbacks, the analytics file and
 * captured log lines. Several tests feed it folders in place of files or values of a wrong type,
 * and expect the shipped or default values to hold. The rate prompt policy is tested by itself,
 * without a world.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/ScopedDataFolder.h"
#include "engine/base/Log.h"
#include <filesystem>
#include "sdk/OfflineSdk.h"
#include "sdk/PageOpener.h"
#include "sdk/RatePromptPolicy.h"

using namespace sdk;

namespace {

// The world sits behind a pointer so that a test can end it and start another while the data
// folder stays. Members are destroyed in reverse order, so the world goes before the folder it
// uses.
class OfflineSdkTest : public ::testing::Test {
protected:
    engine::ScopedDataFolder data;
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();

    // The override is set before the instance is asked for, so an SDK created by this call already
    // sees these options.
    OfflineSdk& Make(SdkOptions options) {
        SdkOptions::Override(options);
        return OfflineSdk::Instance();
    }
    // The reset comes first because a plain assignment would build the new world while the old one
    // still lives. Files in the data folder remain, which is what makes this act like a restart of
    // the program.
    void Restart() {
        world.reset();
        world = std::make_unique<engine::World>();
    }
};

TEST_F(OfflineSdkTest, InitialisationClimbsToOneThenTheConfigurationArrives) {
    SdkOptions options;
    options.initSeconds = 2.0;
    // The unnamed stream is destroyed at the end of the statement, so the file is complete and
    // closed before the SDK can read it.
    std::ofstream(engine::DataFolder::Path() / "game_config.json") << R"({"gameplay_speed": 2.5, "_note": "x"})";
    OfflineSdk& s = Make(options);
    EXPECT_EQ(s.InitializedProgress(), 0.0f);
    EXPECT_EQ(s.Config().Text(), "{}") << "nothing before initialisation";
    s.Init("key");
    // One second out of initSeconds 2.0 gives 1.0 / 2.0 = 0.5, and the tolerance leaves room for
    // the frame steps. The later 1.05 brings the total to 2.05, just past the end.
    world->RunFor(1.0);
    EXPECT_NEAR(s.InitializedProgress(), 0.5f, 0.02f);
    EXPECT_FALSE(s.IsInitialized());
    EXPECT_EQ(s.Config().Text(), "{}");
    world->RunFor(1.05);
    EXPECT_TRUE(s.IsInitialized());
    EXPECT_EQ(s.InitializedProgress(), 1.0f);
    auto config = nlohmann::json::parse(s.Config().Text());
    EXPECT_EQ(config["gameplay_speed"], 2.5) << "the data folder's file wins";
    EXPECT_EQ(config["gameplay_trial_levels"], 2) << "the shipped file fills the rest";
    EXPECT_FALSE(config.contains("_note"));
    EXPECT_EQ(s.AppKey(), "key");
}

TEST_F(OfflineSdkTest, AnOverrideFileReplacesTheDataFolderOne) {
    std::ofstream(engine::DataFolder::Path() / "game_config.json") << R"({"gameplay_speed": 2.5})";
    // This name is known to the SDK through the gameConfig option alone. The two files give
    // different speeds, 2.5 and 0.5, so the result tells which one was used.
    std::ofstream(data.Path() / "run.json") << R"({"gameplay_speed": 0.5})";
    SdkOptions options;
    options.initSeconds = 0;
    options.gameConfig = data.Path() / "run.json";
    OfflineSdk& s = Make(options);
    s.Init("key");
    EXPECT_TRUE(s.IsInitialized()) << "at once with no init time";
    EXPECT_EQ(nlohmann::json::parse(s.Config().Text())["gameplay_speed"], 0.5);
}

TEST_F(OfflineSdkTest, AFolderWhereAFileIsExpectedIsAWarningNamingIt) {
    for (const char* name : {"sdk.json", "game_config.json", "sdk_consent.json"})
        std::filesystem::create_directory(engine::DataFolder::Path() / name);
    // Capturing has to begin before FromFiles, since the warning about sdk.json is expected from
    // that call. No warning is asserted for the consent folder; it must merely not stop
    // initialisation.
    engine::ScopedLogCapture log;
    SdkOptions options = SdkOptions::FromFiles();  // threw std::ios_failure for sdk.json
    options.initSeconds = 0;
    OfflineSdk& s = Make(options);
    s.Init("key");
    EXPECT_TRUE(s.IsInitialized());
    EXPECT_EQ(nlohmann::json::parse(s.Config().Text())["gameplay_trial_levels"], 2) << "the shipped file still applies";
    for (const char* name : {"sdk.json", "game_config.json"})
        EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, std::string(name) + ": cannot read it (it is a folder)")) << name;
}

TEST_F(OfflineSdkTest, TestAdvertsShowForAWhileThenClose) {
    SdkOptions options;
    options.advertSeconds = 3.0;
    OfflineSdk& s = Make(options);
    int closed = 0;
    ASSERT_TRUE(s.Adverts().IsAvailable(AdvertKind::Interstitial));
    EXPECT_TRUE(s.ShowInterstitial("level_end", [&] { ++closed; }));
    EXPECT_FALSE(s.Adverts().IsAvailable(AdvertKind::Rewarded)) << "one advert at a time";
    // Adding 100 makes a wrongly kept callback stand out: the count would no longer be 1 at the
    // end.
    EXPECT_FALSE(s.ShowInterstitial("other", [&] { closed += 100; }));
    // 2.9 seconds is just short of advertSeconds 3.0, and the next 0.2 takes the total to 3.1.
    world->RunFor(2.9);
    EXPECT_EQ(closed, 0);
    world->RunFor(0.2);
    EXPECT_EQ(closed, 1);

    std::vector<bool> rewards;
    s.ShowRewarded("hint", [&](bool earned) { rewards.push_back(earned); });
    world->RunFor(3.1);
    EXPECT_EQ(rewards, std::vector<bool>{true});
}

TEST_F(OfflineSdkTest, SkippedOrUnavailableRewardedAdvertsGrantNothing) {
    SdkOptions options;
    options.skipRewarded = true;
    std::vector<bool> rewards;
    Make(options).ShowRewarded("hint", [&](bool earned) { rewards.push_back(earned); });
    world->RunFor(3.1);
    EXPECT_EQ(rewards, std::vector<bool>{false});

    // The rewards vector lives outside the world, so the answer from the second SDK is appended to
    // the one from the first.
    Restart();
    options.ads = AdsMode::Unavailable;
    OfflineSdk& none = Make(options);
    EXPECT_FALSE(none.Adverts().IsAvailable(AdvertKind::Interstitial));
    // The two kinds report failure differently. An interstitial returns false and leaves its
    // callback uncalled, while a rewarded advert still answers its callback with false, here
    // before any time has passed.
    EXPECT_FALSE(none.ShowInterstitial("x", [] { ADD_FAILURE() << "no close for an advert never shown"; }));
    none.ShowRewarded("x", [&](bool earned) { rewards.push_back(earned); });
    EXPECT_EQ(rewards, (std::vector<bool>{false, false})) << "failed at once";
}

TEST_F(OfflineSdkTest, AnalyticsAreJsonLinesUntilConsentIsRevoked) {
    OfflineSdk& s = Make({});
    s.Track("trackLevelStarted", nlohmann::ordered_json::array({3}));
    s.Track("trackEvent", nlohmann::ordered_json::array({"page_choice", "3_2", "Good"}));
    s.RevokeConsent();
    s.Track("trackLevelStarted", nlohmann::ordered_json::array({4}));
    // The SDK is still alive here, so each tracked line must already have reached the file without
    // waiting for a shutdown.
    std::ifstream in(AnalyticsLog::FilePath());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line);
        EXPECT_TRUE(j["time"].is_string());
        // Name and compact arguments are joined, giving for example trackLevelStarted[3]. The time
        // differs from run to run, so it is checked for its type only.
        lines.push_back(j["name"].get<std::string>() + j["args"].dump());
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"trackLevelStarted[3]", "trackEvent[\"page_choice\",\"3_2\",\"Good\"]"}));
    Restart();
    EXPECT_FALSE(Make({}).HasConsent()) << "a revoked consent stays revoked";
}

// Each ShouldShow call counts as one occasion. With 2 and 0 just the second call says yes; with 1
// and 2 calls 1, 3 and 5 do; a firstAt of 0 turns the prompt off even when every is 1.
TEST(RatePromptPolicy, FirstAtThenEvery) {
    struct Case {
        int firstAt, every;
        std::vector<bool> answers;
    } cases[] = {
        {2, 0, {false, true, false, false, false}},
        {1, 2, {true, false, true, false, true}},
        {0, 1, {false, false, false, false, false}},
    };
    for (auto& c : cases) {
        RatePromptPolicy policy;
        policy.Configure(c.firstAt, c.every);
        std::vector<bool> got;
        for (size_t i = 0; i < c.answers.size(); ++i) got.push_back(policy.ShouldShow());
        EXPECT_EQ(got, c.answers) << c.firstAt << "/" << c.every;
    }
}

TEST_F(OfflineSdkTest, PagesOpenOnlyForPlainWebAddresses) {
    std::vector<std::string> opened;
    // The handler records each address that gets through, so a refused page shows as a missing
    // entry.
    PageOpener::SetHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    SdkOptions options;
    options.supportUrl = "https://support.example.com/x";
    // It begins like a valid address, but the space and the shell text after it must get it
    // refused before the handler is called.
    options.storeUrl = "https://store.example.com/y; rm -rf ~";
    OfflineSdk& s = Make(options);
    EXPECT_TRUE(s.OpenSupportPage(""));
    EXPECT_FALSE(s.OpenStorePage());
    EXPECT_EQ(opened, std::vector<std::string>{"https://support.example.com/x"});
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://a b", "https://a\nb", "-x https://a"})
        EXPECT_FALSE(PageOpener::IsSafeUrl(bad)) << bad;
    EXPECT_TRUE(PageOpener::IsSafeUrl("http://example.com/a?b=c&d=e"));
}

TEST_F(OfflineSdkTest, OptionsComeFromTheShippedFileAndTheDataFolder) {
    // One bad value must not discard the whole file: ads is still applied although advertSeconds
    // is a string. The null leaves the optional empty, and initSeconds, absent here, comes from
    // the shipped file.
    std::ofstream(engine::DataFolder::Path() / "sdk.json") << R"({"ads": "unavailable", "advertSeconds": "long", "gdprApplicable": null})";
    SdkOptions options = SdkOptions::FromFiles();
    EXPECT_EQ(options.ads, AdsMode::Unavailable);
    EXPECT_EQ(options.advertSeconds, 3.0) << "a wrong type keeps the shipped value";
    EXPECT_FALSE(options.gdprApplicable.has_value());
    EXPECT_EQ(options.initSeconds, 1.0);
}

// 1e300 for an int member reads as the default with a warning, not as an
// undefined float-to-int conversion; a folder in place of the file is a warning too.
TEST_F(OfflineSdkTest, OutOfRangeNumbersKeepTheDefaultWithAWarning) {
    std::filesystem::copy_file(std::filesystem::path(GAME_FIXTURES_DIR) / "damaged" / "sdk-rate-1e300.json",
                               engine::DataFolder::Path() / "sdk.json", std::filesystem::copy_options::overwrite_existing);
    engine::ScopedLogCapture log;
    // Comparing with a default-constructed SdkOptions keeps the test valid if the default number
    // changes.
    EXPECT_EQ(SdkOptions::FromFiles().ratePromptFirstAt, SdkOptions{}.ratePromptFirstAt);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "\"ratePromptFirstAt\" is 1e+300"));

    // The file has to go first, because a directory cannot be created where a file of that name
    // exists.
    std::filesystem::remove(engine::DataFolder::Path() / "sdk.json");
    std::filesystem::create_directory(engine::DataFolder::Path() / "sdk.json");
    EXPECT_EQ(SdkOptions::FromFiles().ratePromptFirstAt, SdkOptions{}.ratePromptFirstAt);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "sdk.json: cannot read it (it is a folder); ignored"));
    std::filesystem::remove(engine::DataFolder::Path() / "sdk.json");
}

}  // namespace
