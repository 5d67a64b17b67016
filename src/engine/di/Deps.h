#pragma once
// Constructor arguments supplied by the container. A class declares
//     using Dependencies = engine::Deps<ILibrary, ILevelLoader>;
// and a constructor taking (std::shared_ptr<ILibrary>, std::shared_ptr<ILevelLoader>);
// the container resolves each argument, in order, and constructs with make_shared.
// A class without Dependencies is default-constructed.
#include <memory>
#include <tuple>
#include <type_traits>

namespace engine {

template <typename... T>
struct Deps {};

namespace di {

template <typename T>
concept HasDependencies = requires { typename T::Dependencies; };

template <typename T, typename D>
struct Constructor;

template <typename T, typename... D>
struct Constructor<T, Deps<D...>> {
    template <typename Resolver>
    static std::shared_ptr<T> Make(Resolver& resolver) {
        static_assert(std::is_constructible_v<T, std::shared_ptr<D>...>,
                      "T's constructor must take std::shared_ptr of each type in its Dependencies, in order");
        // A braced list evaluates left to right, so dependencies are created
        // in the order they are declared.
        std::tuple<std::shared_ptr<D>...> args{resolver.template Resolve<D>()...};
        return std::apply([](auto&&... a) { return std::make_shared<T>(std::move(a)...); }, std::move(args));
    }
};

}  // namespace di
}  // namespace engine
