#pragma once
// Reads skeleton files (content/skeletons/<name>/skeleton.json). Lengths are
// skeleton units (the scene's world units), angles degrees counter-clockwise,
// times seconds, colors "#RRGGBB" / "#RRGGBBAA" or [r, g, b(, a)] in 0..1.
//
//   { "skeleton": { "name": "tovik" },                          optional
//     "bones": [                                                 parents before children
//       { "name": "root" },
//       { "name": "body", "parent": "root", "length": 1.2,
//         "x": 0, "y": 0.5, "rotation": 0, "scaleX": 1, "scaleY": 1, "shearX": 0, "shearY": 0,
//         "inheritRotation": true, "inheritScale": true } ],
//     "slots": [                                                 back to front: the setup draw order
//       { "name": "body", "bone": "body", "color": "#FFFFFF", "attachment": "body" } ],
//     "ik": [ { "name": "armIk", "bones": ["upperArm", "foreArm"],   one bone, or a parent and its child
//               "target": "handTarget", "bendPositive": true, "mix": 1 } ],
//     "skins": {                                                 "default" is used for anything a skin lacks
//       "default": { "body": {                                   slot name ->
//           "body": { "path": "body.png",                        attachment key -> region
//                     "name": "body", "x": 0, "y": 0, "rotation": 0,
//                     "scaleX": 1, "scaleY": 1, "width": 1.2, "height": 1.5, "color": "#FFFFFF" } } } },
//     "events": { "step": { "int": 0, "float": 0, "string": "" } },
//     "animations": {
//       "idle": {
//         "duration": 2,                                         optional: else the last key's time
//         "bones": { "body": {
//             "rotate":    [ { "time": 0, "angle": 0, "curve": [0.4, 0, 0.6, 1] }, ... ],   degrees added to setup
//             "translate": [ { "time": 0, "x": 0, "y": 0, "curve": "stepped" } ],           offset from setup
//             "scale":     [ { "time": 0, "x": 1, "y": 1 } ] } },                           factors of setup
//         "slots": { "eye": {
//             "attachment": [ { "time": 0, "name": "eyeOpen" }, { "time": 1.2, "name": null } ],
//             "color":      [ { "time": 0, "color": "#FFFFFFFF", "curve": "linear" } ] } },
//         "events": [ { "time": 0.5, "name": "step", "int": 1, "float": 0.5, "string": "left" } ] } } }
//
// - A key's "curve" leads to the next key: "linear" (default), "stepped", or a
//   bezier [cx1, cy1, cx2, cy2] between (0, 0) and (1, 1). Keys are in time order.
// - Region "path"s are PNG files relative to the skeleton file's folder and
//   may not leave it; "name" defaults to the key, "path" to the name + ".png".
// - Keys starting with "_" are comments. Anything else unknown, a wrong type, a
//   missing reference or a value out of bounds fails the load with a
//   ContentException naming the file and the element, e.g.
//   "skeletons/tovik/skeleton.json: animation 'walk': bone 'leg': rotate key 2: 'time' must be a number".
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/gfx/Texture2D.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

class SkeletonJson {
public:
    // Sizes beyond these are treated as damage, not content.
    static constexpr size_t MaxFileBytes = 16u << 20;
    static constexpr int MaxNesting = 32;
    static constexpr size_t MaxBones = 1000, MaxSlots = 1000, MaxSkins = 500, MaxAnimations = 1000, MaxKeys = 100000;

    using TextureLoader = std::function<std::shared_ptr<gfx::Texture2D>(const std::filesystem::path&)>;

    // Reads `file` (a skeleton.json), loading its textures with libspng.
    static std::shared_ptr<SkeletonData> Load(const std::filesystem::path& file);
    // Reads JSON text; `label` names it in messages; textures come from
    // `textures` (paths under `folder`), or none when it is empty.
    static std::shared_ptr<SkeletonData> Read(std::string_view json, const std::string& label,
                                              const std::filesystem::path& folder, const TextureLoader& textures = {});
};

}  // namespace engine::skeleton
