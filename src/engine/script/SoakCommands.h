#pragma once
// Script commands for long unattended runs (scripts/soak.sh):
//
//   {"monkey": 200, "seed": 7}            200 seeded random actions (RandomInput):
//                                         taps on visible interactable targets and
//                                         random points, drags, back presses; optional
//                                         "chances": {"back": 0.03, "point": 0.25, "drag": 0.07},
//                                         "spare": ["LevelScreen/Back"] (path endings never
//                                         tapped); the frame is drawn after each action
//   {"load_scene": "coloring"}            loads a scene of the build list alone (the
//                                         others unload); optional "timeout" seconds
//   {"memory": "after round 3"}           records the process's resident and peak
//                                         memory in the trace ("memory": label,
//                                         rss_kb, peak_kb)
//
// Each monkey action is recorded in the trace ("monkey": action, target, at) so
// that a failure can be traced back to the input that led to it. After 100
// actions in a row with nothing interactable on screen (counted across monkey
// lines) the trace gets one "monkey_stuck" entry listing what is visible: the
// player cannot go on.
namespace engine {

class ScriptRunner;

class SoakCommands {
public:
    static void Add(ScriptRunner& runner);
};

}  // namespace engine
