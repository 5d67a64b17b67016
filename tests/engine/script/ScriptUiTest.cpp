// The scripted player against the real UI: taps go through Input and the
// event system to the button's click, and what covers or disables a button
// makes it untappable.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/script/ScriptRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

namespace engine {
namespace {

using Status = ScriptRunner::Result::Status;

// Builds a 400 x 800 canvas with a Play button inside a menu that carries a canvas group, and a
// full-screen blocker created after the menu. Each test changes one of these and then plays script
// lines against them.
class ScriptUiTest : public testing_ui::UiFixture {
protected:
    ScriptUiTest() : UiFixture(400, 800) {
        Events();
        world.System<Input>();
        auto* menu = Element("Menu", {0, 0}, {400, 800});
        group = menu->GetGameObject()->AddComponent<CanvasGroup>();
        Image* image = ImageAt("Play", {0, -200}, {200, 80}, menu->GetGameObject());  // centre (200, 200) from the bottom
        button = image->GetGameObject()->AddComponent<Button>();
        button->OnClick().Subscribe([this] { ++clicks; });
        auto* label = Element("Label", {0, 0}, {200, 80}, image->GetGameObject())->GetGameObject()->AddComponent<Text>();
        label->SetText("Play");
        // The label covers the whole button, so it is kept out of raycasts and the button's own
        // image receives the tap.
        label->m_raycastTarget = false;
        blocker = ImageAt("Blocker", {0, 0}, {400, 800})->GetGameObject();
        blocker->GetComponent<Image>()->m_color.a = 0.01f;
        // Starts inactive, so only the test that switches it on has anything in front of the
        // button.
        blocker->SetActive(false);
        world.Tick();
    }

    // Parses the text with a new runner and runs it, with each callback ticking the world by one
    // frame. Click counts live in the fixture and add up over several calls.
    ScriptRunner::Result Play(const std::string& text) {
        ScriptRunner runner(world, {});
        return runner.Run(runner.Parse(text, "ui.jsonl"), [this] {
            world.Tick();
            return true;
        });
    }

    CanvasGroup* group = nullptr;
    Button* button = nullptr;
    GameObject* blocker = nullptr;
    int clicks = 0;
};

TEST_F(ScriptUiTest, TapsReachTheButtonThroughTheEventSystem) {
    // The same button is tapped by path and then by its label text. The until line only waits, so
    // two clicks are expected from three lines.
    auto result = Play("{\"tap\": \"Menu/Play\"}\n{\"tap_text\": \"Play\"}\n{\"until\": {\"text\": \"Play\"}, \"timeout\": 0.1}");
    EXPECT_EQ(result.status, Status::Completed) << result.message;
    EXPECT_EQ(clicks, 2);

    ScriptRunner runner(world, {});
    ScriptTarget play;
    for (const ScriptTarget& t : runner.Targets())
        if (t.path == "Canvas/Menu/Play") play = t;
    EXPECT_TRUE(play.interactable);
    // The button's centre is at x 200 and its width is 200, so its left edge is 200 - 100 = 100.
    EXPECT_NEAR(play.rect.x, 100, 1e-3);
    EXPECT_NEAR(play.rect.y, 560, 1e-3);  // from the top: 800 - 200 - 40
    EXPECT_NEAR(play.rect.width, 200, 1e-3);
}

TEST_F(ScriptUiTest, AButtonWithATransparentImageIsTappedThroughItsLabel) {
    button->GetGameObject()->GetComponent<Image>()->m_color.a = 0.0f;  // a hit area, seen only by its label
    EXPECT_EQ(Play("{\"tap_text\": \"Play\"}\n{\"tap\": \"Menu/Play\"}\n{\"until\": {\"object\": \"Menu/Play\"}}").status,
              Status::Completed);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ScriptUiTest, CoveredOrDisabledButtonsCannotBeTapped) {
    blocker->SetActive(true);  // a full-screen input blocker in front
    auto result = Play("{\"tap\": \"Menu/Play\"}");
    EXPECT_EQ(result.status, Status::Failed);
    EXPECT_NE(result.message.find("not interactable"), std::string::npos);
    // The blocker goes away first, so the next failure can only come from the group.
    blocker->SetActive(false);

    group->SetInteractable(false);
    EXPECT_EQ(Play("{\"tap_text\": \"Play\"}").status, Status::Failed);
    // Made interactable again so that alpha alone causes the last failure, which has its own
    // message: the button is no longer found at all, rather than found and refused.
    group->SetInteractable(true);
    group->SetAlpha(0.0f);  // faded out: not visible at all
    result = Play("{\"tap\": \"Menu/Play\"}");
    EXPECT_NE(result.message.find("no visible object"), std::string::npos);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace engine
