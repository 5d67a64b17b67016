/*
 * Registers the mask component with reflection, without exposing fields.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_COMPONENT(engine::RectMask2D, "RectMask2D")

namespace engine {

void RectMask2D::Reflect(TypeBuilder<RectMask2D>&) {}

}  // namespace engine
