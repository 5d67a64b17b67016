#pragma once
// The container's own errors. They derive from the engine's general types so
// callers can catch those; the container needs its own kinds to tell its
// errors apart from those a service's constructor throws.
#include "engine/base/Exceptions.h"

namespace engine {

// Nothing is bound to a requested type. The message names the type and who needed it:
// "No binding for ILibrary, needed by LevelLoader <- LevelState".
class MissingBindingException : public KeyNotFoundException {
public:
    using KeyNotFoundException::KeyNotFoundException;
};

// Services that need each other: "Dependency cycle: LevelLoader -> LevelState -> LevelLoader".
class DependencyCycleException : public InvalidOperationException {
public:
    using InvalidOperationException::InvalidOperationException;
};

// A service's constructor or factory threw. The original error is nested
// (std::rethrow_if_nested) and its message is part of this one.
class ServiceCreationException : public InvalidOperationException {
public:
    using InvalidOperationException::InvalidOperationException;
};

}  // namespace engine
