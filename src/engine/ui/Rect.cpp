/*
 * Registers the rectangle type with reflection and exposes its four floats by name.
 */
#include "engine/ui/Rect.h"

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_STRUCT(engine::Rect, "Rect")

namespace engine {

void Rect::Reflect(TypeBuilder<Rect>& t) {
    t.Field("x", &Rect::x).Field("y", &Rect::y).Field("width", &Rect::width).Field("height", &Rect::height);
}

}  // namespace engine
