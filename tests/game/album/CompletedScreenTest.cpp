/*
 * Checks the screen on which a finished page grows from an album button to its resting frame.
 * SetUp builds a canvas with a button and the screen object, and binds a one-page book and a fake
 * screen manager. The tests call Show and tick the world while watching the frame's size, the
 * pinch component and the completion callback. A request with a starting frame and a page is
 * animated, while a plain request completes at once.
 */
#include "game/album/CompletedScreen.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/asset/AssetLoader.h"
#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/prefs/ScopedDataFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/album/Book.h"
#include "game/coloring/engine/PageData.h"
#include "game/contracts/CompletedScreenRequest.h"
#include "game/contracts/IScreenManager.h"
#include "support/FakeScreens.h"

using namespace game::album;

namespace {

// Has no behaviour of its own; the tests just read whether the screen has switched it on or off.
class Pinch : public engine::Component {};

// A screen manager that knows no screens.
std::shared_ptr<testing_support::FakeScreenManager> NoScreens() {
    auto screens = std::make_shared<testing_support::FakeScreenManager>();
    screens->hasScreens = false;
    return screens;
}

class CompletedScreenTest : public ::testing::Test {
protected:
    std::filesystem::path previousRoot = engine::Content::Root();
    engine::ScopedDataFolder data;
    std::unique_ptr<engine::World> world;
    std::shared_ptr<testing_support::FakeScreenManager> screens = NoScreens();
    CompletedScreen* screen = nullptr;
    engine::RectTransform* frame = nullptr;
    engine::RectTransform* button = nullptr;
    Pinch* pinch = nullptr;

    void SetUp() override {
        engine::Content::SetRoot(std::filesystem::path(GAME_FIXTURES_DIR) / "coloring");
        world = std::make_unique<engine::World>();
        auto book = std::make_shared<Book>();
        book->m_pageMetas.emplace_back("tiny/page.json");
        // Both services are bound before the screen component is added, so they can be found
        // whenever it asks for them.
        world->GetContainer().BindInstance(book);
        world->GetContainer().BindInstance<game::IScreenManager>(screens);

        engine::GameObject* canvas = world->CreateGameObject("Canvas");
        canvas->AddComponent<engine::RectTransform>()->SetSizeDelta({540, 960});
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* buttonObject = world->CreateGameObject("Button");
        buttonObject->GetTransform()->SetParent(canvas->GetTransform(), false);
        button = buttonObject->AddComponent<engine::RectTransform>();
        // The button lies off centre and is much smaller than the 500 by 500 frame, so the
        // animation has to change both position and size.
        button->SetAnchoredPosition({-150, 300});
        button->SetSizeDelta({150, 196});

        engine::GameObject* object = world->CreateGameObject("Completed");
        object->GetTransform()->SetParent(canvas->GetTransform(), false);
        object->AddComponent<engine::RectTransform>()->StretchToParent();
        // Stays inactive until the fields below are assigned, so the screen does not become active
        // with an empty frame, layer or pinch.
        object->SetActive(false);
        engine::GameObject* frameObject = world->CreateGameObject("Frame");
        frameObject->GetTransform()->SetParent(object->GetTransform(), false);
        frame = frameObject->AddComponent<engine::RectTransform>();
        frame->SetSizeDelta({500, 500});
        pinch = frameObject->AddComponent<Pinch>();
        screen = object->AddComponent<CompletedScreen>();
        screen->m_id = "CompletedPage";
        screen->m_paperFrame = frame;
        screen->m_colorLayer = frameObject->AddComponent<engine::RawImage>();
        screen->m_pinch = pinch;
        object->SetActive(true);
    }
    void TearDown() override {
        world.reset();
        engine::Content::SetRoot(previousRoot);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Waiting before each tick lets that tick pick up finished loads, which keeps the
            // frame counts in the tests repeatable.
            world->System<engine::AssetLoader>().WaitForWorkers();
            world->Tick();
        }
    }
};

TEST_F(CompletedScreenTest, ThePictureGrowsFromTheButtonWithPinchingOffUntilItRests) {
    EXPECT_FALSE(screen->IsShown()) << "inactive until shown";
    // The resting width is the one the frame was given in SetUp; Show moves the frame away from it
    // and has to come back to it.
    EXPECT_EQ(screen->IdleSizeDelta().x, 500.0f);
    auto request = std::make_shared<CompletedScreenRequest>();
    request->StartingFrame = button;
    request->Page = PageID(0);
    bool done = false;
    screen->Show(request, [&] { done = true; });
    EXPECT_TRUE(screen->IsShown());
    EXPECT_EQ(frame->SizeDelta().x, 150.0f) << "starts at the button's size";
    EXPECT_FALSE(pinch->Enabled());
    Frames(12);  // 0.2 s
    EXPECT_FALSE(done);
    EXPECT_FALSE(pinch->Enabled());
    // 12 + 6 = 18 frames make 0.3 s at 60 frames per second. The callback and pinching are still
    // off at 0.2 s and must both be on by now.
    Frames(6);  // past 0.25 s
    EXPECT_TRUE(done);
    EXPECT_TRUE(pinch->Enabled());
    EXPECT_NEAR(frame->SizeDelta().x, 500.0f, 0.01f);
    const engine::Vector3 at = frame->GetTransform()->Position();
    EXPECT_NEAR(at.x, screen->IdlePosition().x, 0.01f);
    EXPECT_NEAR(at.y, screen->IdlePosition().y, 0.01f);
    EXPECT_TRUE(screen->m_colorLayer.Get()->Texture()) << "the page's artwork is shown";
    screen->OnBackClicked();
    // Going back is a request to the screen manager, and one click must pop exactly once.
    EXPECT_EQ(screens->Pops(), 1);
}

TEST_F(CompletedScreenTest, AnotherRequestOnlyShowsAndCallsBack) {
    bool done = false;
    // The base request carries neither page nor starting frame, so there is nothing to animate:
    // the callback runs before Show returns, without a tick, and pinching stays on.
    screen->Show(std::make_shared<game::Request>(), [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_TRUE(screen->IsShown());
    EXPECT_TRUE(pinch->Enabled());
}

}  // namespace
