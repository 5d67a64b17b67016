#pragma once
// The service container. An installer binds services; components and services
// get them by type:
//
//     c.BindInstance(levelSequences);                                  // std::shared_ptr<std::vector<LevelSequence>>
//     c.BindInstance<IAdsSupplier>(adsSupplier);
//         // a scene component: std::shared_ptr<IAdsSupplier>(ads->shared_from_this(), ads)
//     c.Bind<Painter>().FromInstance(painter).AndInterfaces<IPainter>();
//     c.BindSelfAndInterfaces<OrvekAnalytics, IAnalytics>().AsCached().NonLazy();
//     c.BindSelfAndInterfaces<LevelProvider, ILibrary>().AsSingle();
//     c.BindSelfAndInterfaces<LevelLoader, ILevelLoader, ILevelOwner>().AsCached();
//     c.BindInterfacesTo<FakeLibrary, ILibrary>();                     // only the interface
//     ...
//     auto loader = c.Resolve<ILevelLoader>();
//
// Lifetimes: AsCached (the default) makes one instance per binding statement,
// shared by every contract of that binding; AsSingle makes one instance per
// concrete type for the whole container, shared across bindings of that type;
// AsTransient makes a new instance on every resolve. Instances are created on
// first resolve, or by Start() when the binding is NonLazy().
//
// Constructor arguments: a class declares `using Dependencies = engine::Deps<A, B>;`
// (engine/di/Deps.h) and a constructor taking std::shared_ptr<A>, std::shared_ptr<B>;
// or the binding supplies FromFactory(...).
//
// Binding a contract that is already bound is an error: each service has one
// implementation, and a silent override would hide a wiring mistake.
//
// On destruction the container releases what it holds in reverse order of
// creation (instance bindings count as created when bound).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/di/ContainerErrors.h"
#include "engine/di/Deps.h"
#include "engine/di/TypeName.h"

namespace engine {

enum class Lifetime { Cached, Single, Transient };

template <typename T>
class BindingBuilder;

class Container {
public:
    Container();
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // --- bindings -------------------------------------------------------------
    // Binds T to itself; add interfaces, a source and a lifetime on the builder.
    template <typename T>
    BindingBuilder<T> Bind();
    // Binds T to itself and to each of Interfaces (which T must derive from).
    template <typename T, typename... Interfaces>
    BindingBuilder<T> BindSelfAndInterfaces();
    // Binds only the listed interfaces (not T itself) to a T. Two such bindings of
    // one T share their instance when both are AsSingle.
    template <typename T, typename... Interfaces>
    BindingBuilder<T> BindInterfacesTo();
    // Binds the contract T to this object (a service, a component, plain data).
    template <typename T>
    void BindInstance(std::shared_ptr<T> instance);

    // Scene-published services: while `scope` exists, Resolve falls back to these
    // for `type` when no ordinary binding exists (the newest scope first).
    // `resolve` returns a pointer to exactly the `type` subobject, or null when the
    // service is gone.
    void BindScoped(uint64_t scope, std::type_index type, std::function<std::shared_ptr<void>()> resolve);
    void RemoveScope(uint64_t scope);

    // Creates every eager binding not created yet, in binding order. Safe to call
    // again after more bindings were added.
    void Start();

    // --- resolving ---------------------------------------------------------------
    // The service bound to T. Throws MissingBindingException (a KeyNotFoundException)
    // when T or one of its dependencies is not bound, DependencyCycleException when
    // services need each other, ServiceCreationException when a constructor throws.
    template <typename T>
    std::shared_ptr<T> Resolve() {
        return std::static_pointer_cast<T>(ResolveRaw(std::type_index(typeid(T)), false));
    }
    // Null when nothing is bound to T. Errors in creating a bound T still throw.
    template <typename T>
    std::shared_ptr<T> TryResolve() {
        return std::static_pointer_cast<T>(ResolveRaw(std::type_index(typeid(T)), true));
    }
    template <typename T>
    bool HasBinding() const {
        return HasBinding(std::type_index(typeid(T)));
    }
    // True for an ordinary binding or a scoped one whose scope is present.
    bool HasBinding(std::type_index type) const;

private:
    template <typename T>
    friend class BindingBuilder;

    using Upcast = std::shared_ptr<void> (*)(const std::shared_ptr<void>&);

    struct Binding {
        Binding(std::type_index concreteType, std::string typeName,
                std::function<std::shared_ptr<void>(Container&)> creator)
            : concrete(concreteType), name(std::move(typeName)), create(std::move(creator)) {}
        std::type_index concrete;
        std::string name;  // readable concrete type name
        Lifetime lifetime = Lifetime::Cached;
        bool eager = false;
        bool fromInstance = false;
        // Makes a new concrete object (as a pointer to the concrete type).
        std::function<std::shared_ptr<void>(Container&)> create;
        std::shared_ptr<void> instance;  // the bound or cached object
    };
    struct Contract {
        Binding* binding;
        Upcast upcast;  // concrete pointer -> contract pointer
    };
    struct Scoped {
        uint64_t scope;
        std::type_index type;
        std::function<std::shared_ptr<void>()> resolve;
    };

    template <typename From, typename To>
    static std::shared_ptr<void> UpcastTo(const std::shared_ptr<void>& p) {
        return std::static_pointer_cast<To>(std::static_pointer_cast<From>(p));
    }

    // How a binding of T makes its instance when no factory or instance is given;
    // null for types the container cannot construct (interfaces bound FromInstance).
    template <typename T>
    static std::function<std::shared_ptr<void>(Container&)> DefaultCreator() {
        if constexpr (di::HasDependencies<T>) {
            return [](Container& c) -> std::shared_ptr<void> {
                return di::Constructor<T, typename T::Dependencies>::Make(c);
            };
        } else if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            return [](Container&) -> std::shared_ptr<void> { return std::make_shared<T>(); };
        } else {
            return nullptr;
        }
    }

    Binding& AddBinding(std::type_index concrete, std::function<std::shared_ptr<void>(Container&)> create);
    // Throws when any of `types` already has a binding.
    void CheckUnbound(std::type_index concrete, const std::vector<std::type_index>& types) const;
    void AddContract(Binding& binding, std::type_index type, Upcast upcast);
    void SetInstance(Binding& binding, std::shared_ptr<void> instance);
    void SetLifetime(Binding& binding, Lifetime lifetime);
    void SetEager(Binding& binding);

    std::shared_ptr<void> ResolveRaw(std::type_index type, bool optional);
    std::shared_ptr<void> Obtain(Binding& binding);
    std::shared_ptr<void> Create(Binding& binding);
    bool IsCreated(const Binding& binding) const;
    // "B <- A" for the outermost `count` services being created, innermost first.
    std::string Chain(size_t count) const;
    // ", needed by B <- A" for the services being created now, or "".
    std::string NeededBy() const;
    // "C (needed by B <- A)" for the service being created now.
    std::string Describe() const;

    std::vector<std::unique_ptr<Binding>> bindings_;  // binding order
    std::unordered_map<std::type_index, Contract> contracts_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> singles_;  // by concrete type
    std::vector<Scoped> scoped_;
    std::vector<std::shared_ptr<void>> owned_;  // creation order, released in reverse
    std::vector<const Binding*> creating_;      // the services being created, outermost first
};

// Completes one binding statement. Every call takes effect at once.
template <typename T>
class BindingBuilder {
public:
    BindingBuilder(Container& container, Container::Binding& binding) : container_(&container), binding_(&binding) {}

    // Also binds each of Interfaces to this binding's instance.
    template <typename... Interfaces>
    BindingBuilder& AndInterfaces() {
        static_assert((std::is_base_of_v<Interfaces, T> && ...), "T must implement every listed interface");
        container_->CheckUnbound(binding_->concrete, {std::type_index(typeid(Interfaces))...});
        (container_->AddContract(*binding_, std::type_index(typeid(Interfaces)), &Container::UpcastTo<T, Interfaces>),
         ...);
        return *this;
    }
    // The binding hands out this object; no lifetime applies.
    BindingBuilder& FromInstance(std::shared_ptr<T> instance) {
        container_->SetInstance(*binding_, std::move(instance));
        return *this;
    }
    // The binding creates its instance with `factory` (under its lifetime).
    BindingBuilder& FromFactory(std::function<std::shared_ptr<T>(Container&)> factory) {
        binding_->create = [factory = std::move(factory)](Container& c) -> std::shared_ptr<void> { return factory(c); };
        return *this;
    }
    BindingBuilder& AsCached() {
        container_->SetLifetime(*binding_, Lifetime::Cached);
        return *this;
    }
    BindingBuilder& AsSingle() {
        container_->SetLifetime(*binding_, Lifetime::Single);
        return *this;
    }
    BindingBuilder& AsTransient() {
        container_->SetLifetime(*binding_, Lifetime::Transient);
        return *this;
    }
    // Created by Container::Start() rather than on first resolve.
    BindingBuilder& NonLazy() {
        container_->SetEager(*binding_);
        return *this;
    }

private:
    Container* container_;
    Container::Binding* binding_;
};

template <typename T>
BindingBuilder<T> Container::Bind() {
    static_assert(!std::is_reference_v<T> && !std::is_const_v<T>, "Bind a plain type");
    std::type_index self(typeid(T));
    CheckUnbound(self, {self});
    Binding& binding = AddBinding(self, DefaultCreator<T>());
    AddContract(binding, self, &Container::UpcastTo<T, T>);
    return BindingBuilder<T>(*this, binding);
}

template <typename T, typename... Interfaces>
BindingBuilder<T> Container::BindSelfAndInterfaces() {
    std::type_index self(typeid(T));
    CheckUnbound(self, {self, std::type_index(typeid(Interfaces))...});
    auto builder = Bind<T>();
    builder.template AndInterfaces<Interfaces...>();
    return builder;
}

template <typename T, typename... Interfaces>
BindingBuilder<T> Container::BindInterfacesTo() {
    static_assert(sizeof...(Interfaces) > 0, "List the interfaces to bind");
    CheckUnbound(std::type_index(typeid(T)), {std::type_index(typeid(Interfaces))...});
    BindingBuilder<T> builder(*this, AddBinding(std::type_index(typeid(T)), DefaultCreator<T>()));
    builder.template AndInterfaces<Interfaces...>();
    return builder;
}

template <typename T>
void Container::BindInstance(std::shared_ptr<T> instance) {
    std::type_index self(typeid(T));
    if (!instance) throw ArgumentException("BindInstance of " + di::TypeName(self) + ": the instance is null");
    CheckUnbound(self, {self});
    Binding& binding = AddBinding(self, nullptr);
    AddContract(binding, self, &Container::UpcastTo<T, T>);
    SetInstance(binding, std::move(instance));
}

}  // namespace engine
