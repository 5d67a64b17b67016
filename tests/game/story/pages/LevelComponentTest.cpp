// Page-based levels: pages read in order, interstitials between choices, the
// outcome shown 1.5 s before an option's cutscene ends, game over with the
// free and the rewarded revive (the page read again, the choice numbered
// again), and the result carrying the win dance.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/Content.h"
#include "engine/core/Scene.h"
#include "engine/di/Container.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/ScopedDataFolder.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/time/Time.h"
#include "engine/timeline/TimelineAsset.h"
#include "game/contracts/IAdsSupplier.h"
#include "game/contracts/IDimScreen.h"
#include "game/contracts/ILevelListener.h"
#include "game/contracts/IMakeChoices.h"
#include "game/contracts/Orvek.h"
#include "game/contracts/ReviveRequest.h"
#include "game/contracts/ScreenReference.h"
#include "game/story/pages/ChoicePage.h"
#include "game/story/pages/LevelComponent.h"
#include "game/story/pages/TransitionPage.h"
#include "sdk/SdkOptions.h"
#include "support/Recorder.h"

namespace {

using game::app::OutcomeType;
using game::app::Result;
using namespace game::story;
using testing_support::Recorder;

// A timeline with a length and no tracks. The doubled braces are how fmt writes a literal brace,
// so 0.5 gives {"duration": 0.5}.
std::shared_ptr<engine::TimelineAsset> Cutscene(double seconds) {
    return engine::TimelineAsset::LoadFromText(fmt::format(R"({{"duration": {}}})", seconds), "test cutscene");
}

// Turns level events into text lines in the shared log, where tests can compare them with the
// calls of the other fakes in one sequence.
struct FakeListener : game::app::ILevelListener {
    Recorder* log;
    explicit FakeListener(Recorder* r) : log(r) {}
    void Register(game::app::ILevel*) override {}
    void OnLevelStarted() override { log->Add("LevelStarted"); }
    void OnChoiceStarted(int32_t i) override { log->Add(fmt::format("ChoiceStarted {}", i)); }
    void OnChoiceEnded(int32_t i, OutcomeType t) override { log->Add(fmt::format("ChoiceEnded {} {}", i, game::app::ToString(t))); }
    void OnReviveUsed(int32_t i) override { log->Add(fmt::format("ReviveUsed {}", i)); }
    // Left out of the log, so resets never appear in the exact sequences the tests compare.
    void OnChoiceReset(int32_t) override {}
    void OnLevelFinished(Result r) override { log->Add(r.IsCompleted() ? "Finished won" : "Finished lost"); }
};

// Picks whatever the test queued, a frame after being asked.
struct FakeChoices : game::story::IMakeChoices {
    Recorder* log;
    // Option indices, used up from the front, one for each question.
    std::vector<int> picks;
    // Holds a callback from the moment a question is asked until a pick answers it; empty means
    // nothing is being asked.
    std::function<void(int)> pending;
    // Engine time of the latest reveal, or -1 while there has been none. The timing test resets it
    // before each case.
    double revealedAt = -1;
    engine::World* world = nullptr;
    explicit FakeChoices(Recorder* r) : log(r) {}
    // Stores the callback instead of calling it, so the page really has to wait until the test
    // calls PickNext.
    void AskForChoice(const std::vector<ChoiceOption>& options, std::function<void(int)> cb) override {
        log->Add(fmt::format("Ask {}", options.size()));
        pending = std::move(cb);
    }
    // Calls back at once, so showing an outcome adds no time of its own to the measured delays.
    void ShowOutcome(int index, OutcomeType type, std::function<void()> cb) override {
        log->Add(fmt::format("Reveal {} {}", index, game::app::ToString(type)));
        revealedAt = engine::Time::TimeAsDouble();
        if (cb) cb();
    }
    void HideChoices(std::function<void()> cb) override {
        log->Add("Hide");
        if (cb) cb();
    }
    // Does nothing while no question is open or no pick is left, so it can be called every frame.
    // With picks used up, an open question simply stays open.
    void PickNext() {
        if (!pending || picks.empty()) return;
        // The callback is taken out and pending cleared before the call, because answering may
        // lead straight to another question. Clearing afterwards would throw that new callback
        // away.
        auto cb = std::move(pending);
        pending = nullptr;
        int pick = picks.front();
        picks.erase(picks.begin());
        cb(pick);
    }
};

// Rewards are ready, are not skipped and finish immediately, so a rewarded flow depends only on
// what the screens answer. Both interstitial overloads log the same line, which keeps the tests
// independent of which one is called.
struct FakeAds : game::IAdsSupplier {
    Recorder* log;
    explicit FakeAds(Recorder* r) : log(r) {}
    bool WasRewardSkipped() const override { return false; }
    bool IsRewardReady(const std::string&) override { return true; }
    // The lone co_return makes this a coroutine that ends without waiting.
    engine::Routine PlayReward(std::string) override { co_return; }
    void PlayInterstitial(const std::string& place, std::function<void()> cb) override {
        log->Add("Interstitial " + place);
        if (cb) cb();
    }
    engine::Routine PlayInterstitial(std::string place) override {
        log->Add("Interstitial " + place);
        co_return;
    }
    bool IsInterstitialReady(const std::string&) override { return true; }
};

struct FakeDim : game::story::IDimScreen {
    Recorder* log;
    explicit FakeDim(Recorder* r) : log(r) {}
    void Shadow(bool a, std::function<void()> cb) override {
        log->Add(a ? "Shadow on" : "Shadow off");
        if (cb) cb();
    }
    // Hands over to the overload with a duration, so either way of calling logs exactly one line.
    void Curtain(bool a, std::function<void()> cb) override { Curtain(a, 0, std::move(cb)); }
    void Curtain(bool a, float, std::function<void()> cb) override {
        log->Add(a ? "Curtain on" : "Curtain off");
        if (cb) cb();
    }
    // Logs through Shadow and finishes in the same step. The null callback is fine because Shadow
    // tests it before calling.
    engine::Routine ShadowWait(bool a) override {
        Shadow(a, nullptr);
        co_return;
    }
    engine::Routine CurtainWait(bool a) override {
        Curtain(a, nullptr);
        co_return;
    }
};

// Screens that resolve their request when pushed; the revive screen answers `revive`.
struct FakeScreens : game::IScreenManager {
    Recorder* log;
    // The player's answer on the revive screen: true grants the revive, false declines it.
    bool revive = true;
    explicit FakeScreens(Recorder* r) : log(r) {}
    game::IScreen* GetScreen(const std::string&) const override { return nullptr; }
    void RegisterScreen(game::IScreen&) override {}
    void UnregisterScreen(game::IScreen&) override {}
    bool HasScreen(const std::string&) const override { return true; }
    bool HasStacked(const std::string&) const override { return false; }
    // The answer is written into the request before Resolve, so code waiting on the request finds
    // it there when it wakes. A null request takes the else branch and is only logged.
    void Push(const std::string& id, std::shared_ptr<game::Request> request, std::function<void()> cb) override {
        if (auto* revive_ = dynamic_cast<ReviveRequest*>(request.get())) {
            log->Add(fmt::format("Screen {} trial={}", id, revive_->IsTrial));
            revive_->Revived = revive;
        } else {
            log->Add("Screen " + id);
        }
        if (request) request->Resolve();
        if (cb) cb();
    }
    void Pop(std::function<void()>) override {}
    void Pop(const std::string&, std::function<void()>) override {}
    void Replace(const std::string&, std::shared_ptr<game::Request>, std::function<void()>) override {}
    std::string GetTopScreen() const override { return ""; }
};

// Counts as loaded from the start and calls back at once, so no test spends frames on loading
// screens.
struct LoadedReference : game::ScreenReference {
    using ScreenReference::ScreenReference;
    bool IsLoaded() const override { return true; }
    void Load(std::function<void()> cb) override {
        if (cb) cb();
    }
    void Unload() override {}
};

struct FakeReferences : game::IScreenReferences {
    std::shared_ptr<FakeScreens> screens;
    // The key becomes the screen id, which is why the log shows the names given to m_reviveScreen
    // and m_gameOverScreen in MakeLevel. All references share one FakeScreens, so its revive flag
    // applies to each of them.
    std::shared_ptr<game::ScreenReference> Get(const std::string& key) override {
        auto r = std::make_shared<LoadedReference>(screens);
        r->m_screenID = key;
        return r;
    }
};

// Wires a level to fakes that all write into one log. A test describes its pages to MakeLevel,
// runs them with Play and then compares the log, whole or filtered by Only.
class PageLevelTest : public ::testing::Test {
protected:
    // The bindings are made here so that they are in the container before MakeLevel activates a
    // level that needs them.
    PageLevelTest() {
        auto& c = world.GetContainer();
        c.BindInstance<game::app::ILevelListener>(listener);
        c.BindInstance<game::story::IMakeChoices>(choices);
        c.BindInstance<game::IAdsSupplier>(ads);
        c.BindInstance<game::story::IDimScreen>(dim);
        auto refs = std::make_shared<FakeReferences>();
        refs->screens = screens;
        c.BindInstance<game::IScreenReferences>(refs);
        choices->world = &world;
    }

    // Pages from a short description: "T" a transition page, "C:GB" a choice
    // page with a Good and a Bad option (S: Special); cutscenes last 1 s, the
    // option cutscenes `optionSeconds`.
    LevelComponent* MakeLevel(std::vector<std::string> pages, double optionSeconds = 3.0) {
        // The object stays inactive until the director, screen names and pages are set, so
        // activation finds a complete level. The tick after it gives the level one frame before a
        // test uses it.
        engine::GameObject* go = world.CreateGameObject("Level");
        go->SetActive(false);
        auto* director = go->AddComponent<engine::PlayableDirector>();
        auto* level = go->AddComponent<LevelComponent>();
        level->m_director = director;
        level->m_reviveScreen = "revive";
        level->m_gameOverScreen = "gameover";
        level->m_level.m_winDance = "dances/tovik.json";
        std::vector<std::unique_ptr<BasePage>> made;
        for (const std::string& p : pages) {
            if (p == "T") {
                auto t = std::make_unique<TransitionPage>();
                t->Init(nullptr, Cutscene(1));
                made.push_back(std::move(t));
                continue;
            }
            auto c = std::make_unique<ChoicePage>();
            c->Init(nullptr, Cutscene(1), Cutscene(1));
            // Skips the "C:" and reads one letter per option: "C:GB" makes option 0 Good and
            // option 1 Bad. These positions are the indices that tests queue as picks. Any letter
            // other than G, B or S gives a OneTimeSpecial option.
            for (char k : p.substr(2)) {
                ChoiceOption o;
                o.m_type = k == 'G' ? OutcomeType::Good : k == 'B' ? OutcomeType::Bad : k == 'S' ? OutcomeType::Special : OutcomeType::OneTimeSpecial;
                // An option and its cutscene are added together because they are matched by index.
                c->ChoiceOptions().push_back(o);
                c->OptionCutscenes().push_back(Cutscene(optionSeconds));
            }
            made.push_back(std::move(c));
        }
        level->m_level.SetPages(std::move(made));
        go->SetActive(true);
        world.Tick();
        return level;
    }
    // Plays to the end, making the queued picks; returns the result.
    std::optional<Result> Play(LevelComponent* level, std::vector<int> picks) {
        // An empty result means that the level didn't finish within 7200 ticks, for example
        // because the picks ran out with a question still open. Tests therefore check the result
        // before reading it.
        choices->picks = std::move(picks);
        std::optional<Result> result;
        level->PlayLevel([&](Result r) { result = r; });
        for (int i = 0; i < 60 * 120 && !result; ++i) {
            // Answers before the tick, so a question asked during one tick gets its pick at the
            // start of the next round.
            choices->PickNext();
            world.Tick();
        }
        return result;
    }
    // The rfind call from position 0 is a starts-with test: "Choice" keeps "ChoiceStarted 0" and
    // drops "Hide". The lines stay in log order.
    std::vector<std::string> Only(const std::string& prefix) const {
        std::vector<std::string> out;
        for (auto& l : log.lines)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
    // Turns the free revive on the way the game reads it: from the remote configuration.
    void UseRewardlessConfig() {
        // The file has to be in the data folder before init. The temporary stream closes at the
        // end of this statement, so the text is fully written by then.
        std::ofstream(engine::DataFolder::Path() / "game_config.json") << R"({"gameplay_rewardless": 1})";
        sdk::SdkOptions options;
        options.initSeconds = 0.0;
        sdk::SdkOptions::Override(options);
        game::ads::Orvek::init({"test"});
        // Gives the start-up a few frames to finish before the configuration is read.
        world.RunFor(0.1);
        // A failed ASSERT leaves only this helper; the calling test still runs on, with the
        // failure recorded.
        ASSERT_TRUE(game::ads::Orvek::gameConfig().Rewardless());
    }

    // Members are built from top to bottom: the data folder is in place before the world, and the
    // log exists before the fakes that take its address. They are destroyed in reverse, so the
    // folder goes last.
    engine::ScopedDataFolder data;
    engine::World world;
    Recorder log;
    std::shared_ptr<FakeListener> listener = std::make_shared<FakeListener>(&log);
    std::shared_ptr<FakeChoices> choices = std::make_shared<FakeChoices>(&log);
    std::shared_ptr<FakeAds> ads = std::make_shared<FakeAds>(&log);
    std::shared_ptr<FakeDim> dim = std::make_shared<FakeDim>(&log);
    std::shared_ptr<FakeScreens> screens = std::make_shared<FakeScreens>(&log);
};

TEST_F(PageLevelTest, TwoChoicePagesHaveOneInterstitialBetweenThem) {
    LevelComponent* level = MakeLevel({"C:GB", "C:BG"});
    // The good option is at index 0 on the first page and at index 1 on the second, so both picks
    // pass.
    auto result = Play(level, {0, 1});
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->IsCompleted());
    EXPECT_EQ(result->Dance.key, "dances/tovik.json");
    EXPECT_EQ(level->ChoiceCount(), 2);
    // Comparing the whole log also shows what must not happen: no interstitial after the last
    // choice, and no curtain, shadow or screen in a level won without a mistake.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"LevelStarted", "ChoiceStarted 0", "Ask 2", "Reveal 0 Good", "ChoiceEnded 0 Good",
                                                   "Hide", "Interstitial ad_interstitial_afterChoice", "ChoiceStarted 1", "Ask 2",
                                                   "Reveal 1 Good", "ChoiceEnded 1 Good", "Hide", "Finished won"}));
}

// The outcome shows one and a half seconds before the option's cutscene ends,
// or at once when the cutscene is shorter than that.
TEST_F(PageLevelTest, OutcomeShowsOneAndAHalfSecondsBeforeTheOptionEndsOrAtOnce) {
    // A 3 s cutscene reveals at 3 - 1.5 = 1.5 s. For 0.5 s the difference is negative, so the
    // delay is 0.
    struct Case {
        double cutscene, delay;
    } cases[] = {{3.0, 1.5}, {0.5, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cutscene of " << c.cutscene << " s");
        LevelComponent* level = MakeLevel({"C:GB"}, c.cutscene);
        // Stepped by hand instead of through Play because the moments of the pick and the reveal
        // are needed, not the result.
        choices->picks = {0};
        choices->revealedAt = -1;
        level->PlayLevel(nullptr);
        double pickedAt = -1;
        for (int i = 0; i < 600 && choices->revealedAt < 0; ++i) {
            // Noted while the question is open, just before PickNext closes it, so the value that
            // remains is the time of the pick itself.
            if (choices->pending) pickedAt = engine::Time::TimeAsDouble();
            choices->PickNext();
            world.Tick();
        }
        ASSERT_GE(pickedAt, 0) << "the option was never picked";
        ASSERT_GE(choices->revealedAt, 0) << "the outcome never showed";
        // The tolerance allows for both moments falling on whole frames.
        EXPECT_NEAR(choices->revealedAt - pickedAt, c.delay, 0.05);
    }
}

TEST_F(PageLevelTest, FreeReviveReadsTheFailedPageAgainWithTheSameChoiceNumber) {
    UseRewardlessConfig();
    LevelComponent* level = MakeLevel({"T", "C:GB", "C:GB"});
    // The transition page asks nothing, so the first choice page is choice 0. Pick 0 passes it,
    // pick 1 fails choice 1, and after the revive the last 0 passes choice 1 on the second
    // reading.
    auto result = Play(level, {0, 1, 0});
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->IsCompleted());
    EXPECT_EQ(Only("Choice"), (std::vector<std::string>{"ChoiceStarted 0", "ChoiceEnded 0 Good", "ChoiceStarted 1",
                                                        "ChoiceEnded 1 Bad", "ChoiceStarted 1", "ChoiceEnded 1 Good"}));
    EXPECT_EQ(Only("Revive"), std::vector<std::string>{"ReviveUsed 1"});
    // One pair of lines: the curtain closes and opens once around the page being read again.
    EXPECT_EQ(Only("Curtain"), (std::vector<std::string>{"Curtain on", "Curtain off"}));
    EXPECT_TRUE(Only("Screen").empty()) << "the free path shows no screens";
}

TEST_F(PageLevelTest, BadPickAtTheFirstChoiceCannotBeRevived) {
    UseRewardlessConfig();
    LevelComponent* level = MakeLevel({"C:GB", "C:GB"});
    // Only one pick is queued. If a revive were given, the page would ask again, get no answer,
    // and the run would end without a result.
    auto result = Play(level, {1});
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->IsCompleted());
    EXPECT_EQ(result->Dance.key, "dances/tovik.json") << "the result carries the dance either way";
    EXPECT_TRUE(Only("Revive").empty());
    EXPECT_EQ(log.lines.back(), "Finished lost");
    // The single entry is the game over one, because the level ends before a second choice could
    // bring the interstitial between choices.
    EXPECT_EQ(Only("Interstitial"), std::vector<std::string>{"Interstitial ad_interstitial_gameOver"});
}

// Without UseRewardlessConfig the level takes the path through the screens.
TEST_F(PageLevelTest, RewardedReviveShowsTheScreensAndIgnoresAGrantAtTheFirstChoice) {
    LevelComponent* level = MakeLevel({"C:GB", "C:GB"});
    auto result = Play(level, {1});
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->IsCompleted());
    // The revive screen does grant the revive here, since FakeScreens starts with revive set to
    // true. The level must still end as lost, because the failed choice is the first one.
    EXPECT_EQ(Only("Screen"), (std::vector<std::string>{"Screen gameover", "Screen revive trial=false"}));
    EXPECT_EQ(Only("Shadow"), (std::vector<std::string>{"Shadow on", "Shadow off"}));
    EXPECT_TRUE(Only("Revive").empty());
}

TEST_F(PageLevelTest, RewardedReviveAtALaterChoiceGoesOnOrEndsWhenDeclined) {
    LevelComponent* level = MakeLevel({"C:GB", "C:SB"});
    // Good at choice 0, Bad at choice 1, then after the revive option 0 of "C:SB", which is
    // Special and passes the page just as a Good one does.
    auto won = Play(level, {0, 1, 0});
    ASSERT_TRUE(won);
    EXPECT_TRUE(won->IsCompleted());
    EXPECT_EQ(Only("Revive"), std::vector<std::string>{"ReviveUsed 1"});

    log.Clear();
    screens->revive = false;
    // Plays the same level object a second time, so this also needs PlayLevel to start over
    // cleanly after a finished run. The log was cleared so that only this run is checked.
    auto lost = Play(level, {0, 1});
    ASSERT_TRUE(lost);
    EXPECT_FALSE(lost->IsCompleted());
    // Only the last entry is compared, because passing choice 0 has already logged the
    // interstitial between choices.
    EXPECT_EQ(Only("Interstitial").back(), "Interstitial ad_interstitial_gameOver");
}

TEST_F(PageLevelTest, OneTimeSpecialOptionStopsThePage) {
    // Drives a page alone, without a LevelComponent: the cutscenes are null and the routine is
    // stepped by hand.
    ChoicePage page;
    page.Init(nullptr, nullptr, nullptr);
    ChoiceOption option;
    option.m_type = OutcomeType::OneTimeSpecial;
    page.ChoiceOptions().push_back(option);
    // The context gets only a pointer to it, so it has to outlive the read.
    Level data;
    auto context = std::make_shared<LevelContext>(nullptr, choices, ads, listener, &data);
    choices->picks = {0};
    engine::Routine read = page.Read(context);
    EXPECT_THROW(
        {
            for (int i = 0; i < 10 && read.MoveNext(); ++i) choices->PickNext();
        },
        engine::ArgumentOutOfRangeException);
}

TEST_F(PageLevelTest, HideLevelStopsWithoutAResult) {
    LevelComponent* level = MakeLevel({"C:GB"});
    bool called = false;
    level->PlayLevel([&](Result) { called = true; });
    // Half a second falls inside the page's first one-second cutscene, so the level is hidden in
    // the middle of playing.
    world.RunFor(0.5);
    level->HideLevel();
    // A pick stays queued and the world runs on for 600 ticks, so a level still running unseen
    // would have its question answered and could report a result.
    choices->picks = {0};
    for (int i = 0; i < 600; ++i) {
        choices->PickNext();
        world.Tick();
    }
    EXPECT_FALSE(called);
    EXPECT_FALSE(level->IsPlaying());
}

}  // namespace

namespace {

using game::story::Level;
using game::story::PageRecord;

// Loads the real scenes through the engine's loader, so it covers the page records together with
// the cutscene files they name.
TEST(PageLevelDataTest, ShippedTovikLevelsBuildEveryPage) {
    engine::World world;
    for (const char* name : {"tovik_1", "tovik_2", "tovik_3"}) {
        SCOPED_TRACE(name);
        engine::Scene* scene = world.Scenes().CreateScene(name);
        engine::SceneLoader::Load(world, *scene, engine::Content::Root() / "scenes" / "levels" / (std::string(name) + ".json"));
        LevelComponent* level = nullptr;
        // Looks at root objects only; a LevelComponent placed on a child would not be found.
        for (auto* root : scene->GetRootGameObjects())
            if (auto* l = root->GetComponent<LevelComponent>()) level = l;
        ASSERT_NE(level, nullptr);
        const auto& pages = level->GetLevel().Pages();
        ASSERT_GE(pages.size(), 4u);
        int choices = 0, special = 0;
        for (const auto& page : pages) {
            // The loop variable is a reference to the vector's own element, so subtracting data()
            // gives the page's position, which IndexOf must agree with.
            EXPECT_EQ(level->GetLevel().IndexOf(page.get()), &page - pages.data());
            if (auto* c = dynamic_cast<ChoicePage*>(page.get())) {
                ++choices;
                EXPECT_TRUE(c->GoodOption()) << "every choice can be passed";
                EXPECT_TRUE(c->OptionOfType(OutcomeType::Bad)) << "every choice can fail";
                special += c->OptionOfType(OutcomeType::Special).has_value();
                // A shorter cutscene would show its outcome at once, without the full lead before
                // the end.
                for (auto& cut : c->OptionCutscenes()) EXPECT_GE(cut->Duration(), ChoicePage::RevealBeforeEnd);
            }
        }
        EXPECT_GE(choices, 2);
        EXPECT_GE(special, 1) << "a rewarded special option";
    }
}

TEST(PageLevelDataTest, BadPageDataNamesThePage) {
    struct Case {
        const char* what;
        PageRecord record;
        const char* message;
    };
    // Each record below has a single defect, so each message can be traced to one rule.
    PageRecord unknown;
    unknown.m_kind = "Story";
    // Nothing is set here, yet the expected message is about the cutscene and not the kind, so a
    // record is a transition by default.
    PageRecord noCutscene;  // a transition without its cutscene
    PageRecord noOptions;
    noOptions.m_kind = "Choice";
    noOptions.m_intro = "timelines/tovik/tovik_1_p1_intro.json";
    noOptions.m_outro = "timelines/tovik/tovik_1_p1_outro.json";
    // Starts from the record with a valid intro and outro and adds one option with a cutscene,
    // which leaves the option's type as the only thing wrong.
    PageRecord oneTime = noOptions;
    oneTime.m_choiceOptions.resize(1);
    oneTime.m_choiceOptions[0].m_type = OutcomeType::OneTimeSpecial;
    oneTime.m_choiceOptions[0].m_cutScene = "timelines/tovik/tovik_1_p1_o0.json";
    for (const Case& c : {Case{"unknown kind", unknown, "level.json, m_pages[1].m_kind: must be Transition or Choice, got \"Story\""},
                          Case{"no cutscene", noCutscene, "level.json, m_pages[1].m_cutscene: a cutscene is missing"},
                          Case{"no options", noOptions, "level.json, m_pages[1]: a choice page needs options"},
                          Case{"one-time special", oneTime, "level.json, m_pages[1].m_choiceOptions[0]: page-based levels take Good, Bad and Special options only"}}) {
        SCOPED_TRACE(c.what);
        engine::World world;
        Level level;
        PageRecord first;
        first.m_cutscene = "timelines/tovik/tovik_1_p0.json";
        // A valid page comes first, so the messages must say m_pages[1]. An index that was fixed
        // at 0 would be noticed.
        level.m_pageRecords = {first, c.record};
        try {
            level.Build("level.json");
            ADD_FAILURE() << "no error";
        } catch (const engine::ContentException& e) {
            // The full text is compared, so changing the wording of an error in Build means
            // changing it here too.
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

}  // namespace
