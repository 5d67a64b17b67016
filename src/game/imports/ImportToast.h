#pragma once
// A short note at the bottom of the screen after a dropped drawing was
// imported (or could not be): over every screen, gone after a few seconds or
// on a tap. Made in code, as it belongs to no scene.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game::imports {

class ImportToast : public engine::Component, public engine::IPointerClickHandler {
public:
    static constexpr float ShowSeconds = 4.0f;
    static constexpr int SortingOrder = 900;  // over the screens, under the test adverts

    // Replaces a toast still showing.
    static engine::GameObject* Show(engine::World& world, const std::string& text, bool failed);

    void OnPointerClick(engine::PointerEventData& eventData) override;

protected:
    void Update() override;

private:
    void Close();

    double closesAt = 0.0;
};

}  // namespace game::imports
