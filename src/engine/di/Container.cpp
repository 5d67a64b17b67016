/*
 * Records bindings and turns a requested type into a live service. A request enters ResolveRaw,
 * which looks up the contract, falls back to scoped resolvers, and leaves Obtain to apply the
 * lifetime; Obtain calls Create only when a new object is needed. Create runs the binding's
 * function, which may resolve dependencies and so re-enter the same path. The creating_ stack
 * records that nesting for cycle detection and for error messages, while owned_ records finished
 * instances for ordered release.
 */
#include "engine/di/Container.h"

#include <algorithm>
#include <exception>

namespace engine {

Container::Container() = default;

Container::~Container() {
    // Bindings, singles and scoped resolvers keep copies; drop them first so that
    // the reverse walk over owned_ really is the order of destruction.
    scoped_.clear();
    singles_.clear();
    contracts_.clear();
    for (auto& binding : bindings_) {
        binding->instance.reset();
        binding->create = nullptr;  // factories may capture services
    }
    // Popped one at a time from the back because clearing a vector does not guarantee the order in
    // which its elements are destroyed.
    while (!owned_.empty()) {
        owned_.back().reset();
        owned_.pop_back();
    }
    bindings_.clear();
}

Container::Binding& Container::AddBinding(std::type_index concrete,
                                          std::function<std::shared_ptr<void>(Container&)> create) {
    // Allocated separately so its address survives growth of bindings_; contracts, builders and
    // creating_ all keep raw pointers to it.
    auto binding = std::make_unique<Binding>(concrete, di::TypeName(concrete), std::move(create));
    bindings_.push_back(std::move(binding));
    return *bindings_.back();
}

// Callers pass the types of a statement together before adding contracts, so a clash is reported
// before any of them is recorded.
void Container::CheckUnbound(std::type_index concrete, const std::vector<std::type_index>& types) const {
    for (auto type : types) {
        auto it = contracts_.find(type);
        if (it == contracts_.end()) continue;
        std::string message = di::TypeName(type) + " is already bound (to " + it->second.binding->name + ")";
        if (concrete != type) message += "; cannot bind it to " + di::TypeName(concrete) + " as well";
        throw InvalidOperationException(message);
    }
}

void Container::AddContract(Binding& binding, std::type_index type, Upcast upcast) {
    // Repeated here to catch an interface listed twice in one statement, which the earlier check
    // cannot see; emplace alone would silently keep the first.
    CheckUnbound(binding.concrete, {type});
    contracts_.emplace(type, Contract{&binding, upcast});
}

void Container::SetInstance(Binding& binding, std::shared_ptr<void> instance) {
    if (!instance) throw ArgumentException("FromInstance of " + binding.name + ": the instance is null");
    // Also rejects a cached binding that has already been resolved, since its object sits in the
    // same field.
    if (binding.instance) throw InvalidOperationException("The binding of " + binding.name + " already has an instance");
    binding.fromInstance = true;
    binding.instance = instance;
    // Taking a place in owned_ now means that services created later, which may use this object,
    // are released before it.
    owned_.push_back(std::move(instance));
}

void Container::SetLifetime(Binding& binding, Lifetime lifetime) {
    // SetEager makes the same check from the other side, so the rule holds whichever builder call
    // comes first.
    if (lifetime == Lifetime::Transient && binding.eager)
        throw InvalidOperationException("The binding of " + binding.name + " cannot be both transient and eager");
    binding.lifetime = lifetime;
}

void Container::SetEager(Binding& binding) {
    if (binding.lifetime == Lifetime::Transient)
        throw InvalidOperationException("The binding of " + binding.name + " cannot be both transient and eager");
    binding.eager = true;
}

void Container::BindScoped(uint64_t scope, std::type_index type, std::function<std::shared_ptr<void>()> resolve) {
    if (!resolve) throw ArgumentException("BindScoped of " + di::TypeName(type) + ": no resolver");
    // Appending sets precedence, since ResolveRaw searches from the back; several entries for one
    // type may coexist.
    scoped_.push_back(Scoped{scope, type, std::move(resolve)});
}

void Container::RemoveScope(uint64_t scope) {
    std::erase_if(scoped_, [scope](const Scoped& s) { return s.scope == scope; });
}

void Container::Start() {
    // By index: creating a service may add bindings (a factory that binds more).
    for (size_t i = 0; i < bindings_.size(); ++i) {
        Binding& binding = *bindings_[i];
        // IsCreated lets a repeated Start, or one following an exception, skip what exists and
        // carry on with the rest.
        if (binding.eager && !IsCreated(binding)) Obtain(binding);
    }
}

bool Container::HasBinding(std::type_index type) const {
    if (contracts_.count(type)) return true;
    // The resolver is not called, so this can be true although the service has gone and resolving
    // finds nothing.
    return std::any_of(scoped_.begin(), scoped_.end(), [type](const Scoped& s) { return s.type == type; });
}

std::shared_ptr<void> Container::ResolveRaw(std::type_index type, bool optional) {
    auto it = contracts_.find(type);
    if (it != contracts_.end()) {
        Contract contract = it->second;  // Obtain may add bindings and rehash the map
        // The stored void pointer addresses the concrete object. An interface subobject may lie at
        // another address, so it must be converted before ResolveRaw's caller casts it to the
        // contract type.
        return contract.upcast(Obtain(*contract.binding));
    }
    // The newest scope first: a scene loaded later shadows an earlier one.
    for (size_t i = scoped_.size(); i-- > 0;) {
        if (scoped_[i].type != type) continue;
        auto resolve = scoped_[i].resolve;  // the resolver may change the scoped list
        // Null moves the search to the next older entry: if scopes 1 and 2 publish the same type
        // and 2 yields null, 1 is asked.
        if (auto found = resolve()) return found;
    }
    if (optional) return nullptr;
    throw MissingBindingException("No binding for " + di::TypeName(type) + NeededBy());
}

bool Container::IsCreated(const Binding& binding) const {
    if (binding.fromInstance) return true;
    switch (binding.lifetime) {
        case Lifetime::Cached: return binding.instance != nullptr;
        // Keyed by concrete type, so this is also true when another single binding of that type
        // made the instance.
        case Lifetime::Single: return singles_.count(binding.concrete) > 0;
        case Lifetime::Transient: return false;
    }
    return false;
}

std::shared_ptr<void> Container::Obtain(Binding& binding) {
    // Checked before the lifetime, so even a transient setting still returns the supplied object.
    if (binding.fromInstance) return binding.instance;
    switch (binding.lifetime) {
        case Lifetime::Cached: {
            if (binding.instance) return binding.instance;
            auto created = Create(binding);
            binding.instance = created;
            // Recorded only after Create returns. Dependencies created on the way are already in
            // owned_, so the reverse walk releases this service before them. If Create throws,
            // nothing is stored and the next resolve tries again.
            owned_.push_back(created);
            return created;
        }
        case Lifetime::Single: {
            auto it = singles_.find(binding.concrete);
            if (it != singles_.end()) return it->second;
            auto created = Create(binding);
            // Inserts afresh rather than reusing the iterator, because Create may have added other
            // singles and rehashed the map.
            singles_.emplace(binding.concrete, created);
            owned_.push_back(created);
            return created;
        }
        // Neither cached nor added to owned_, so the container keeps no share in it.
        case Lifetime::Transient: return Create(binding);
    }
    return nullptr;
}

std::shared_ptr<void> Container::Create(Binding& binding) {
    // A binding met again while it is being created is a cycle; so is a second
    // single binding of a concrete type whose single instance is being made.
    auto sameService = [&binding](const Binding* other) {
        return other == &binding || (binding.lifetime == Lifetime::Single && other->lifetime == Lifetime::Single &&
                                     other->concrete == binding.concrete);
    };
    auto first = std::find_if(creating_.begin(), creating_.end(), sameService);
    if (first != creating_.end()) {
        std::string cycle;
        // Starts at the repeated service: with X, A, B on the stack and A requested again, the
        // text is "A -> B -> A", without X.
        for (auto it = first; it != creating_.end(); ++it) cycle += (*it)->name + " -> ";
        throw DependencyCycleException("Dependency cycle: " + cycle + binding.name);
    }

    // Marks the binding as being created while its creation runs, also when it throws.
    struct Guard {
        std::vector<const Binding*>& stack;
        ~Guard() { stack.pop_back(); }
    } guard{creating_};
    // Must precede the throws below, because Describe reads the top of this stack.
    creating_.push_back(&binding);
    if (!binding.create)
        throw ServiceCreationException("Creating " + Describe() +
                                       " failed: it has no default constructor, Dependencies, factory or instance");
    std::shared_ptr<void> created;
    // The container's own errors are caught ahead of the general handlers; otherwise every
    // enclosing Create would wrap the same failure again.
    try {
        created = binding.create(*this);
    } catch (const MissingBindingException&) {
        throw;  // already names the type and the path
    } catch (const DependencyCycleException&) {
        throw;
    } catch (const ServiceCreationException&) {
        throw;  // a dependency failed; its message names it
    } catch (const std::exception& e) {
        // The guard lives outside the try block, so this binding is still on top of creating_ when
        // Describe runs.
        std::throw_with_nested(ServiceCreationException("Creating " + Describe() + " failed: " + e.what()));
    } catch (...) {
        std::throw_with_nested(ServiceCreationException("Creating " + Describe() + " failed with an unknown error"));
    }
    if (!created) throw ServiceCreationException("Creating " + Describe() + " failed: the factory returned null");
    return created;
}

std::string Container::Chain(size_t count) const {
    std::string path;
    for (size_t i = count; i-- > 0;) {
        path += creating_[i]->name;
        if (i > 0) path += " <- ";
    }
    return path;
}

// The missing type itself was never pushed, so the whole stack consists of services that led to
// the request.
std::string Container::NeededBy() const {
    return creating_.empty() ? std::string() : ", needed by " + Chain(creating_.size());
}

std::string Container::Describe() const {
    std::string text = creating_.back()->name;
    // The top entry is already in the text, so the chain covers only those beneath it.
    if (creating_.size() > 1) text += " (needed by " + Chain(creating_.size() - 1) + ")";
    return text;
}

}  // namespace engine
