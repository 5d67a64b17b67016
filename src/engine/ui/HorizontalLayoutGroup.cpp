/*
 * Registers the row layout as a component and exposes its inherited fields through ReflectFields.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_COMPONENT(engine::HorizontalLayoutGroup, "HorizontalLayoutGroup")

namespace engine {

void HorizontalLayoutGroup::Reflect(TypeBuilder<HorizontalLayoutGroup>& t) { ReflectFields(t); }

}  // namespace engine
