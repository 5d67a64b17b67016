#pragma once
// Readable type names for the container's messages.
#include <string>
#include <typeindex>

namespace engine::di {

// The demangled name without namespaces: "game::LevelLoader" reads "LevelLoader",
// "std::vector<game::LevelSequence, ...>" reads "vector<LevelSequence>".
std::string TypeName(std::type_index type);

// The same for a demangled name (exposed for tests).
std::string ShortenTypeName(const std::string& demangled);

}  // namespace engine::di
