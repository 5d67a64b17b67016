#pragma once
// Keeps its rect on the screen's safe area (Screen::SafeArea, the whole
// screen on desktop): anchors set from the safe area, offsets zero. Put the
// screens' content under one so that nothing sits under a notch.
#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {

class SafeArea : public Component {
public:
    static constexpr int ExecutionOrder = -1001;  // before the canvas lays out
    void Apply();
    static void Reflect(TypeBuilder<SafeArea>& t);

protected:
    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }
};

}  // namespace engine
