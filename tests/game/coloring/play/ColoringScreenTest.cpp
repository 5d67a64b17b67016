// The coloring screen as the game ships it (content/scenes/coloring_screen.json
// over the services of content/scenes/coloring.json, without the launcher that
// opens a page on load), on the 16 x 16 fixture page:
// region A is group 0 ("1"), regions B and C are group 1 ("2").
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/asset/AssetLoader.h"
#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/album/Book.h"
#include "game/coloring/engine/Canvas.h"
#include "game/coloring/engine/CanvasAnimation.h"
#include "game/coloring/engine/CanvasUIDisplay.h"
#include "game/coloring/play/ColoringController.h"
#include "game/coloring/play/ColoringScreenController.h"
#include "game/coloring/play/PaletteButton.h"
#include "game/coloring/play/PaletteUIController.h"
#include "game/coloring/play/PinchController.h"
#include "game/coloring/play/ScalableLabelsUI.h"
#include "game/coloring/play/WinSequence.h"
#include "game/contracts/ColoringRequest.h"
#include "game/contracts/IScreenManager.h"
#include "support/GameTestSupport.h"
#include "support/Recorder.h"
#include "support/TinyPage.h"

using namespace game::coloring;
using game::album::PageID;
using testing_support::MapOf;
using testing_support::MaskColorOf;
using testing_support::PaintedMap;

namespace {

// Page points of the fixture's regions (normalised, bottom-left origin).
constexpr engine::Vector2 AtA{0.25f, 0.5f}, AtB{0.75f, 0.25f}, AtC{0.75f, 0.75f};

// Loads the shipped coloring scenes into a test world and plays the small fixture page through
// them. Taps go straight to ColoringController, and three records show the result: the ordered
// event log, the progress string in Prefs and the painted pixels of the canvas. Most tests begin
// with Open, which shows the screen and sets the page, while one sends a real request and lets the
// album load its page. Scene parts are found by type with FindComponent, which returns the first
// match, or null if there is none.
template <typename T>
T* FindComponent(engine::World& world) {
    for (engine::GameObject* go : world.AllGameObjects())
        if (T* c = go->GetComponent<T>()) return c;
    return nullptr;
}

class ColoringScreenTest : public testing_support::GameTestBase, public ::testing::Test {
protected:
    ColoringController* controller = nullptr;
    ColoringScreenController* screenController = nullptr;
    std::shared_ptr<game::IScreenManager> screens;
    std::shared_ptr<game::album::Book> book;
    std::shared_ptr<const PageData> tiny = testing_support::LoadTinyPage();
    testing_support::Recorder events;

    void SetUp() override {
        auto init = world->System<engine::AssetLoader>().InitializeAsync();  // as the shell does
        Finish(init);
        std::ifstream in(engine::Content::Root() / "scenes" / "coloring.json");
        nlohmann::json scene = nlohmann::json::parse(in);
        nlohmann::json objects = nlohmann::json::array();
        for (const auto& o : scene.at("objects"))
            if (o.at("id") != "Launcher") objects.push_back(o);
        scene["objects"] = objects;
        engine::SceneLoader::LoadFromText(*world, *world->Scenes().CreateScene("coloring"), scene.dump(), "coloring.json");
        std::ifstream screenIn(engine::Content::Root() / "scenes" / "coloring_screen.json");
        const std::string screenText((std::istreambuf_iterator<char>(screenIn)), std::istreambuf_iterator<char>());
        engine::SceneLoader::LoadFromText(*world, *world->Scenes().CreateScene("coloring_screen"), screenText,
                                          "coloring_screen.json");
        controller = FindComponent<ColoringController>(*world);
        screenController = FindComponent<ColoringScreenController>(*world);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use both
        // pointers unchecked.
        ASSERT_TRUE(controller && screenController);
        screens = world->GetContainer().Resolve<game::IScreenManager>();
        book = world->GetContainer().Resolve<game::album::Book>();
        // Progress strings hold one digit per region, in the order A, B, C, so the page's count
        // must be 3 for them to fit.
        book->m_pageMetas.at(0).m_blobCount = 3;  // page 0 is the fixture page here
        controller->LevelStarted.Subscribe([this] { events.Add("LevelStarted"); });
        controller->ColorSelected.Subscribe([this](const BlobGroup& g) { events.Add("ColorSelected " + Num(g)); });
        // The stored progress is noted at the moment of the event, which shows the order of saving
        // and announcing: TintColored still sees the string from before the tap, while WinStarted
        // sees the new one.
        controller->TintColored.Subscribe([this](const BlobGroup& g) { events.Add("TintColored " + Num(g) + " " + Stored()); });
        controller->ColorCompleted.Subscribe([this](const BlobGroup& g) { events.Add("ColorCompleted " + Num(g)); });
        controller->WinStarted.Subscribe([this] { events.Add("WinStarted " + Stored()); });
        controller->WinEnded.Subscribe([this] { events.Add("WinEnded"); });
    }

    std::string Num(const BlobGroup& g) const { return std::to_string(controller->NumberOf(g)); }
    static std::string Stored() {
        // The dash tells a page that was never stored from one stored clean as "000".
        return engine::Prefs::HasKey("PageProgress_0") ? engine::Prefs::GetString("PageProgress_0") : "-";
    }
    // Shows the screen (with a request of no page) and opens the fixture page on it.
    void Open(const std::string& stored = {}) {
        // The progress must be in Prefs before SetPage, which restores the painted regions from
        // it. An empty argument leaves Prefs as they are.
        if (!stored.empty()) engine::Prefs::SetString("PageProgress_0", stored);
        screens->Push("Coloring", std::make_shared<game::Request>(), nullptr);
        world->RunFor(0.5);
        controller->SetPage(PageID(0), tiny);
        // Opening a page raises events of its own; dropping them leaves the log with only what the
        // test does next.
        events.Clear();
    }
    // Tests compare the selected group by address, which works because the controller is given
    // this same page object.
    const BlobGroup& Group(int i) const { return tiny->Palette()[size_t(i)]; }
    std::string Painted() {
        // Completes reveals still in progress, so the map shows whole regions. A test that wants
        // the canvas in the middle of a reveal must read the texture itself.
        controller->FinishAnimations();
        return PaintedMap(*controller->GetCanvas()->ColorTexture());
    }
    std::vector<PaletteButton*> Buttons() { return FindComponent<PaletteUIController>(*world)->Buttons(); }
};

TEST_F(ColoringScreenTest, OpeningAHalfDonePagePaintsTheSavedRegionsAndSelectsTheFirstCleanOnesColor) {
    Open("010");  // B painted
    EXPECT_EQ(Painted(), MapOf("B"));
    // A, the first digit of "010", is the first clean region, so its group is selected although C
    // is clean too.
    EXPECT_EQ(controller->SelectedGroup(), &Group(0));
    EXPECT_TRUE(FindComponent<CanvasUIDisplay>(*world)->GetGameObject()->ActiveInHierarchy());

    Open("100");  // A painted: group 0 is complete, so group 1 is selected
    EXPECT_EQ(Painted(), MapOf("A"));
    EXPECT_EQ(controller->SelectedGroup(), &Group(1));
    const auto buttons = Buttons();
    EXPECT_FALSE(buttons[0]->GetGameObject()->ActiveSelf());
    ASSERT_TRUE(buttons[1]->GetGameObject()->ActiveSelf());
    EXPECT_EQ(buttons[1]->m_counter->GetText(), "2");
    EXPECT_EQ(buttons[1]->TintCount(), 2);
    // The page has two colors, so the buttons after the first two must stay hidden.
    for (size_t i = 2; i < buttons.size(); ++i) {
        EXPECT_FALSE(buttons[i]->GetGameObject()->ActiveSelf()) << i;
    }
}

TEST_F(ColoringScreenTest, TapsOutsideTheSelectedColorsCleanRegionsDoNothing) {
    Open("010");
    // Opening "010" selects group 0, because A is clean. Switching to group 1 makes A a
    // wrong-color tap and B a tap on a region already done.
    controller->SelectColor(Group(1));
    events.Clear();
    controller->TryPaint(AtA);  // a clean region of another color
    controller->TryPaint(AtB);  // painted already
    controller->TryPaint({0.4375f, 0.5f});  // the line between A and the others
    EXPECT_TRUE(events.lines.empty());
    EXPECT_EQ(Stored(), "010");
    EXPECT_EQ(Painted(), MapOf("B"));
}

TEST_F(ColoringScreenTest, TheLastRegionOfAColorSelectsTheNextColorBeforeColorCompleted) {
    Open("100");
    // Group 1 is selected on opening, since A is done. Tapping B logs "100" and then stores "110";
    // tapping C logs "110" and then stores "111". No color is left to select, so there is no
    // ColorSelected before the win.
    controller->TryPaint(AtB);
    controller->TryPaint(AtC);
    EXPECT_EQ(events.lines, (std::vector<std::string>{"TintColored 2 100", "TintColored 2 110", "ColorCompleted 2",
                                                      "WinStarted 111"}));
    Open("010");
    // Here A is still clean when C completes group 1, so group 0, shown as number 1, is selected
    // next. That event has to come before ColorCompleted, and no win follows.
    controller->SelectColor(Group(1));
    events.Clear();
    controller->TryPaint(AtC);
    EXPECT_EQ(events.lines, (std::vector<std::string>{"TintColored 2 010", "ColorSelected 1", "ColorCompleted 2"}));
    EXPECT_EQ(Stored(), "011");
}

TEST_F(ColoringScreenTest, ASecondQuickTapFinishesTheFirstReveal) {
    Open();
    controller->SelectColor(Group(1));
    controller->TryPaint(AtB);
    // One frame starts the reveal of B but leaves it unfinished, so the second tap has something
    // to complete.
    world->Tick();
    controller->TryPaint(AtC);
    // Both regions stored, and B complete on the canvas while C still reveals.
    EXPECT_EQ(Stored(), "011");
    // Read directly rather than through Painted(), which would finish both reveals and hide
    // whether the second tap had finished the first.
    const std::string map = PaintedMap(*controller->GetCanvas()->ColorTexture());
    const std::string onlyB = MapOf("B");
    for (size_t i = 0; i < map.size(); ++i)
        if (onlyB[i] == 'B') {
            ASSERT_EQ(map[i], 'B') << "pixel " << i << " of region B is not painted";
        }
    EXPECT_EQ(Painted(), MapOf("BC"));
}

TEST_F(ColoringScreenTest, TheWinReturnsTheCameraThenAnimatesThenAdvertisesAndPopsTheScreen) {
    // Only A is left, so a single tap wins the page.
    Open("011");
    world->RunFor(2.0);  // the opening flight zooms in
    auto* camera = FindComponent<PinchController>(*world);
    // Without a zoomed-in camera here, the later check for scale 1 would pass even if the camera
    // never flew back.
    ASSERT_GT(camera->CurrentScale(), 1.5f);
    auto* display = FindComponent<CanvasUIDisplay>(*world)->GetGameObject();
    controller->TryPaint(AtA);
    EXPECT_EQ(events.lines, (std::vector<std::string>{"TintColored 1 011", "ColorCompleted 1", "WinStarted 111"}));
    EXPECT_TRUE(camera->IsOnAutopilot()) << "the camera flies back to the whole page";
    EXPECT_TRUE(display->ActiveSelf());
    // The win animation must wait for this flight. The limit keeps a flight that never ends from
    // running the test forever.
    world->RunUntil([&] { return !camera->IsOnAutopilot(); }, 300);
    EXPECT_NEAR(camera->CurrentScale(), 1.0f, 1e-3f);
    auto* win = FindComponent<WinSequence>(*world);
    EXPECT_TRUE(win->IsPlaying()) << "then the win animation plays";
    EXPECT_FALSE(display->ActiveSelf()) << "over the hidden page display";
    // WinEnded must not be logged yet, as the animation is still playing.
    EXPECT_EQ(events.lines.back(), "WinStarted 111");
    // The backdrop has faded out: the album shows behind the flying paper.
    engine::CanvasGroup* backdrop = screenController->m_winBackdrop.Get();
    ASSERT_TRUE(backdrop);
    EXPECT_FLOAT_EQ(backdrop->Alpha(), 0.0f);
    EXPECT_FALSE(backdrop->BlocksRaycasts());
    // WinEnded is expected as soon as the sequence stops, before the advert has been given time to
    // close.
    world->RunUntil([&] { return !win->IsPlaying(); }, 600);
    EXPECT_EQ(events.lines.back(), "WinEnded");
    world->RunFor(3.0);  // the test advert closes
    EXPECT_NE(screens->GetTopScreen(), "Coloring");
    // Shown again for the next page, the backdrop is back.
    screens->Push("Coloring", std::make_shared<game::Request>(), nullptr);
    world->RunFor(0.5);
    EXPECT_FLOAT_EQ(backdrop->Alpha(), 1.0f);
    EXPECT_TRUE(backdrop->BlocksRaycasts());
}

TEST_F(ColoringScreenTest, TheOpeningFlightZoomsInAndTheLabelsFollowTheScale) {
    // Nothing is stored for the page, which is what makes this a new player and brings the
    // tutorial hint.
    Open();
    auto* camera = FindComponent<PinchController>(*world);
    auto* labels = FindComponent<ScalableLabelsUI>(*world);
    EXPECT_TRUE(camera->IsOnAutopilot());
    EXPECT_EQ(controller->CurrentHint().GroupsCount, HintRequest::Tutorial.GroupsCount) << "a new player gets the tutorial";
    world->RunUntil([&] { return !camera->IsOnAutopilot(); }, 300);
    EXPECT_GT(camera->CurrentScale(), 1.5f);
    // One label for each of the three regions; checking the count first keeps the loop below from
    // passing on an empty list.
    ASSERT_EQ(labels->ViewModels().size(), 3u);
    for (LabelViewModel* vm : labels->ViewModels()) EXPECT_FLOAT_EQ(vm->Scale(), camera->CurrentScale());
}

TEST_F(ColoringScreenTest, ARequestOpensItsPageAndLeavingHandsOverTheCanvasAsPainted) {
    // SetUp lowered this count to 3 for the fixture page. The real page has to have its own count
    // back, or its progress would not match its regions.
    book->m_pageMetas.at(0).m_blobCount = 66;  // the shipped first page, loaded through the album
    std::string gaveUp;
    auto request = std::make_shared<game::ColoringRequest>(
        PageID(0), engine::Vector2{}, nullptr, nullptr, [&](const std::shared_ptr<Canvas>& canvas) {
            int painted = 0;
            // Any pixel with alpha above zero counts as paint, so a cleared or fresh canvas would
            // be reported as blank.
            for (auto p : canvas->ColorTexture()->Pixels()) painted += p.a > 0 ? 1 : 0;
            gaveUp = painted > 0 ? "painted canvas" : "blank canvas";
        });
    // Drops earlier calls, so the ones found at the end come from this visit to the page.
    testing_support::ClearAnalytics();
    screens->Push("Coloring", request, nullptr);
    world->RunUntil(
        [&] {
            // Waiting for the workers inside the condition keeps the limit below from depending on
            // how fast the machine decodes the page.
            world->System<engine::AssetLoader>().WaitForWorkers();  // the page decodes on the loader's threads
            return controller->Page() != nullptr;
        },
        100);
    ASSERT_TRUE(screenController->CurrentRequest());
    ASSERT_TRUE(controller->Page());
    const auto& first = controller->Page()->Palette()[0].Blobs()[0];
    controller->TryPaint(first.CenterPosition());
    // The count drops as soon as the region is tapped; no time passes for the reveal to finish.
    EXPECT_EQ(controller->BlobsLeft(controller->Page()->Palette()[0]), int(controller->Page()->Palette()[0].Blobs().size()) - 1);
    // Gives the visit a length that is not a whole number of seconds, so the check on the
    // analytics call below means something.
    world->RunFor(2.5);
    screenController->OnBackClicked();
    // The give-up callback runs within OnBackClicked, while the canvas still exists. The page
    // itself is let go only later, when the screen is hidden.
    EXPECT_EQ(gaveUp, "painted canvas");
    world->RunFor(4.0);
    EXPECT_EQ(controller->Page(), nullptr) << "the page goes back to the album once the screen is hidden";
    const auto calls = testing_support::AnalyticsCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "trackLevelExtraStarted [\"0\"]"), calls.end());
    const bool failedWithWholeSeconds = std::any_of(calls.begin(), calls.end(), [](const std::string& c) {
        // A duration sent as 2.5 would contain a dot and fail here, while a plain 2 passes.
        return c.rfind("trackLevelExtraFailed [\"0\",", 0) == 0 && c.find('.') == std::string::npos;
    });
    EXPECT_TRUE(failedWithWholeSeconds);
}

TEST_F(ColoringScreenTest, ResetLevelStoresACleanPageAndReopensIt) {
    Open("110");
    controller->ResetLevel();
    // A reset writes a clean string, one zero per region, rather than removing the key, which
    // would read as a dash.
    EXPECT_EQ(Stored(), "000");
    EXPECT_EQ(Painted(), MapOf(""));
    EXPECT_EQ(controller->SelectedGroup(), &Group(0));
    // LevelStarted as the last event shows that the page was opened again, not just wiped.
    EXPECT_EQ(events.lines.back(), "LevelStarted");
}

TEST_F(ColoringScreenTest, APaletteButtonEmptiesItsRingThenShrinksAwayWhenItsColorIsDone) {
    Open("100");
    PaletteButton* two = Buttons()[1];
    // Group 1 is already selected, as "100" has its only other color done. One of its two regions
    // remains after this tap, so the ring eases to 1 / 2 = 0.5.
    controller->TryPaint(AtB);
    world->RunFor(0.3);
    EXPECT_NEAR(two->m_progress->FillAmount(), 0.5f, 1e-4f);
    controller->TryPaint(AtC);
    world->RunFor(0.3);
    EXPECT_NEAR(two->m_progress->FillAmount(), 0.0f, 1e-4f);
    // The button goes in two steps: at 0.3 s the ring is empty but the button is still shown, and
    // by 0.6 s it has shrunk and is inactive. It does so even though this tap also won the page.
    EXPECT_TRUE(two->GetGameObject()->ActiveSelf());
    world->RunFor(0.3);
    EXPECT_FALSE(two->GetGameObject()->ActiveSelf());
}

TEST(PaletteButton, TheNumberIsWhiteOnlyBelowTheLuminanceThreshold) {
    struct Case {
        float grey;
        bool white;
    };
    // For a grey the luminance equals the channel value, so the cases lie below, above and exactly
    // on the threshold of 0.2. The comparison is strict: a grey of 0.2 itself gets a black number.
    for (const Case c : {Case{0.15f, true}, Case{0.25f, false}, Case{0.2f, false}}) {
        SCOPED_TRACE(c.grey);
        const engine::Color shown = PaletteButton::NumberColor({c.grey, c.grey, c.grey, 1}, 0.2f);
        EXPECT_EQ(shown == engine::Color::White(), c.white);
        // Checked along with white, so that a result which is neither of the two colors fails as
        // well.
        EXPECT_EQ(shown == engine::Color::Black(), !c.white);
    }
}

}  // namespace
