#pragma once
// Something that fills the container with bindings. A scene component that
// implements it is called when its scene loads, before any component of that
// scene is injected and before the container creates its eager services.
namespace engine {

class Container;

class IInstaller {
public:
    virtual ~IInstaller() = default;
    virtual void InstallBindings(Container& container) = 0;
};

}  // namespace engine
