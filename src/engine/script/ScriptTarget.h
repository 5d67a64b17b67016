#pragma once
// What the scripted player can see of the game: the visible objects that a
// tap may land on, with their hierarchy path, where they are on screen, their
// text and whether they take input. Sources (world sprites, the UI) collect
// them; the script runner and the UI dump read them.
#include <string>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;  // screen pixels, (0,0) top left
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

struct ScriptTarget {
    std::string path;  // object names from the root, joined by '/'
    ScreenRect rect;
    std::string text;           // the object's own text, "" when it has none
    bool interactable = false;  // a tap on it reaches a handler (a button, a collider...)
    bool handler = false;       // it has a pointer handler, taking taps now or not (a disabled button)
    bool drawn = true;          // false: an invisible hit area (alpha 0) that still catches pointers
};

// Something that knows some of the visible objects. Collect appends the
// active ones that are drawn (not faded out), and invisible hit areas that
// still catch pointers (drawn false), front-most first.
class IScriptTargetSource {
public:
    virtual ~IScriptTargetSource() = default;
    virtual void CollectTargets(std::vector<ScriptTarget>& out) = 0;
};

// The game's answer to "which screen is on top?" for {"until": {"screen": ...}}.
class IScriptProbe {
public:
    virtual ~IScriptProbe() = default;
    // The name of the current top screen, "" when none is shown.
    virtual std::string CurrentScreen() const = 0;
};

}  // namespace engine
