#pragma once
// A screen that lives in a scene of its own: loading it loads that scene on
// top of the others and, once it has loaded, lets 16 ms of real time pass
// before going on (the screen's own start-up settles in that time).
// Unloading starts the scene's unload and does not wait for it.
#include <string>

#include "game/contracts/ScreenReference.h"

namespace game::screens {

class ScreenReferenceFromScene : public ScreenReference {
public:
    using ScreenReference::ScreenReference;

    // --- asset data ---
    int m_sceneIndex = -1;
    // Instead of the index: the scene's name in the build list, which keeps
    // the reference right when scenes are added to the list.
    std::string m_sceneName;
    // The build index of the screen's scene (from the name when one is given; -1 when unknown).
    int SceneIndex() const;

    static constexpr float SettleSeconds = 0.016f;

    // Whether the scene is loaded now (nothing in the game relies on it).
    bool IsLoaded() const override;
    // A load that fails logs an error and never calls back.
    void Load(std::function<void()> callback) override;
    void Unload() override;
};

}  // namespace game::screens
