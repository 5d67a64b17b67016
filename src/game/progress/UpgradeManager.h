#pragma once
// Compares the running app version with the one the previous run stored and
// calls the upgrade handler once for the difference.
#include <string>

#include "game/progress/IUpgradeHandler.h"
#include "game/progress/VersionCode.h"

namespace game::progress {

class UpgradeManager {
public:
    static constexpr const char* AppVersion_Key = "AppVersion";

    // The build's version.
    static VersionCode CurrentVersion();
    static VersionCode StoredVersion();
    static std::string StoredVersionString();
    static void SetStoredVersionString(const std::string& text);

    static void CheckAndUpgrade(IUpgradeHandler& handler);
    // The same against a given running version (tests, tools).
    static void CheckAndUpgrade(IUpgradeHandler& handler, VersionCode current);
};

}  // namespace game::progress
