#pragma once
// The scene-file name of a registered component type; "" when the type is not registered.
#include <string>
#include <typeinfo>

namespace engine {

std::string RegisteredTypeName(const std::type_info& type);

}  // namespace engine
