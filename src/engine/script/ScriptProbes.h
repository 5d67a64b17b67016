#pragma once
// Where the scripted player finds what it looks for: a World system
// (`world.System<ScriptProbes>()`) holding the target sources and the game's
// screen probe.
//
// The game installs its screen stack as the probe when it is created and
// removes it before it goes (SetScreenProbe(this) / ClearScreenProbe(this));
// a source does the same with AddSource / RemoveSource. Both are plain
// pointers: whoever installs one removes it before it is destroyed.
#include <optional>
#include <string>
#include <vector>

#include "engine/script/ScriptTarget.h"

namespace engine {

class World;

class ScriptProbes {
public:
    explicit ScriptProbes(World& world);
    ScriptProbes(const ScriptProbes&) = delete;
    ScriptProbes& operator=(const ScriptProbes&) = delete;

    void AddSource(IScriptTargetSource* source);
    void RemoveSource(IScriptTargetSource* source);
    // Every visible target of every source, in the sources' order.
    std::vector<ScriptTarget> VisibleTargets() const;

    void SetScreenProbe(IScriptProbe* probe) { screens_ = probe; }
    // Clears the probe only when it is still `probe`.
    void ClearScreenProbe(IScriptProbe* probe);
    // Empty when no probe is installed.
    std::optional<std::string> CurrentScreen() const;

private:
    std::vector<IScriptTargetSource*> sources_;
    IScriptProbe* screens_ = nullptr;
};

// True when `path` ends with `suffix` at a name boundary: "A/B/C" ends with
// "B/C" and "C", not with "/C" nor "b/C" nor "X/B/C".
bool PathEndsWith(const std::string& path, const std::string& suffix);

}  // namespace engine
