#pragma once
// Hands every notification of a timeline level (the markers the director
// passes, and the Jump and ChoiceReveal records scenarios create) to the one
// scenario registered for its exact type; other types are ignored.
//
//   entryPoint->AddScenario<ChoiceMarker>(std::make_shared<ChoiceScenario>(...));
//   input.ChainImmediate(jump);              // now, inside the caller
//   input.Chain(ChoiceReveal(attempt), 0.5); // after 0.5 s of game time, never inside the caller
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/base/Liveness.h"
#include "engine/routine/Routine.h"
#include "game/story/levels/IScenario.h"

namespace engine {
class Component;
class Marker;
}  // namespace engine

namespace game::story {

class EntryPoint : public std::enable_shared_from_this<EntryPoint> {
public:
    // Delayed dispatches run as routines of `routineOwner`; they die with it.
    explicit EntryPoint(engine::Component& routineOwner) : routineOwner(&routineOwner) {}

    // A second scenario for the same type fails (InvalidOperationException).
    template <class T>
    void AddScenario(std::shared_ptr<IScenario<T>> scenario) {
        Add(typeid(T), [scenario](const void* n, EntryPoint& input) { scenario->OnNotify(*static_cast<const T*>(n), input); });
    }

    // A marker from the director, dispatched by its run-time type.
    void OnNotify(const engine::Marker& notification);

    template <class T>
    void ChainImmediate(const T& notification) {
        Dispatch(typeid(notification), &notification);
    }

    // Dispatches a copy of `notification` after `time` seconds of scaled game
    // time; a delay of 0 waits for the routine's next check, never the current call.
    template <class T>
    void Chain(T notification, float time) {
        auto copy = std::make_shared<T>(std::move(notification));
        StartDelayed([copy, this] { Dispatch(typeid(*copy), copy.get()); }, time);
    }

private:
    using Handler = std::function<void(const void*, EntryPoint&)>;
    void Add(std::type_index type, Handler handler);
    void Dispatch(std::type_index type, const void* notification);
    void StartDelayed(std::function<void()> dispatch, float time);
    static engine::Routine Delayed(std::function<void()> dispatch, float time, engine::Liveness::Watcher alive);

    engine::Component* routineOwner;
    std::unordered_map<std::type_index, Handler> scenarios;
    engine::Liveness liveness;
};

}  // namespace game::story
