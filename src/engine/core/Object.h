#pragma once
// Base of everything that lives in a scene: game objects and components.
// Objects are owned through shared pointers by their owner (the world for game
// objects, the game object for components); everyone else holds a Ref, which
// reads as empty once the object is destroyed.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/PassKey.h"

namespace engine {

class World;

class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t InstanceId() const { return instanceId_; }
    // True once the object has been destroyed (at the end of the frame of its Destroy).
    bool IsDestroyed() const { return stage_ == Stage::Destroyed; }
    // True from Destroy until the end of the frame, while its destruction runs, and after.
    bool IsDestroyPending() const { return stage_ != Stage::Alive; }
    // True once its OnDisable and OnDestroy have begun (and after): it gets no
    // new lifecycle calls, routines or hierarchy changes.
    bool IsDestroying() const { return stage_ >= Stage::Destroying; }

    // Destroys a game object (with its children) or a component at the end of the frame.
    static void Destroy(Object* object);

    // The world's steps of destruction, in this order; the first two may be
    // skipped (destruction at once, or without any calls). Each answers whether
    // it applied: false when the object is that far already.
    bool MarkDestroyPending(PassKey<World>);
    bool BeginDestroy(PassKey<World>);
    void FinishDestroy(PassKey<World>) { stage_ = Stage::Destroyed; }

private:
    enum class Stage { Alive, DestroyPending, Destroying, Destroyed };

    uint64_t instanceId_;
    Stage stage_ = Stage::Alive;
};

}  // namespace engine
