#pragma once
// A world with one screen-space canvas on a screen of a given size, and
// helpers to hang elements under it.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
inline void PrintTo(const Rect& r, std::ostream* os) { *os << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}"; }
}  // namespace engine

namespace engine::testing_ui {

class UiFixture : public ::testing::Test {
protected:
    explicit UiFixture(int width = 400, int height = 800) {
        Screen::SetSize(width, height);
        GameObject* go = world.CreateGameObject("Canvas");
        canvas = go->AddComponent<Canvas>();
        canvas->UpdateLayout();
    }

    // An element under `parent` (the canvas when null) with the given rect.
    RectTransform* Element(const char* name, Vector2 anchoredPosition, Vector2 size, GameObject* parent = nullptr,
                           Vector2 anchorMin = {0.5f, 0.5f}, Vector2 anchorMax = {0.5f, 0.5f}, Vector2 pivot = {0.5f, 0.5f}) {
        GameObject* go = world.CreateGameObject(name);
        go->GetTransform()->SetParent((parent ? parent : canvas->GetGameObject())->GetTransform(), false);
        auto* rect = go->AddComponent<RectTransform>();
        rect->m_anchorMin = anchorMin;
        rect->m_anchorMax = anchorMax;
        rect->m_pivot = pivot;
        rect->m_sizeDelta = size;
        rect->SetAnchoredPosition(anchoredPosition);
        return rect;
    }

    Image* ImageAt(const char* name, Vector2 anchoredPosition, Vector2 size, GameObject* parent = nullptr) {
        RectTransform* rect = Element(name, anchoredPosition, size, parent);
        return rect->GetGameObject()->AddComponent<Image>();
    }

    EventSystem& Events() { return world.System<EventSystem>(); }
    // A tap at a bottom-left screen point (the event system takes top-left ones).
    void Tap(Vector2 p, int pointer = 0) {
        const Vector2 tl{p.x, float(Screen::Height()) - p.y};
        Events().Feed(EventSystem::PointerAction::Down, pointer, tl);
        Events().Feed(EventSystem::PointerAction::Up, pointer, tl);
    }
    void Pointer(EventSystem::PointerAction action, Vector2 p, int pointer = 0) {
        Events().Feed(action, pointer, {p.x, float(Screen::Height()) - p.y});
    }

    World world;
    Canvas* canvas = nullptr;
};

}  // namespace engine::testing_ui
