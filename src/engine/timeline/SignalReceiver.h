#pragma once
// Reacts to the signals of signal tracks bound to its object: each reaction
// names a signal and an event to raise when a SignalEmitter with that name is
// passed. Scene data wires reactions; code adds and removes them.
//   "m_reactions": [ { "m_signal": "DoorOpens", "m_reaction": [ { "target": "door", "method": "Open" } ] } ]
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/timeline/INotificationReceiver.h"

namespace engine {

struct SignalReaction {
    std::string m_signal;
    Event<> m_reaction;
    static void Reflect(TypeBuilder<SignalReaction>& t);
};

class SignalReceiver : public Component, public INotificationReceiver {
public:
    // --- scene data ---
    std::vector<SignalReaction> m_reactions;
    // ------------------

    // Adds a handler to the reaction of `signal` (creating it); the token removes it alone.
    EventToken AddReaction(const std::string& signal, std::function<void()> handler);
    void RemoveReaction(const std::string& signal, EventToken token);
    // Drops the whole reaction of `signal`: the signal is then ignored.
    void RemoveReaction(const std::string& signal);
    bool HasReaction(const std::string& signal) const;
    std::vector<std::string> Signals() const;

    void OnNotify(PlayableDirector& origin, Marker& marker) override;

    static void Reflect(TypeBuilder<SignalReceiver>& t);

private:
    SignalReaction* Find(const std::string& signal);
};

}  // namespace engine
