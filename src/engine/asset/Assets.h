#pragma once
// The current world's asset loader as a static facade, for code that has no
// world at hand (scene components, screen references).
#include "engine/asset/AssetLoader.h"

namespace engine {

class Assets {
public:
    static std::shared_ptr<AsyncOperation> InitializeAsync() { return AssetLoader::Current().InitializeAsync(); }

    template <typename T>
    static std::shared_ptr<AssetOperation<T>> LoadAsync(const AssetKey& key,
                                                        std::function<void(const AssetResult<T>&)> callback = {}) {
        return AssetLoader::Current().LoadAsync<T>(key, std::move(callback));
    }

    // Synchronous (see AssetLoader::LoadNow).
    template <typename T>
    static std::shared_ptr<T> Load(const AssetKey& key) {
        return AssetLoader::Current().LoadNow<T>(key);
    }

    static bool Release(const AssetKey& key) { return AssetLoader::Current().Release(key); }
    template <typename T>
    static bool ReleaseAsset(const std::shared_ptr<T>& asset) {
        return AssetLoader::Current().ReleaseAsset(asset);
    }
    template <typename T>
    static bool ReleaseRequest(const std::shared_ptr<AssetOperation<T>>& request) {
        return AssetLoader::Current().ReleaseRequest(request);
    }
};

}  // namespace engine
