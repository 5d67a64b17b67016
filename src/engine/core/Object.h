#pragma once
// Base of everything that lives in a scene: game objects and components.
// Objects are owned through shared pointers by their owner (the world for game
// objects, the game object for components); everyone else holds a Ref, which
// reads as empty once the object is destroyed.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t InstanceId() const { return instanceId_; }
    // True once the object has been destroyed (at the end of the frame of its Destroy).
    bool IsDestroyed() const { return destroyed_; }
    // True from Destroy until the end of the frame, while its destruction runs, and after.
    bool IsDestroyPending() const { return destroyPending_ || destroying_ || destroyed_; }

    // Destroys a game object (with its children) or a component at the end of the frame.
    static void Destroy(Object* object);

protected:
    friend class World;
    friend class Transform;
    bool destroyed_ = false;
    bool destroyPending_ = false;
    // Its OnDisable and OnDestroy are running: it gets no new lifecycle calls,
    // routines or hierarchy changes.
    bool destroying_ = false;

private:
    uint64_t instanceId_;
};

}  // namespace engine
