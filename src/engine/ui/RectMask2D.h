#pragma once
// Clips the graphics below it to its rect (its axis-aligned screen bounds),
// for drawing and for raycasts.
#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {

class RectMask2D : public Component {
public:
    static void Reflect(TypeBuilder<RectMask2D>& t);
};

}  // namespace engine
