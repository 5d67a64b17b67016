// The helpers that change how things look or where they sit: RectClone,
// MaskController, SkeletonMaterialOverride (with the scene's material
// settings) and PermanentSpinning.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Texture2D.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/math/Quaternion.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/time/Time.h"
#include "engine/ui/UiFixture.h"
#include "game/screens/ui/GraphicMaterial.h"
#include "game/screens/ui/MaskController.h"
#include "game/screens/ui/MaterialSettings.h"
#include "game/screens/ui/PermanentSpinning.h"
#include "game/screens/ui/RectClone.h"
#include "game/screens/ui/SkeletonMaterialOverride.h"
#include "game/screens/ui/UIShaders.h"

using namespace engine;
using namespace game::screens;

namespace {

// Adds frame stepping to the UI fixture, whose world and element builders the tests below use.
// Components mostly do their work in the frame update, so a test changes something, steps, and
// then reads the result.
class LookHelpersTest : public testing_ui::UiFixture {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick();
    }
};

// --- RectClone ------------------------------------------------------------------------

TEST_F(LookHelpersTest, RectCloneCopiesWhatChangedOfTheFollowedRect) {
    // Each row pairs what the clone watches with what happens to the original. In these rows the
    // anchored position is copied whenever a watched property changed, and the pivot only if the
    // position is memorized as well. A resize in place is thus missed by a clone that watches
    // position alone.
    struct Case {
        const char* name;
        bool memorizeRect, memorizePos;
        bool move, resize;           // what happens to the followed rect after the first copy
        bool pivotCopied, anchoredPositionCopied;
    } cases[] = {
        {"both, moved", true, true, true, false, true, true},
        {"both, resized in place", true, true, false, true, true, true},
        // Offsets on equal anchors place the rect: the anchored position follows.
        {"position only, moved", false, true, true, false, true, true},
        {"position only, resized in place", false, true, false, true, false, false},
        // A rect is relative to its pivot: a move alone does not change it.
        {"rect only, moved", true, false, true, false, false, false},
        {"rect only, resized in place", true, false, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* original = Element("original", {50, 20}, {100, 40});
        RectTransform* clone = Element("clone", {0, 0}, {10, 10});
        // The component is added to an inactive object, so the original and both flags are in
        // place before it first runs.
        clone->GetGameObject()->SetActive(false);
        auto* follower = clone->GetGameObject()->AddComponent<RectClone>();
        follower->m_original = original;
        follower->m_memorizeRect = c.memorizeRect;
        follower->m_memorizePos = c.memorizePos;
        clone->GetGameObject()->SetActive(true);
        Frames(1);
        // The first copy is checked just for the rows that memorize the rect; the position-only
        // rows are judged by the later change.
        if (c.memorizeRect) {
            EXPECT_EQ(clone->AnchoredPosition(), original->AnchoredPosition());
        }

        // The clone set by hand: while nothing changes, nothing is copied over it.
        clone->SetPivot({0, 0});
        // A position the original never takes in this test, so any copy made by mistake would be
        // seen in the next checks.
        clone->SetAnchoredPosition({-300, -300});
        Frames(2);
        EXPECT_EQ(clone->Pivot(), Vector2(0, 0));
        EXPECT_EQ(clone->AnchoredPosition(), Vector2(-300, -300));

        original->SetPivot({1, 1});  // moves the rect's world position... and is put back below
        // Both pivot changes fall between two ticks, so the follower sees just the final state,
        // which equals the one it remembers. Without the second call every row would also contain
        // a pivot change.
        original->SetPivot({0.5f, 0.5f});
        if (c.move) original->SetAnchoredPosition({80, 60});
        // The width grows from 100 to 160 around the centre, so the local rect goes from -50..50
        // to -80..80 while the anchored position remains (50, 20).
        if (c.resize) original->SetSizeDelta({160, 40});  // centred pivot: the position stays
        Frames(1);
        // Comparing the equality with the flag tests both directions: a property that should not
        // be copied must still differ.
        EXPECT_EQ(clone->Pivot() == original->Pivot(), c.pivotCopied);
        EXPECT_EQ(clone->AnchoredPosition() == original->AnchoredPosition(), c.anchoredPositionCopied);
        if (c.pivotCopied) {
            EXPECT_EQ(clone->OffsetMin(), original->OffsetMin());
            EXPECT_EQ(clone->OffsetMax(), original->OffsetMax());
        }
        Object::Destroy(original->GetGameObject());
        Frames(1);  // a followed rect that is gone: nothing to copy, no crash
        // The clone goes too, and the tick lets the destruction take effect, so the next row
        // starts with new objects.
        Object::Destroy(clone->GetGameObject());
        Frames(1);
    }
}

// --- MaskController -------------------------------------------------------------------

TEST_F(LookHelpersTest, MaskControllerDrivesTheSharedMaterialAndLeavesItAsItFoundIt) {
    auto shared = std::make_shared<gfx::Material>(UIShaders::TransitionMask());
    // A value unlike the component's threshold, so the write of 0.4 can be noticed. What returns
    // at the end is the component's starting 0.4, not this 0.25.
    shared->SetFloat("_MaskValue", 0.25f);
    Image* image = ImageAt("mask", {0, 0}, {100, 100});
    image->SetMaterial(shared);
    image->GetGameObject()->SetActive(false);
    auto* mask = image->GetGameObject()->AddComponent<MaskController>();
    // Set before activation, because the starting threshold is taken when the component wakes and
    // is needed again when it is destroyed.
    mask->m_threshold = 0.4f;
    image->GetGameObject()->SetActive(true);
    // The very same material, not a copy, so what the mask writes is seen by everything that
    // shares it.
    EXPECT_EQ(mask->Material(), shared);
    EXPECT_FLOAT_EQ(mask->StartingThreshold(), 0.4f);
    Frames(1);
    EXPECT_FLOAT_EQ(shared->GetFloat("_MaskValue"), 0.4f);
    mask->m_threshold = 0.9f;  // as an animation drives it
    Frames(1);
    EXPECT_FLOAT_EQ(shared->GetFloat(MaskController::MaskThreshold()), 0.9f);
    // The revision counts changes to the material, so an equal number after three frames shows
    // that nothing was written, not merely that the value is the same.
    const uint64_t revision = shared->Revision();
    Frames(3);
    EXPECT_EQ(shared->Revision(), revision) << "an unchanged value is not written again (it would redraw)";

    // The material holds 0.9 at this point, so finding 0.4 afterwards proves that the component
    // wrote on its way out.
    Object::Destroy(mask);
    Frames(1);
    EXPECT_FLOAT_EQ(shared->GetFloat("_MaskValue"), 0.4f) << "the starting threshold is written back";
}

TEST_F(LookHelpersTest, MaskControllerFindsAMaterialThatArrivesLaterAndWorksOnSprites) {
    GameObject* go = world.CreateGameObject("sprite");
    // The object is active from the start and the sprite has no material yet, so the mask wakes
    // empty-handed and has to look again in a later frame.
    auto* sprite = go->AddComponent<SpriteRenderer>();
    auto* mask = go->AddComponent<MaskController>();
    EXPECT_EQ(mask->Material(), nullptr);
    Frames(1);  // no material yet: nothing to write, no crash
    auto material = std::make_shared<gfx::Material>(UIShaders::TransitionMask());
    sprite->SetMaterial(material);
    mask->m_threshold = 0.5f;
    Frames(1);
    EXPECT_FLOAT_EQ(material->GetFloat("_MaskValue"), 0.5f);
}

TEST_F(LookHelpersTest, GraphicMaterialGivesItsObjectsRendererAMaterialTheMaskThenDrives) {
    Image* image = ImageAt("wipe", {0, 0}, {100, 100});
    GameObject* go = image->GetGameObject();
    go->SetActive(false);
    // Added ahead of the mask, so that on activation the image already has its material when the
    // mask looks for one.
    auto* material = go->AddComponent<GraphicMaterial>();
    material->m_material.m_shader = "UI/TransitionMask";
    auto* mask = go->AddComponent<MaskController>();
    mask->m_threshold = 0.2f;
    go->SetActive(true);
    ASSERT_NE(image->GetMaterial(), nullptr);
    EXPECT_EQ(image->GetMaterial()->GetShader(), UIShaders::TransitionMask());
    EXPECT_EQ(mask->Material(), image->GetMaterial()) << "created first, so the mask finds it when created";
    Frames(1);
    EXPECT_FLOAT_EQ(image->GetMaterial()->GetFloat("_MaskValue"), 0.2f);

    ScopedLogCapture log;
    // The object is active, so the component wakes as it is added and the warning is in the log
    // without a tick.
    world.CreateGameObject("bare")->AddComponent<GraphicMaterial>();
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "[GraphicMaterial] 'bare' has no graphic or sprite to give a material"));
}

TEST(UIShadersTest, TheTransitionMaskHidesWhatIsAtOrBelowTheThreshold) {
    // The reds become 0, 1/3, 2/3 and 1 in the shader, one step per pixel, so the number of shown
    // pixels tells where the threshold cuts.
    gfx::Texture2D ramp(4, 1);
    for (int x = 0; x < 4; ++x) ramp.SetPixel32(x, 0, gfx::Color32(uint8_t(x * 85), 10, 20, 255));  // red 0, 85, 170, 255
    gfx::RenderTexture out(4, 1);
    gfx::Material material(UIShaders::TransitionMask());
    // A pixel shows only if its red is above the threshold. At 0.0 the black-red pixel is already
    // hidden, leaving 3; at 0.5 the reds 2/3 and 1 remain; at 1.0 nothing does. It takes a value
    // below 0 to show all four.
    struct Case { float threshold; int shown; } cases[] = {{-0.01f, 4}, {0.0f, 3}, {0.5f, 2}, {1.0f, 0}};
    for (const Case& c : cases) {
        material.SetFloat("_MaskValue", c.threshold);
        gfx::Graphics::Blit(ramp, out, material);
        int shown = 0;
        for (int x = 0; x < 4; ++x) shown += out.Pixels()[size_t(x)].a == 255 ? 1 : 0;
        EXPECT_EQ(shown, c.shown) << c.threshold;
        // The last pixel has the highest red and is the last to go. The target is reused between
        // cases, so reading 0 in the final one also shows that a hidden pixel replaces what was
        // drawn there before.
        EXPECT_EQ(out.Pixels()[3].r, c.shown ? 255 : 0) << "shown pixels are the source's";
    }
}

// --- SkeletonMaterialOverride and material settings -----------------------------------

TEST_F(LookHelpersTest, SkeletonMaterialOverrideDrawsOneAuthoredTextureThroughItsMaterial) {
    RectTransform* rect = Element("tovik", {0, -200}, {300, 400});
    GameObject* go = rect->GetGameObject();
    go->SetActive(false);
    auto* graphic = go->AddComponent<skeleton::SkeletonGraphic>();
    graphic->m_skeletonData = "skeletons/tovik/skeleton.json";
    auto* override_ = go->AddComponent<SkeletonMaterialOverride>();
    override_->m_graphic = graphic;
    // The part to override is chosen by its texture name, the same name that materialOf looks for
    // in the draw commands.
    override_->m_original = "torso.png";
    override_->m_replacement.m_shader = "UI/Tint";
    override_->m_replacement.m_color = Color(1, 0, 0, 1);
    go->SetActive(true);
    Frames(1);
    ASSERT_TRUE(graphic->IsValid());
    ASSERT_NE(override_->Replacement(), nullptr);
    EXPECT_EQ(override_->Replacement()->GetShader(), UIShaders::Tint());
    EXPECT_EQ(override_->Replacement()->GetColor("_Color"), Color(1, 0, 0, 1));

    // Draws the skeleton into a fresh list and returns the material of the first command with that
    // texture. Null means that the command carries no material of its own or that no command uses
    // the texture. The list ends with the call, so the pointer serves for comparison only.
    auto materialOf = [&](const std::string& texture) -> const gfx::Material* {
        DrawList list;
        graphic->Populate(UIMeshContext(Matrix4x4::Identity(), 1, 1), list);
        for (const DrawCommand& cmd : list.Commands())
            if (cmd.texture && cmd.texture->Name() == texture) return cmd.material.get();
        return nullptr;
    };
    EXPECT_EQ(materialOf("torso.png"), override_->Replacement().get());
    EXPECT_EQ(materialOf("head.png"), nullptr) << "other parts keep the display's material";

    Object::Destroy(override_);
    Frames(1);
    EXPECT_EQ(materialOf("torso.png"), nullptr) << "gone with the component";
}

TEST(MaterialSettingsTest, BuildsTheNamedShaderWithItsPropertiesAndRejectsUnknownOnes) {
    MaterialSettings none;
    // An empty shader name is a valid setting and gives null, unlike a wrong name, which throws.
    EXPECT_EQ(none.Create("gallery/Mask"), nullptr) << "no shader named: no material";

    MaterialSettings mask;
    mask.m_shader = "UI/TransitionMask";
    mask.m_floats = {{"_MaskValue", 0.3f}};
    auto material = mask.Create("gallery/Mask");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetShader(), UIShaders::TransitionMask());
    EXPECT_FLOAT_EQ(material->GetFloat("_MaskValue"), 0.3f);
    EXPECT_NE(UIShaders::Find("Engine/Copy"), nullptr);

    MaterialSettings typo;
    typo.m_shader = "UI/Tnit";
    // Caught by hand rather than with EXPECT_THROW, because the message matters: it must name both
    // the owner passed to Create and the misspelt shader.
    try {
        typo.Create("gallery/Tovik");
        FAIL() << "an unknown shader is a content error";
    } catch (const ContentException& e) {
        EXPECT_STREQ(e.what(), "'gallery/Tovik': unknown shader 'UI/Tnit'");
    }
}

// --- PermanentSpinning ----------------------------------------------------------------

TEST_F(LookHelpersTest, PermanentSpinningTurnsByItsRatePerScaledSecond) {
    GameObject* go = world.CreateGameObject("spinner");
    auto* spin = go->AddComponent<PermanentSpinning>();
    spin->m_euler = Vector3(0, 0, 90);
    // Thirty frames are 0.5 seconds, and 90 degrees per second over that time gives 45.
    Frames(30);  // half a second at 60 frames per second
    // Turns the x axis by the object's rotation and measures where it points. The result lies
    // between -180 and 180, so the angles in this test stay below half a turn.
    auto angle = [&] {
        const Vector3 x = go->GetTransform()->LocalRotation() * Vector3(1, 0, 0);
        return std::atan2(x.y, x.x) * 180.0f / 3.14159265f;
    };
    EXPECT_NEAR(angle(), 45.0f, 1e-2);
    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_NEAR(angle(), 45.0f, 1e-2) << "frozen with the game";
    Time::SetTimeScale(2);
    // At double speed the same 30 frames count as one second, which adds 90 to the 45 already
    // reached.
    Frames(30);
    EXPECT_NEAR(angle(), 135.0f, 1e-2);
    // The time scale is global, not part of this world, so it is put back for the tests that
    // follow.
    Time::SetTimeScale(1);
}

}  // namespace
