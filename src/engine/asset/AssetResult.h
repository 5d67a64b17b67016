#pragma once
// What a load of an asset hands back: the asset, or why it could not be had.
#include <memory>
#include <string>

#include "engine/core/AssetKey.h"
#include "engine/core/AsyncOperation.h"

namespace engine {

template <typename T>
struct AssetResult {
    AssetKey key;                // the key as the caller asked for it
    std::shared_ptr<T> asset;    // null when the load failed
    std::string error;           // "missing file content/x.png", "bad data: ...", ...

    bool Succeeded() const { return asset != nullptr && error.empty(); }
    bool Failed() const { return !Succeeded(); }
    explicit operator bool() const { return Succeeded(); }
};

class AssetLoader;

// One request of an asset. Done when its callback has run (or at once for an
// asset already loaded); routines can `co_await` it. Releasing the request
// (AssetLoader::ReleaseRequest) gives its reference back, or cancels it while
// it is still waiting.
template <typename T>
class AssetOperation : public AsyncOperation {
public:
    const AssetResult<T>& Result() const { return result_; }
    const std::shared_ptr<T>& Asset() const { return result_.asset; }
    const AssetKey& Key() const { return result_.key; }

private:
    friend class AssetLoader;
    AssetResult<T> result_;
    bool released_ = false;
};

}  // namespace engine
