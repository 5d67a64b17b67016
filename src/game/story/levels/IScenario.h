#pragma once
// The story logic for one kind of notification. `input` is the entry point
// that dispatched it, for follow-up notifications.
namespace game::story {

class EntryPoint;

template <class T>
class IScenario {
public:
    virtual ~IScenario() = default;
    virtual void OnNotify(const T& notification, EntryPoint& input) = 0;
};

}  // namespace game::story
