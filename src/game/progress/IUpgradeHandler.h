#pragma once
// What to do with stored data when the app's version changes.
#include "game/progress/VersionCode.h"

namespace game::progress {

class IUpgradeHandler {
public:
    virtual ~IUpgradeHandler() = default;
    // The stored version differs from the running one (newer or older).
    virtual void OnUpgrade(VersionCode from, VersionCode to) = 0;
    // A first install.
    virtual void OnCreate(VersionCode to) = 0;
    // True when a version from before version tracking left data behind.
    virtual bool FindPlayerTrace() = 0;
    virtual void OnAncientUpgrade(VersionCode to) = 0;
};

}  // namespace game::progress
