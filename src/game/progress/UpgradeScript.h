#pragma once
// Carries progress stored by older versions of the game over to today's keys.
#include <memory>

#include "engine/di/Deps.h"
#include "game/progress/IUpgradeHandler.h"

namespace game::album {
class Book;
}

namespace game::progress {

class IStoreUserProgress;

class UpgradeScript : public IUpgradeHandler {
public:
    // Written only by old versions.
    static constexpr const char* LastUnlockedLevel_Key = "LastUnlockedLevel";
    // Old versions wrote this literal key, "%s" and all, when a page was unlocked by reward.
    static constexpr const char* LegacyPageUnlocked_Key = "IsPageUnlocked%s";

    using Dependencies = engine::Deps<IStoreUserProgress, album::Book>;
    UpgradeScript(std::shared_ptr<IStoreUserProgress> userProgress, std::shared_ptr<album::Book> book);

    void OnUpgrade(VersionCode from, VersionCode to) override;
    void OnCreate(VersionCode to) override;
    bool FindPlayerTrace() override;
    void OnAncientUpgrade(VersionCode to) override;

private:
    void SaveUnlockedPagesAsGifts();

    std::shared_ptr<IStoreUserProgress> userProgress;
    std::shared_ptr<album::Book> book;
};

}  // namespace game::progress
