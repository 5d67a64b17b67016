/*
 * Builds a canvas with a colored panel and a text on it, and removes it when its time is up or the
 * panel is clicked. Show makes the objects and sets the closing time; Update and OnPointerClick
 * both end in Close. The component sits on the panel, while the canvas is the panel's parent, so
 * closing means destroying the parent.
 */
#include "game/imports/ImportToast.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObjects.h"

namespace game::imports {

namespace {

constexpr const char* ToastName = "ImportToast";

}  // namespace

engine::GameObject* ImportToast::Show(engine::World& world, const std::string& text, bool failed) {
    // Runs before the new root exists, since the search goes by name and would find that one too.
    for (engine::GameObject* object : world.AllGameObjects())
        if (object->Name() == ToastName) world.Destroy(object);

    engine::World::ActivationBatch batch(world);
    engine::GameObject* root = world.CreateGameObject(ToastName);
    // Keeps the note up when the drop is followed by a scene change.
    world.DontDestroyOnLoad(root);
    engine::RectOf(root);
    root->AddComponent<engine::Canvas>()->SetSortingOrder(SortingOrder);
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->m_referenceResolution = {540.0f, 960.0f};
    scaler->m_matchWidthOrHeight = 0.0f;

    engine::GameObject* panel = engine::AnchoredChild(world, root, "Panel", {0.05f, 0.78f}, {0.95f, 0.9f});
    auto* background = panel->AddComponent<engine::Image>();
    background->SetColor(failed ? engine::Color{0.62f, 0.16f, 0.2f, 0.95f} : engine::Color{0.16f, 0.45f, 0.32f, 0.95f});
    auto* toast = panel->AddComponent<ImportToast>();
    // Unscaled time, so a paused or slowed game does not hold the toast: shown at 10.0, it closes
    // in the first update at or after 14.0.
    toast->closesAt = engine::Time::UnscaledTimeAsDouble() + ShowSeconds;

    auto* label = engine::AnchoredChild(world, panel, "Message", {0.04f, 0.05f}, {0.96f, 0.95f})->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(20);
    label->m_alignment = engine::Text::Alignment::MiddleCenter;
    label->SetColor(engine::Color::White());
    // The text covers most of the panel; without this it could take the click meant for the
    // panel's handler.
    label->SetRaycastTarget(false);
    batch.Commit();
    return root;
}

void ImportToast::Update() {
    if (engine::Time::UnscaledTimeAsDouble() >= closesAt) Close();
}

void ImportToast::OnPointerClick(engine::PointerEventData&) { Close(); }

void ImportToast::Close() {
    engine::GameObject* panel = GetGameObject();
    engine::Transform* root = panel->GetTransform()->Parent();
    // Destroying the panel alone would leave an empty canvas behind. Without a parent or a world
    // nothing is done.
    if (root && panel->GetWorld()) panel->GetWorld()->Destroy(root->GetGameObject());
}

}  // namespace game::imports
