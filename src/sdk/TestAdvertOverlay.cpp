/*
 * Builds the advert and cross-promotion placeholders as canvases of anchored rectangles and keeps
 * the advert's countdown current. OpenAdvert takes the kind and place from the TestAdverts it is
 * given, so an advert must already be showing there. The TestAdvertView on its backdrop then asks
 * the same object for the time left and passes taps on to Dismiss. The view does not remove
 * itself: the object tree stays until Close destroys it.
 */
#include "sdk/TestAdvertOverlay.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObjects.h"
#include "sdk/TestAdverts.h"

namespace sdk {

namespace {

engine::Image* Fill(engine::GameObject* object, engine::Color color, bool takesTouches) {
    auto* image = object->AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(takesTouches);
    return image;
}

engine::Text* Label(engine::World& world, engine::GameObject* parent, const std::string& name, engine::Vector2 anchorMin,
                    engine::Vector2 anchorMax, const std::string& text, int size, engine::Color color) {
    auto* label = engine::AnchoredChild(world, parent, name, anchorMin, anchorMax)->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->m_alignment = engine::Text::Alignment::MiddleCenter;
    label->SetColor(color);
    // Text is no raycast target, so a tap on it goes to whatever lies behind.
    label->SetRaycastTarget(false);
    return label;
}

// A screen-space canvas among the objects that survive scene changes.
engine::GameObject* OverlayCanvas(engine::World& world, const std::string& name, int sortingOrder) {
    engine::GameObject* root = world.CreateGameObject(name);
    world.DontDestroyOnLoad(root);
    engine::RectOf(root);
    root->AddComponent<engine::Canvas>()->SetSortingOrder(sortingOrder);
    return root;
}

}  // namespace

engine::GameObject* TestAdvertOverlay::OpenAdvert(engine::World& world, TestAdverts& adverts) {
    // Committed only once the tree is complete and the view has its adverts, countdown and bar.
    engine::World::ActivationBatch batch(world);
    engine::GameObject* root = OverlayCanvas(world, "TestAdvert", AdvertSortingOrder);
    engine::GameObject* backdrop = engine::AnchoredChild(world, root, "Backdrop", {0, 0}, {1, 1});
    Fill(backdrop, {0.05f, 0.05f, 0.1f, 0.92f}, true);
    auto* view = backdrop->AddComponent<TestAdvertView>();
    // A borrowed pointer: the adverts must outlive the view, which tests it only for null.
    view->adverts = &adverts;

    const bool rewarded = adverts.ShowingKind() == AdvertKind::Rewarded;
    // Anchors are fractions of the parent, so the panel spans 8 to 92 percent of the width and 30
    // to 70 percent of the height. It takes no touches itself, which lets a tap on it reach the
    // backdrop and close the advert.
    engine::GameObject* panel = engine::AnchoredChild(world, backdrop, "Panel", {0.08f, 0.3f}, {0.92f, 0.7f});
    Fill(panel, rewarded ? engine::Color{0.98f, 0.78f, 0.25f, 1} : engine::Color{0.35f, 0.75f, 0.95f, 1}, false);
    const engine::Color ink{0.1f, 0.1f, 0.15f, 1};
    Label(world, panel, "Title", {0, 0.62f}, {1, 0.92f}, rewarded ? "Rewarded test advert" : "Test advert", 44, ink);
    Label(world, panel, "Place", {0, 0.45f}, {1, 0.62f}, adverts.ShowingPlace(), 24, ink);
    view->countdown = Label(world, panel, "Countdown", {0, 0.22f}, {1, 0.42f}, "", 28, ink);
    engine::GameObject* track = engine::AnchoredChild(world, panel, "Track", {0.1f, 0.08f}, {0.9f, 0.14f});
    Fill(track, {1, 1, 1, 0.5f}, false);
    view->bar = Fill(engine::AnchoredChild(world, track, "Bar", {0, 0}, {1, 1}), ink, false);
    // A filled image lets Update shorten the bar through m_fillAmount while its rectangle stays
    // the same.
    view->bar->m_type = engine::Image::Type::Filled;
    view->bar->m_fillMethod = engine::Image::FillMethod::Horizontal;
    batch.Commit();
    return root;
}

engine::GameObject* TestAdvertOverlay::OpenCrossPromo(engine::World& world) {
    engine::World::ActivationBatch batch(world);
    engine::GameObject* root = OverlayCanvas(world, "CrossPromo", CrossPromoSortingOrder);
    engine::GameObject* panel = engine::AnchoredChild(world, root, "Panel", {0.05f, 0.02f}, {0.95f, 0.12f});
    // Only this strip takes touches; the rest of the canvas has no image to catch them, so the
    // game around it still gets its input.
    Fill(panel, {0.55f, 0.35f, 0.85f, 0.95f}, true);
    Label(world, panel, "Label", {0, 0}, {1, 1}, "More stories from Orvek", 30, engine::Color::White());
    batch.Commit();
    return root;
}

void TestAdvertOverlay::Close(engine::World& world, engine::Ref<engine::GameObject>& view) {
    // The object may already be gone, so it is looked up first. Resetting the reference afterwards
    // makes a second Close do nothing.
    if (engine::GameObject* object = view.Get()) world.Destroy(object);
    view.Reset();
}

void TestAdvertView::Update() {
    if (!adverts) return;
    // Unscaled time keeps the countdown running while the game's time scale is slowed or zero.
    const double left = adverts->SecondsLeft(engine::Time::UnscaledTimeAsDouble());
    // Rounded up, so 2.1 seconds left reads as 3 and 0 appears only when the time is up.
    if (engine::Text* text = countdown.Get())
        text->SetText(fmt::format("Closes in {} s - tap to close", static_cast<int>(std::ceil(left))));
    // With 3 seconds in all and 1.5 left the bar is half full. A duration of 0 gives an empty bar
    // instead of a division by zero.
    if (engine::Image* image = bar.Get())
        image->m_fillAmount = adverts->AdvertSeconds() > 0 ? static_cast<float>(left / adverts->AdvertSeconds()) : 0.0f;
}

void TestAdvertView::OnPointerClick(engine::PointerEventData&) {
    if (adverts) adverts->Dismiss();
}

}  // namespace sdk
