/*
 * Registers Marker, SignalEmitter and CustomClip by name for timeline data, and looks up a
 * marker's timeline through the track that holds it.
 */
#include "engine/timeline/Marker.h"

#include "engine/reflect/Reflect.h"
#include "engine/timeline/CustomClip.h"
#include "engine/timeline/SignalEmitter.h"
#include "engine/timeline/TrackAsset.h"

namespace engine {

// No fields here: time and parent come from SetTime and SetParent.
ENGINE_REGISTER_STRUCT(Marker, "Marker")
void Marker::Reflect(TypeBuilder<Marker>&) {}

const TimelineAsset* Marker::Timeline() const { return parent_ ? parent_->Timeline() : nullptr; }

ENGINE_REGISTER_STRUCT(SignalEmitter, "SignalEmitter")
void SignalEmitter::Reflect(TypeBuilder<SignalEmitter>& t) { t.Base<Marker>().Field("m_signal", &SignalEmitter::m_signal); }

ENGINE_REGISTER_STRUCT(CustomClip, "CustomClip")
void CustomClip::Reflect(TypeBuilder<CustomClip>&) {}

}  // namespace engine
