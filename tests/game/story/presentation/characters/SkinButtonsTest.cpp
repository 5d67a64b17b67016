// Outfit buttons as a scene wires them: clicks reach the skin selector and the
// skin appliers through scene events, and the character changes.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/ScopedDataFolder.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/Slot.h"
#include "engine/ui/EventSystem.h"

using namespace engine;

namespace {

// Three buttons in a row along the bottom of a 400 x 800 screen, each 100 wide:
// "Berry" picks an outfit, "Party" shows the default look, "Reset" forgets the choices.
constexpr const char* OutfitScene = R"({"objects": [
  {"id": "tovik", "components": [{"type": "SkeletonAnimation", "fields": {"m_skeletonData": "skeletons/tovik/skeleton.json"}}]},
  {"id": "skins", "components": [
    {"type": "CombinedSkinStorage", "id": "storage", "fields": {
      "m_storageKey": "TovikLook", "m_combinationSize": 2, "m_defaultSkins": ["outfit_sunny", "hat_party"]}},
    {"type": "ApplySkin", "id": "apply", "fields": {"m_skinStorage": "storage", "m_skeleton": "tovik"}},
    {"type": "SkinSelector", "id": "outfit", "fields": {"m_applySkin": "apply", "m_slotIndex": 0}}]},
  {"id": "canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"id": "berry", "components": [
      {"type": "RectTransform", "fields": {"m_sizeDelta": [100, 100], "m_anchoredPosition": [-150, -300]}},
      {"type": "Image"},
      {"type": "Button", "fields": {"m_onClick": [{"target": "outfit", "method": "SelectSkin", "argument": "outfit_berry"}]}}]},
    {"id": "party", "components": [
      {"type": "RectTransform", "fields": {"m_sizeDelta": [100, 100], "m_anchoredPosition": [0, -300]}},
      {"type": "Image"},
      {"type": "Button", "fields": {"m_onClick": [{"target": "apply", "method": "ApplyDefault"}]}}]},
    {"id": "reset", "components": [
      {"type": "RectTransform", "fields": {"m_sizeDelta": [100, 100], "m_anchoredPosition": [150, -300]}},
      {"type": "Image"},
      {"type": "Button", "fields": {"m_onClick": [
        {"target": "storage", "method": "Clear"},
        {"target": "apply", "method": "Apply"}]}}]}]}]})";

class SkinButtonsTest : public ::testing::Test {
protected:
    ScopedDataFolder data;
    World world;

    void SetUp() override {
        Screen::SetSize(400, 800);
        Scene* scene = world.Scenes().CreateScene("outfits");
        SceneLoader::LoadFromText(world, *scene, OutfitScene, "outfits.json");
        world.Tick();  // ApplySkin's first frame puts the stored (here: default) look on
        for (GameObject* go : world.AllGameObjects())
            if (auto* s = go->GetComponent<skeleton::SkeletonAnimation>()) tovik = s;
        ASSERT_NE(tovik, nullptr);
    }
    // A click at a button's centre, in the top-left screen pixels the platform reports.
    void Click(float x) {
        auto& events = world.System<EventSystem>();
        events.Feed(EventSystem::PointerAction::Down, 0, {x, 700});
        events.Feed(EventSystem::PointerAction::Up, 0, {x, 700});
        world.Tick();
    }
    std::string Torso() const {
        const skeleton::Slot* torso = tovik->GetSkeleton()->FindSlot("torso");
        return torso->Attachment() ? torso->Attachment()->path : "";
    }

    skeleton::SkeletonAnimation* tovik = nullptr;
};

TEST_F(SkinButtonsTest, OutfitButtonsChangeTheCharactersSkin) {
    EXPECT_EQ(Torso(), "outfit_sunny_torso.png");
    Click(50);  // Berry
    EXPECT_EQ(Torso(), "outfit_berry_torso.png");
    EXPECT_EQ(Prefs::GetString("TovikLook1"), "outfit_berry");
    Click(200);  // Party: the default look, the choice kept
    EXPECT_EQ(Torso(), "outfit_sunny_torso.png");
    EXPECT_EQ(Prefs::GetString("TovikLook1"), "outfit_berry");
    Click(50);
    Click(350);  // Reset
    EXPECT_FALSE(Prefs::HasKey("TovikLook1"));
    EXPECT_EQ(Torso(), "outfit_sunny_torso.png");
}

}  // namespace
