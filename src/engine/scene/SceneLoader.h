#pragma once
// Builds a scene's objects from a JSON scene file.
//
// Format:
//   { "objects": [
//       { "id": "player", "name": "Player", "active": true, "tag": "Player",
//         "transform": { "position": [0, 0, 0],
//                        "rotation": [0, 0, 45],        Euler degrees, or a number: degrees about z
//                        "scale": [1, 1, 1] },           [x, y] keeps z at 1; a number scales uniformly
//         "components": [
//           { "type": "SpriteRenderer", "id": "playerSprite", "enabled": true,
//             "fields": { "m_sprite": "sprites/player.png", "m_color": [1, 1, 1, 1],
//                         "m_target": "enemy",
//                         "m_onClick": [ { "target": "door", "method": "Open" } ] } } ],
//         "children": [ { ...an object... } ] } ],
//     "bindings": [ { "component": "levelRoot", "as": ["ILevel"] } ] }
//
// - Every key but "objects" is optional. Keys starting with "_" are comments and ignored;
//   any other unknown key is an error, so that typos do not pass silently.
// - "name" defaults to the id, then to "GameObject". "type" is a component's registered
//   name (ENGINE_REGISTER_COMPONENT); "fields" are its registered fields, in the forms
//   listed in engine/reflect/FieldCodec.h.
// - Objects nest through "children" at most SceneLoader::MaxDepth (100) levels deep, and
//   the file's arrays and objects at most JsonRead::MaxDepth (512); deeper files fail with
//   a ContentException naming the file (and the object where the limit is passed).
// - Ids name objects and components and are unique within one file; references never
//   reach into other files. A Ref<GameObject> field takes an object id; a Ref<T> field
//   takes a component id, or an object id meaning the first T on that object; null is none.
// - Event wiring: each entry names a "target" (a component id, or an object id with an
//   optional "component": type name; without it the first component that has the method)
//   and a "method" registered with Method(). A one-argument method receives the event's
//   argument (the types must match), or the entry's fixed "argument". An object target
//   also offers "SetActive" (with an "argument" of true or false, or an Event<bool>).
// - "bindings" publish components as services of this scene: "as" lists interface names
//   registered with Implements<I>("I"); "component" is a component id, or an object id
//   meaning its first component that implements the interface.
//
// Loading happens inside one World::ActivationBatch: objects, components, fields,
// references, event wiring and bindings are all in place before any installer, Inject,
// Awake or OnEnable runs. Bad data throws ContentException naming the file, the object
// and the field, and leaves nothing behind: the batch is aborted without lifecycle calls.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Scene;
class World;

class SceneLoader {
public:
    // Deepest nesting of objects ("children" of "children"...), top-level objects being 1.
    static constexpr size_t MaxDepth = 100;

    // `beforeActivation`, when given, runs once everything is built and valid,
    // just before the batch commits (a single-mode load unloads the old scenes
    // there, so that bad data never costs the player the scenes they had).
    static void Load(World& world, Scene& scene, const std::filesystem::path& file,
                     const std::function<void()>& beforeActivation = {});
    static void LoadFromText(World& world, Scene& scene, std::string_view json, const std::string& fileLabel,
                             const std::function<void()>& beforeActivation = {});

    // Builds `file` as Load would, then throws the objects away without any
    // lifecycle call: the start-up check that finds an unregistered component
    // type, a bad field or reference before anyone plays the scene. Throws
    // ContentException naming the file, the object and the type or field.
    static void Check(World& world, const std::filesystem::path& file);

    // How messages name `file`: relative to the content folder when inside it.
    static std::string LabelFor(const std::filesystem::path& file);
};

}  // namespace engine
