/*
 * Chooses at most one upgrade call on the handler from the stored and the running version, then
 * stores the running one for the next check.
 */
#include "game/progress/UpgradeManager.h"

#include "engine/prefs/Prefs.h"

#ifndef GAME_VERSION
#define GAME_VERSION "0.0.0"
#endif

namespace game::progress {

VersionCode UpgradeManager::CurrentVersion() { return VersionCode::Parse(GAME_VERSION); }

VersionCode UpgradeManager::StoredVersion() { return VersionCode::Parse(StoredVersionString()); }

std::string UpgradeManager::StoredVersionString() { return engine::Prefs::GetString(AppVersion_Key, "0.0.0"); }

void UpgradeManager::SetStoredVersionString(const std::string& text) { engine::Prefs::SetString(AppVersion_Key, text); }

void UpgradeManager::CheckAndUpgrade(IUpgradeHandler& handler) { CheckAndUpgrade(handler, CurrentVersion()); }

void UpgradeManager::CheckAndUpgrade(IUpgradeHandler& handler, VersionCode current) {
    VersionCode stored = StoredVersion();
    if (stored != VersionCode::None()) {
        // Stored 1.0.2 and running 1.1.5 gives OnUpgrade(1.0.2, 1.1.5); equal versions call
        // nothing.
        if (current != stored) handler.OnUpgrade(stored, current);
    } else if (handler.FindPlayerTrace()) {
        handler.OnAncientUpgrade(current);
    } else {
        handler.OnCreate(current);
    }
    // Written only after the handler returns: if it throws, the old version stays stored and the
    // next check tries again.
    SetStoredVersionString(current.ToString());
}

}  // namespace game::progress
