#pragma once
// For component headers: declare `static void Reflect(engine::TypeBuilder<T>& t);`
// without pulling in the reflection machinery (and its JSON dependency).
namespace engine {
template <typename T>
class TypeBuilder;
}  // namespace engine
