#pragma once
// The start of a run, for the players: the SDK's initialisation before the
// first scene loads, and the application manager once it has loaded.
namespace engine {
class World;
}

namespace game::app {

class AppStartup {
public:
    // Call once, after the world exists and before the first scene is asked for.
    static void BeforeFirstScene(engine::World& world);
};

}  // namespace game::app
