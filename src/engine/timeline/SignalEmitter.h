#pragma once
// The marker of signal tracks: names a signal that the SignalReceiver on the
// track's bound object reacts to.
//   { "type": "SignalEmitter", "time": 1.5, "fields": { "m_signal": "DoorOpens" } }
#include <string>

#include "engine/timeline/Marker.h"

namespace engine {

class SignalEmitter : public Marker {
public:
    std::string Identifier() const override { return "Signal " + m_signal; }
    static void Reflect(TypeBuilder<SignalEmitter>& t);

    // --- timeline data ---
    std::string m_signal;
};

}  // namespace engine
