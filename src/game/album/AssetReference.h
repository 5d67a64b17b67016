#pragma once
// A reference to an asset of the asset loader by its key, which can also load
// the asset itself and hold that one load (its own operation handle).
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/asset/Assets.h"

namespace game::album {

class AssetReference {
public:
    AssetReference() = default;
    explicit AssetReference(std::string assetGuid) : guid_(std::move(assetGuid)) {}
    // One object per referenced load: entries that copy it share it.
    AssetReference(const AssetReference&) = delete;
    AssetReference& operator=(const AssetReference&) = delete;

    const std::string& AssetGUID() const { return guid_; }
    engine::AssetKey RuntimeKey() const { return engine::AssetKey(guid_); }
    bool RuntimeKeyIsValid() const { return !guid_.empty(); }

    // Loads the asset through this reference; one load at a time.
    template <typename T>
    std::shared_ptr<engine::AssetOperation<T>> LoadAssetAsync();
    // True while the reference holds a load of its own.
    bool IsValid() const { return operation_ != nullptr; }
    bool IsDone() const { return operation_ && operation_->IsDone(); }
    const std::shared_ptr<engine::AsyncOperation>& OperationHandle() const { return operation_; }
    // The asset this reference loaded, when it is a T and its load is done.
    template <typename T>
    std::shared_ptr<T> Asset() const;
    // Gives back the reference's own load; nothing when it holds none.
    void ReleaseAsset();

private:
    void ClearOperation() {
        operation_.reset();
        asset_ = {};
        release_ = {};
    }

    std::string guid_;
    std::shared_ptr<engine::AsyncOperation> operation_;
    std::type_index type_ = typeid(void);
    std::function<std::shared_ptr<void>()> asset_;
    std::function<void()> release_;
};

template <typename T>
std::shared_ptr<engine::AssetOperation<T>> AssetReference::LoadAssetAsync() {
    if (operation_)
        throw engine::InvalidOperationException("AssetReference '" + guid_ + "' already holds a load; release it first");
    auto op = engine::Assets::LoadAsync<T>(RuntimeKey());
    operation_ = op;
    type_ = typeid(T);
    asset_ = [op] { return std::static_pointer_cast<void>(op->Asset()); };
    release_ = [op] { engine::Assets::ReleaseRequest(op); };
    return op;
}

template <typename T>
std::shared_ptr<T> AssetReference::Asset() const {
    if (!IsDone() || type_ != std::type_index(typeid(T))) return nullptr;
    return std::static_pointer_cast<T>(asset_());
}

inline void AssetReference::ReleaseAsset() {
    if (!operation_) return;
    auto release = std::move(release_);
    ClearOperation();
    release();
}

}  // namespace game::album
