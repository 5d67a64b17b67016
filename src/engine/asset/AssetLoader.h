#pragma once
// Assets by key, loaded on worker threads and handed out on the main thread
// with counted references.
//
// A key is a path under the content folder ("sprites/star.png") or a stable id
// that the catalogue content/assets.json maps to a path
// ({"ids": {"book": "book.json"}}). Loads of one asset by its id and by its
// path share one entry.
//
// Rules the game relies on:
// - InitializeAsync reads the catalogue and completes in a later frame. Loads
//   asked for before it completes wait for it (a load starts initialisation
//   itself when nobody has).
// - A load reads and decodes the file on a worker thread; its callback runs on
//   the main thread in the scene phase of a later frame than the request.
// - A load of an asset that is already loaded counts one more user and
//   completes at once: the callback runs inside LoadAsync, before it returns.
// - A load of a key that is still loading joins that load: one decode, one
//   callback per request, one reference per request.
// - A failed load (missing file, bad data, bad key, another type) calls back in
//   a later frame with the reason and holds no reference.
// - Release gives one reference back; at zero the loader drops the asset.
//   Releasing a key that is still loading cancels its latest request (that
//   callback never runs; its operation completes with "released before it
//   loaded"); with no request left the decoded result is dropped.
// - Callbacks that throw are logged; the others still run. No callback runs
//   once the world is gone.
//
// Everything here is called on the main thread; decoders run on workers and
// must touch nothing but their file.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/asset/AssetKey.h"
#include "engine/asset/AssetResult.h"
#include "engine/asset/AssetWorkerPool.h"
#include "engine/core/Exceptions.h"
#include "engine/core/FramePhase.h"
#include "engine/core/Log.h"
#include "engine/scene/AsyncOperation.h"

namespace engine {

class World;

// The raw bytes of a file (the built-in loader for any file).
struct AssetBytes {
    std::vector<std::uint8_t> bytes;
};

class AssetLoader : public IFrameSystem {
public:
    // Turns the file of a key into an asset; throws (any std::exception) on bad
    // data. Runs on a worker thread.
    template <typename T>
    using Decoder = std::function<std::shared_ptr<T>(const std::filesystem::path&)>;

    explicit AssetLoader(World& world);
    ~AssetLoader() override;
    AssetLoader(const AssetLoader&) = delete;
    AssetLoader& operator=(const AssetLoader&) = delete;

    // The current world's loader.
    static AssetLoader& Current();

    // --- initialisation ----------------------------------------------------------
    // Reads content/assets.json (absent: no ids). The same operation on every
    // call. A bad catalogue completes the operation with its reason; loads by
    // path still work.
    std::shared_ptr<AsyncOperation> InitializeAsync();
    bool IsInitialized() const { return state_ == InitState::Ready; }

    // --- loader types ---------------------------------------------------------------
    // One decoder per C++ type, registered once (a second registration is an
    // error). Built in: nlohmann::json, AssetBytes, gfx::Texture2D (PNG).
    template <typename T>
    void RegisterType(std::string typeName, Decoder<T> decoder);
    // A record read from a JSON file through its from_json.
    template <typename T>
    void RegisterJsonType(std::string typeName);
    // Parses a JSON file; the error says where the text is wrong.
    static nlohmann::json ReadJson(const std::filesystem::path& file);
    template <typename T>
    bool IsTypeRegistered() const {
        return types_.count(std::type_index(typeid(T))) != 0;
    }

    // --- loading ----------------------------------------------------------------------
    // `callback` may be empty (poll or await the operation instead). Loading a
    // type without a registered decoder is an InvalidOperationException.
    template <typename T>
    std::shared_ptr<AssetOperation<T>> LoadAsync(const AssetKey& key,
                                                 std::function<void(const AssetResult<T>&)> callback = {});

    // --- releasing ------------------------------------------------------------------
    // Loads on the calling (main) thread, now: the asset already loaded under
    // that key is shared; otherwise the file is decoded at once and handed out
    // without a reference count (the loader does not keep it). For the few
    // places that cannot wait a frame (a screen's first picture). Fails with a
    // ContentException naming the key (missing file, bad data, bad key).
    template <typename T>
    std::shared_ptr<T> LoadNow(const AssetKey& key) {
        return std::static_pointer_cast<T>(LoadNowRaw(std::type_index(typeid(T)), typeid(T).name(), key));
    }

    // Each returns false, with an error line, when there is nothing to release.
    bool Release(const AssetKey& key);
    // Releases the asset that a load handed out (whatever key it was loaded by).
    template <typename T>
    bool ReleaseAsset(const std::shared_ptr<T>& asset) {
        return ReleasePointer(static_cast<const void*>(asset.get()));
    }
    // Releases what one request holds: its reference once it has completed,
    // or the request itself while it still waits. Only once per request.
    template <typename T>
    bool ReleaseRequest(const std::shared_ptr<AssetOperation<T>>& request);

    // --- state ----------------------------------------------------------------------
    bool IsLoaded(const AssetKey& key) const;
    // References handed out plus requests still waiting for the asset (before
    // the catalogue is read, those asked for by this very key).
    int ReferenceCount(const AssetKey& key) const;
    // Assets the loader holds now (loaded or loading).
    size_t EntryCount() const { return entries_.size(); }
    // The path a key stands for, relative to the content folder; throws
    // ArgumentException for a key that leaves it.
    std::string ResolveKey(const AssetKey& key) const;

    // Blocks until the workers have nothing left to do, so that the next frame
    // delivers every finished load (tests).
    void WaitForWorkers();

    void OnFrame(FramePhase phase) override;

private:
    enum class InitState { NotStarted, Loading, Ready };
    enum class EntryState { Loading, Loaded };

    struct Request {
        std::shared_ptr<AsyncOperation> operation;
        // Stores the outcome in the operation (cannot throw).
        std::function<void(const std::shared_ptr<void>&, const std::string&)> setResult;
        std::function<void()> callback;
        uint64_t frame = 0;  // frame of the request; delivery waits for a later one
        AssetKey key;
        std::type_index type;
    };

    struct Entry {
        Entry(std::type_index t, std::string name) : type(t), typeName(std::move(name)) {}
        std::type_index type;
        std::string typeName;
        EntryState state = EntryState::Loading;
        std::shared_ptr<void> asset;
        int references = 0;             // handed out
        std::vector<Request> waiting;   // not yet called back
    };

    struct FailedRequest {
        Request request;
        std::string error;
    };

    struct TypeEntry {
        std::string name;
        std::function<std::shared_ptr<void>(const std::filesystem::path&)> decode;
    };

    // What a worker hands back to the main thread.
    struct WorkResult {
        bool catalogue = false;
        std::string path;  // entry key
        std::shared_ptr<void> asset;
        std::unordered_map<std::string, std::string> ids;
        std::string error;
    };
    struct Inbox {
        std::mutex mutex;
        std::vector<WorkResult> results;
    };

    void RegisterDecoder(std::type_index type, std::string name,
                         std::function<std::shared_ptr<void>(const std::filesystem::path&)> decode);
    void RegisterBuiltins();
    std::shared_ptr<void> LoadNowRaw(std::type_index type, const char* rawName, const AssetKey& key);
    const TypeEntry& TypeFor(std::type_index type, const char* rawName) const;
    void Submit(Request request);
    void Start(Request request);
    void Fail(Request request, std::string error);
    void Deliver(Request& request, const std::shared_ptr<void>& asset, const std::string& error);
    bool CancelWaiting(const AsyncOperation* operation);
    bool ReleasePointer(const void* asset);
    bool ReleaseEntry(const std::string& path, const std::string& what);
    void ApplyResults();
    void DeliverDue();
    uint64_t Frame() const;
    void CheckMainThread(const char* what) const;

    World& world_;
    std::thread::id mainThread_;
    InitState state_ = InitState::NotStarted;
    std::shared_ptr<AsyncOperation> initOperation_;
    std::unordered_map<std::string, std::string> ids_;
    std::unordered_map<std::type_index, TypeEntry> types_;
    std::unordered_map<std::string, Entry> entries_;  // by path under the content folder
    std::vector<Request> beforeInit_;
    std::vector<FailedRequest> failed_;
    std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
    AssetWorkerPool workers_;
};

// --- templates --------------------------------------------------------------------------

template <typename T>
void AssetLoader::RegisterType(std::string typeName, Decoder<T> decoder) {
    if (!decoder) throw ArgumentException("AssetLoader::RegisterType: the decoder is empty");
    RegisterDecoder(std::type_index(typeid(T)), std::move(typeName),
                    [decoder = std::move(decoder)](const std::filesystem::path& file) -> std::shared_ptr<void> {
                        return std::static_pointer_cast<void>(decoder(file));
                    });
}

template <typename T>
void AssetLoader::RegisterJsonType(std::string typeName) {
    RegisterType<T>(std::move(typeName), [](const std::filesystem::path& file) {
        return std::make_shared<T>(ReadJson(file).template get<T>());
    });
}

template <typename T>
std::shared_ptr<AssetOperation<T>> AssetLoader::LoadAsync(const AssetKey& key,
                                                          std::function<void(const AssetResult<T>&)> callback) {
    CheckMainThread("LoadAsync");
    const std::type_index type(typeid(T));
    TypeFor(type, typeid(T).name());  // unregistered types are a programming error: throw now

    auto operation = std::make_shared<AssetOperation<T>>();
    operation->result_.key = key;
    AssetOperation<T>* op = operation.get();
    Request request{
        operation,
        [op](const std::shared_ptr<void>& asset, const std::string& error) {
            op->result_.asset = error.empty() ? std::static_pointer_cast<T>(asset) : nullptr;
            op->result_.error = error;
        },
        callback ? std::function<void()>([op, cb = std::move(callback)] { cb(op->result_); }) : std::function<void()>(),
        Frame(),
        key,
        type,
    };
    Submit(std::move(request));
    return operation;
}

template <typename T>
bool AssetLoader::ReleaseRequest(const std::shared_ptr<AssetOperation<T>>& request) {
    CheckMainThread("ReleaseRequest");
    if (!request || request->released_) {
        Log::Error("AssetLoader", "ReleaseRequest: the request was already released");
        return false;
    }
    // Handed out already when its callback runs, before the operation completes.
    const bool delivered = request->IsDone() || request->result_.asset || !request->result_.error.empty();
    if (!delivered) {
        if (!CancelWaiting(request.get())) return false;
        request->released_ = true;
        return true;
    }
    if (!request->result_.Succeeded()) {
        Log::Error("AssetLoader", "ReleaseRequest: the load of '{}' failed and holds nothing", request->result_.key.key);
        return false;
    }
    request->released_ = true;
    return ReleasePointer(static_cast<const void*>(request->result_.asset.get()));
}

}  // namespace engine
