#pragma once
// Where a character's skin comes from: a named skin of the skeleton, or one
// assembled from one chosen skin per slot (remembered in the preferences).
// Storages are components of a configuration object in the scene; ApplySkin
// names one.
#include <memory>

namespace engine::skeleton {
class Skin;
class SkeletonData;
}  // namespace engine::skeleton

namespace game::story {

class SkinStorage {
public:
    virtual ~SkinStorage() = default;
    virtual std::shared_ptr<engine::skeleton::Skin> GetSkin(const engine::skeleton::SkeletonData& skeleton) const = 0;
    virtual std::shared_ptr<engine::skeleton::Skin> GetDefaultSkin(const engine::skeleton::SkeletonData& skeleton) const = 0;
};

}  // namespace game::story
