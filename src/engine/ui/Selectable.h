#pragma once
// Base of the interactive widgets (Button, Toggle): a target graphic tinted
// by state. Normal, pressed (a pointer went down on it and is still down) and
// disabled (m_interactable false, or a canvas group above it not
// interactable). The tint multiplies the graphic's own color, so game code
// may still set that color.
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/ui/EventHandlers.h"

#include "engine/core/Component.h"

namespace engine {

class Graphic;

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class State { Normal, Pressed, Disabled };

    // --- scene fields ---------------------------------------------------------
    bool m_interactable = true;
    Ref<Graphic> m_targetGraphic;  // null: the Graphic on this object
    Color m_normalColor = Color::White();
    Color m_pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color m_disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // ----------------------------------------------------------------------------

    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool v);
    // Its own flag and the canvas groups above it.
    bool IsInteractable() const;
    State CurrentState() const;
    Graphic* TargetGraphic() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    static void Reflect(TypeBuilder<Selectable>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;  // keeps the tint current
    void ApplyTint();

private:
    int pressedBy_ = 0;  // pointers down on it
};

}  // namespace engine
