#pragma once
// A screen that is always there (it registers before anyone pushes it), so
// there is nothing to load: loading, unloading and asking fail.
#include "game/contracts/ScreenReference.h"

namespace game::screens {

class ScreenReferenceNotLoadable : public ScreenReference {
public:
    using ScreenReference::ScreenReference;

    bool IsLoaded() const override;
    void Load(std::function<void()> callback) override;
    void Unload() override;
};

}  // namespace game::screens
