/*
 * Supplies one rig description as JSON text and a helper that parses it into skeleton data. Tests
 * of the animation state call the helper, while component tests write the text to a content folder
 * and load it as an asset. Both compute their expected numbers from these values, so a changed
 * offset, key or animation count shows up as failures there.
 */
#pragma once
// A small rig for skeleton tests: root > body > arm > hand, plus an IK target.
#include <memory>
#include <string>

#include "engine/skeleton/SkeletonJson.h"

namespace skeleton_test {

// In the setup pose arm is at (1, 1), hand at (2, 1) and target at (2, 0). The IK mix of 0 leaves
// the constraint without effect until a test raises it.
inline const char* RigJson = R"({
  "bones": [
    { "name": "root" },
    { "name": "body", "parent": "root", "y": 1 },
    { "name": "arm", "parent": "body", "x": 1, "length": 1 },
    { "name": "hand", "parent": "arm", "x": 1, "length": 0.5 },
    { "name": "target", "parent": "root", "x": 2 }
  ],
  "slots": [
    { "name": "body", "bone": "body", "attachment": "torso" },
    { "name": "arm", "bone": "arm", "attachment": "sleeve", "color": "#FF000080" }
  ],
  "ik": [ { "name": "reach", "bones": ["arm", "hand"], "target": "target", "mix": 0 } ],
  "skins": {
    "default": {
      "body": { "torso": { "path": "torso.png", "width": 2, "height": 1 } },
      "arm": { "sleeve": { "path": "sleeve.png", "x": 0.5, "width": 1, "height": 0.2 } }
    },
    "red": { "body": { "torso": { "name": "torsoRed", "path": "torso.png", "width": 2, "height": 1 } } },
    "blue": { "arm": { "sleeve": { "name": "sleeveBlue", "path": "sleeve.png", "width": 1, "height": 0.2 } } }
  },
  "events": { "step": { "int": 7 } },
  "animations": {
    "move": { "bones": { "body": { "translate": [ { "time": 0, "x": 0 }, { "time": 1, "x": 4 } ] } } },
    "turn": { "bones": { "body": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 1, "angle": 90 } ] } } },
    "hop": { "bones": { "body": { "translate": [ { "time": 0, "y": 0, "curve": "stepped" }, { "time": 1, "y": 2 } ] } } },
    "ease": { "bones": { "body": { "rotate": [ { "time": 0, "angle": 0, "curve": [0.42, 0, 0.58, 1] },
                                               { "time": 1, "angle": 100 } ] } } },
    "walk": { "duration": 1,
              "bones": { "arm": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 0.5, "angle": 30 }, { "time": 1, "angle": 0 } ] } },
              "events": [ { "time": 0.25, "name": "step" } ] },
    "fade": { "slots": { "arm": { "color": [ { "time": 0, "color": "#FFFFFF" }, { "time": 1, "color": "#000000" } ],
                                  "attachment": [ { "time": 0, "name": "sleeve" }, { "time": 0.5, "name": null } ] } } }
  }
})";

// Parses the text anew on each call, so no two callers share data.
inline std::shared_ptr<engine::skeleton::SkeletonData> Rig() {
    return engine::skeleton::SkeletonJson::Read(RigJson, "rig.json", {});
}

}  // namespace skeleton_test
