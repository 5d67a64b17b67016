#pragma once
// What the player sees of the offline SDK: the test advert, a full-screen
// placeholder above everything (the game included, whatever its screens do)
// that counts down and closes by itself or when tapped; and the
// cross-promotion panel, a small strip at the bottom of the screen.
//
// Both are UI canvases among the objects that survive scene changes, drawn
// above the game's canvases; the advert's backdrop takes every touch, so
// nothing reaches the game while it shows. They are not screens of the
// game's screen stack, so no pop can take them away.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class GameObject;
class Image;
class Text;
class World;
}  // namespace engine

namespace sdk {

class TestAdverts;
enum class AdvertKind;

class TestAdvertOverlay {
public:
    static constexpr int AdvertSortingOrder = 32000;
    static constexpr int CrossPromoSortingOrder = 31000;

    // The advert now showing in `adverts`, on screen until Close.
    static engine::GameObject* OpenAdvert(engine::World& world, TestAdverts& adverts);
    static engine::GameObject* OpenCrossPromo(engine::World& world);
    static void Close(engine::World& world, engine::Ref<engine::GameObject>& view);
};

// The advert's backdrop: counts down and closes the advert when tapped.
class TestAdvertView : public engine::Component, public engine::IPointerClickHandler {
public:
    TestAdverts* adverts = nullptr;
    engine::Ref<engine::Text> countdown;
    engine::Ref<engine::Image> bar;

    void OnPointerClick(engine::PointerEventData& eventData) override;

protected:
    void Update() override;
};

}  // namespace sdk
