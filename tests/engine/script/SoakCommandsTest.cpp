// The soak's script commands against a real UI: the monkey's taps reach
// buttons through the event system, its actions are traced, memory samples
// land in the trace, and bad lines or scenes fail with a message.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/script/ScriptRunner.h"
#include "engine/script/Trace.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFixture.h"

namespace engine {
namespace {

using Status = ScriptRunner::Result::Status;

// Sets up a menu with just two buttons, which share one click counter, and a trace that the tests
// query afterwards. The scripts are the only source of input.
class SoakCommandsTest : public testing_ui::UiFixture {
protected:
    SoakCommandsTest() : UiFixture(400, 800) {
        Events();
        world.System<Input>();
        // Capture goes on before any script runs, because the tests read the entries back through
        // EntriesOfType.
        world.System<Trace>().SetCapture(true);
        auto* menu = Element("Menu", {0, 0}, {400, 800});
        for (const char* name : {"Play", "Album"}) {
            // Play sits 200 below the centre and Album 200 above it. With a height of 80 each, the
            // two never overlap and a tap on one cannot hit the other.
            Image* image = ImageAt(name, {0, name[0] == 'P' ? -200.0f : 200.0f}, {200, 80}, menu->GetGameObject());
            auto* button = image->GetGameObject()->AddComponent<Button>();
            buttons.push_back(image->GetGameObject());
            button->OnClick().Subscribe([this] { ++clicks; });
        }
        world.Tick();
    }

    // Uses a new runner for each call but the same world, so trace entries from earlier calls in a
    // test are still there later.
    ScriptRunner::Result Play(const std::string& text) {
        ScriptRunner runner(world, {});
        return runner.Run(runner.Parse(text, "soak.jsonl"), [this] {
            world.Tick();
            return true;
        });
    }

    int clicks = 0;
    std::vector<GameObject*> buttons;
};

TEST_F(SoakCommandsTest, MonkeyTapsReachTheButtonsAndAreTraced) {
    // Setting the other three chances to zero leaves plain taps on targets as the only action,
    // which is why the click count can be exact.
    auto result = Play("{\"monkey\": 40, \"seed\": 5, \"chances\": {\"back\": 0, \"point\": 0, \"drag\": 0}}");
    ASSERT_EQ(result.status, Status::Completed) << result.message;
    EXPECT_EQ(clicks, 40);  // only the buttons are interactable: every tap lands on one
    const auto actions = world.System<Trace>().EntriesOfType("monkey");
    ASSERT_EQ(actions.size(), 40u);
    // The set reduces the 40 recorded targets to distinct paths, so the comparison proves that
    // both buttons were picked and nothing else was.
    std::set<std::string> targets;
    for (const auto& a : actions) targets.insert(a["target"].get<std::string>());
    EXPECT_EQ(targets, (std::set<std::string>{"Canvas/Menu/Play", "Canvas/Menu/Album"}));
}

TEST_F(SoakCommandsTest, MonkeyPlaysEveryKindOfInput) {
    // No chances are given, so the defaults apply and 300 actions must bring up all four kinds.
    // Clicks are only required to be above zero, since not every action is a tap on a button.
    ASSERT_EQ(Play("{\"monkey\": 300, \"seed\": 9}").status, Status::Completed);
    std::set<std::string> kinds;
    for (const auto& a : world.System<Trace>().EntriesOfType("monkey")) kinds.insert(a["action"].get<std::string>());
    EXPECT_EQ(kinds, (std::set<std::string>{"tap", "tap_at", "drag", "back"}));
    EXPECT_GT(clicks, 0);
}

TEST_F(SoakCommandsTest, NothingToTapForLongIsReportedOnceAsStuck) {
    // With both buttons inactive the monkey has no target left.
    for (GameObject* o : buttons) o->SetActive(false);
    // Counted across lines: a soak plays many short ones.
    ASSERT_EQ(Play("{\"monkey\": 60, \"seed\": 2}\n{\"monkey\": 190, \"seed\": 3}").status, Status::Completed);
    const auto stuck = world.System<Trace>().EntriesOfType("monkey_stuck");
    // The two lines make 60 + 190 = 250 actions, enough to reach 100 twice. One entry, written at
    // a count of 100, shows that the report is not repeated.
    ASSERT_EQ(stuck.size(), 1u);
    EXPECT_EQ(stuck[0]["actions"], 100);
    EXPECT_TRUE(stuck[0]["visible"].is_array());

    for (GameObject* o : buttons) o->SetActive(true);
    // These 150 actions would also pass 100, but with targets available the number of entries must
    // stay at one.
    ASSERT_EQ(Play("{\"monkey\": 150, \"seed\": 2}").status, Status::Completed);
    EXPECT_EQ(world.System<Trace>().EntriesOfType("monkey_stuck").size(), 1u) << "buttons to tap: not stuck";
}

TEST_F(SoakCommandsTest, MemorySamplesGoToTheTrace) {
    ASSERT_EQ(Play("{\"memory\": \"start\"}\n{\"frames\": 2}\n{\"memory\": \"end\"}").status, Status::Completed);
    const auto samples = world.System<Trace>().EntriesOfType("memory");
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_EQ(samples[1]["memory"], "end");
    EXPECT_GT(samples[1]["rss_kb"].get<int64_t>(), 0);
    // The peak covers the present moment too, so it can equal the current size but not be below
    // it.
    EXPECT_GE(samples[1]["peak_kb"].get<int64_t>(), samples[1]["rss_kb"].get<int64_t>());
}

TEST_F(SoakCommandsTest, BadLinesAndUnknownScenesFail) {
    // Each line breaks one rule: a negative or fractional count, a negative seed, chances that sum
    // to 1.2 although each is valid alone, a chance above 1, an unknown kind, an empty scene name,
    // a zero timeout, and a memory label that is not a string.
    for (const char* bad : {"{\"monkey\": -1}", "{\"monkey\": 1.5}", "{\"monkey\": 5, \"seed\": -3}",
                            "{\"monkey\": 5, \"chances\": {\"back\": 0.6, \"point\": 0.6}}", "{\"monkey\": 5, \"chances\": {\"drag\": 2}}",
                            "{\"monkey\": 5, \"chances\": {\"jump\": 0.1}}",
                            "{\"load_scene\": \"\"}", "{\"load_scene\": \"a\", \"timeout\": 0}", "{\"memory\": 3}"}) {
        ScriptRunner runner(world, {});
        EXPECT_THROW(runner.Parse(bad, "soak.jsonl"), ScriptError) << bad;
    }
    // This line is well formed and parses. The scene is only looked up when the line runs, so the
    // error arrives as a failed result instead of an exception.
    auto result = Play("{\"load_scene\": \"no_such_scene\"}");
    EXPECT_EQ(result.status, Status::Failed);
    EXPECT_NE(result.message.find("not in the build list"), std::string::npos) << result.message;
}

}  // namespace
}  // namespace engine
