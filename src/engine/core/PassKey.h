#pragma once
// A pass key: only T can make one. A method that takes PassKey<T> is public in
// form but callable by T alone, so the object model's classes can ask each
// other for a step (attach a component, mark an object destroyed) without
// being friends that reach into each other's fields.
namespace engine {

template <typename T>
class PassKey {
    friend T;
    PassKey() = default;
};

}  // namespace engine
