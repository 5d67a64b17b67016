/*
 * Exposes the two curves to reflection and takes the longer one as the flight's length: curves
 * ending at 0.5 and 0.8 seconds give 0.8.
 */
#include "game/coloring/play/AutopilotCurves.h"

#include <algorithm>

#include "engine/reflect/Reflect.h"

namespace game::coloring {

ENGINE_REGISTER_STRUCT(AutopilotCurves, "AutopilotCurves")

void AutopilotCurves::Reflect(engine::TypeBuilder<AutopilotCurves>& t) {
    t.Field("m_position", &AutopilotCurves::m_position);
    t.Field("m_scale", &AutopilotCurves::m_scale);
}

float AutopilotCurves::GetDuration() const { return std::max(GetDuration(m_position), GetDuration(m_scale)); }

}  // namespace game::coloring
