#pragma once
// A clip's reference to a scene object. Timeline assets are shared files and
// cannot point into a scene, so a clip names the reference and each director
// maps names to objects (its m_references, or SetReferenceValue).
//   clip fields: "m_target": { "m_name": "door" }
#include <string>

#include "engine/reflect/ReflectFwd.h"

namespace engine {

class GameObject;
class PlayableDirector;

struct ExposedReference {
    std::string m_name;

    // The object `director` maps the name to, or null.
    GameObject* Resolve(const PlayableDirector& director) const;

    static void Reflect(TypeBuilder<ExposedReference>& t);
};

}  // namespace engine
