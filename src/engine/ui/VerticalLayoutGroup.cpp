/*
 * Registers the vertical layout component and leaves the description of its fields to
 * ReflectFields.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_COMPONENT(engine::VerticalLayoutGroup, "VerticalLayoutGroup")

namespace engine {

void VerticalLayoutGroup::Reflect(TypeBuilder<VerticalLayoutGroup>& t) { ReflectFields(t); }

}  // namespace engine
