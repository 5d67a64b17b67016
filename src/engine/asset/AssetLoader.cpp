/*
 * Loads files on worker threads and hands the decoded assets out on the main thread with counted
 * references. A request waits in beforeInit_ until the catalogue is read, then joins or creates
 * the entry for its path, whose file a worker decodes. Workers report only through the
 * mutex-guarded inbox, which OnFrame empties in the scene loading phase before it delivers the
 * requests made in earlier frames. The other containers have no lock and belong to the main
 * thread. Callbacks and completion handlers may call back into the loader, so its state is brought
 * up to date before they run.
 */
#include "engine/asset/AssetLoader.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/core/Content.h"
#include "engine/core/World.h"
#include "engine/gfx/Png.h"
#include "engine/render/Sprite.h"
#include "engine/gfx/Texture2D.h"

namespace engine {

namespace {

constexpr const char* CatalogueFile = "assets.json";
// Because this text is not empty, setResult stores it as the error and leaves the asset null, so a
// cancelled request reads as a failed one.
constexpr const char* CancelledError = "released before it loaded";

// Runs on a worker, where its exceptions become the error of the catalogue result. A document
// without "ids" is valid and maps nothing, while a single id that is not a string rejects the
// whole catalogue.
std::unordered_map<std::string, std::string> ParseCatalogue(const nlohmann::json& document) {
    if (!document.is_object()) throw ContentException("the catalogue is not a JSON object");
    std::unordered_map<std::string, std::string> ids;
    auto found = document.find("ids");
    if (found == document.end()) return ids;
    if (!found->is_object()) throw ContentException("\"ids\" is not an object");
    for (const auto& [id, path] : found->items()) {
        if (!path.is_string()) throw ContentException("the id '" + id + "' does not name a path");
        ids.emplace(id, path.get<std::string>());
    }
    return ids;
}

}  // namespace

// The thread that constructs the loader becomes the main thread for every later check.
AssetLoader::AssetLoader(World& world) : world_(world), mainThread_(std::this_thread::get_id()) {
    world_.RunInPhase(FramePhase::SceneLoading, this);
    RegisterBuiltins();
}

AssetLoader::~AssetLoader() {
    // Work in flight finishes on its thread and is dropped with the inbox; the
    // callbacks still waiting go away unrun.
    workers_.Shutdown();
}

AssetLoader& AssetLoader::Current() {
    World* world = World::Current();
    if (!world) throw InvalidOperationException("AssetLoader: there is no world");
    return world->System<AssetLoader>();
}

// --- types ----------------------------------------------------------------------------

void AssetLoader::RegisterBuiltins() {
    RegisterType<nlohmann::json>("json", [](const std::filesystem::path& file) {
        return std::make_shared<nlohmann::json>(ReadJson(file));
    });
    RegisterType<AssetBytes>("bytes", [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        if (!in) throw ContentException("cannot open " + file.generic_string());
        auto asset = std::make_shared<AssetBytes>();
        asset->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return asset;
    });
    // The texture is named after the file without folder or extension: "sprites/star.png" becomes
    // "star".
    RegisterType<gfx::Texture2D>("texture", [](const std::filesystem::path& file) {
        auto texture = std::make_shared<gfx::Texture2D>(gfx::Png::Load(file));
        texture->SetName(file.stem().string());
        return texture;
    });
    // A sprite is the whole picture, centered, at the default pixels per unit.
    RegisterType<Sprite>("sprite", [](const std::filesystem::path& file) {
        auto texture = std::make_shared<gfx::Texture2D>(gfx::Png::Load(file));
        texture->SetName(file.stem().string());
        return std::make_shared<Sprite>(std::move(texture));
    });
}

void AssetLoader::RegisterDecoder(std::type_index type, std::string name,
                                  std::function<std::shared_ptr<void>(const std::filesystem::path&)> decode) {
    CheckMainThread("RegisterType");
    // The name only appears in messages; types are told apart by their type_index.
    if (name.empty()) name = type.name();
    auto found = types_.find(type);
    if (found != types_.end())
        throw InvalidOperationException("AssetLoader: a loader for '" + found->second.name + "' is already registered");
    types_.emplace(type, TypeEntry{std::move(name), std::move(decode)});
}

const AssetLoader::TypeEntry& AssetLoader::TypeFor(std::type_index type, const char* rawName) const {
    auto found = types_.find(type);
    if (found == types_.end())
        throw InvalidOperationException(std::string("AssetLoader: no loader is registered for the type ") + rawName);
    return found->second;
}

// Malformed text leaves as the JSON library's own exception, not a ContentException, so callers
// that want to name the file or key catch std::exception.
nlohmann::json AssetLoader::ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentException("cannot open " + file.generic_string());
    return nlohmann::json::parse(in);
}

// --- initialisation ----------------------------------------------------------------

std::shared_ptr<AsyncOperation> AssetLoader::InitializeAsync() {
    CheckMainThread("InitializeAsync");
    if (initOperation_) return initOperation_;
    initOperation_ = std::make_shared<AsyncOperation>();
    state_ = InitState::Loading;
    const std::filesystem::path file = Content::Resolve(CatalogueFile);
    // The task captures the shared inbox and the path but not the loader, so it touches no member
    // that the main thread uses without a lock.
    workers_.Submit([inbox = inbox_, file] {
        WorkResult result;
        result.catalogue = true;
        std::error_code ec;
        // A missing catalogue is no error: the result goes back with no ids and an empty error.
        if (std::filesystem::exists(file, ec)) {
            try {
                result.ids = ParseCatalogue(ReadJson(file));
            } catch (const std::exception& e) {
                result.error = std::string("bad data: ") + e.what();
            }
        }
        std::lock_guard lock(inbox->mutex);
        inbox->results.push_back(std::move(result));
    });
    return initOperation_;
}

// --- loading ----------------------------------------------------------------------------

std::string AssetLoader::ResolveKey(const AssetKey& key) const {
    // Turns an id or a path into the one spelling used as the key of entries_. With "book" mapped
    // to "book.json", the keys "book", "book.json" and "x/../book.json" all give "book.json". Text
    // that is not a known id is taken as a path, and an id is looked up once, so ids do not chain.
    if (key.Empty()) throw ArgumentException("the key is empty");
    auto id = ids_.find(key.key);
    const std::string& text = id != ids_.end() ? id->second : key.key;
    std::string path = std::filesystem::path(text).lexically_normal().generic_string();
    Content::Resolve(path);  // throws for keys that leave the content folder
    return path;
}

// Works without waiting for the catalogue; until that is read, ids_ is empty and an id is treated
// as a plain path. A file that is still loading, or is held as another type, is decoded again here
// into a separate object that never enters entries_, so there is nothing to release for it.
std::shared_ptr<void> AssetLoader::LoadNowRaw(std::type_index type, const char* rawName, const AssetKey& key) {
    CheckMainThread("LoadNow");
    const TypeEntry& entry = TypeFor(type, rawName);
    std::string path;
    try {
        path = ResolveKey(key);
    } catch (const Exception& e) {
        throw ContentException("Cannot load '" + key.key + "': bad key: " + e.what());
    }
    if (auto it = entries_.find(path); it != entries_.end() && it->second.state == EntryState::Loaded && it->second.type == type)
        return it->second.asset;
    const std::filesystem::path file = Content::Resolve(path);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        throw ContentException("Cannot load '" + key.key + "': no file " + file.string());
    try {
        return entry.decode(file);
    } catch (const std::exception& e) {
        throw ContentException("Cannot load '" + key.key + "' as " + entry.name + ": " + e.what());
    }
}

void AssetLoader::Submit(Request request) {
    // InitializeAsync only queues work, and the state turns Ready in ApplyResults, so the request
    // that starts initialisation is itself queued below.
    if (state_ == InitState::NotStarted) InitializeAsync();
    if (state_ != InitState::Ready) {
        beforeInit_.push_back(std::move(request));
        return;
    }
    Start(std::move(request));
}

// Expects the catalogue to have been applied, since the key is resolved through ids_. Depending on
// the entry found, the request fails, is delivered on the spot, joins a running load or starts a
// new one.
void AssetLoader::Start(Request request) {
    std::string path;
    try {
        path = ResolveKey(request.key);
    } catch (const Exception& e) {
        Fail(std::move(request), std::string("bad key: ") + e.what());
        return;
    }
    const TypeEntry& type = TypeFor(request.type, request.type.name());

    auto found = entries_.find(path);
    if (found != entries_.end()) {
        Entry& entry = found->second;
        // Entries are keyed by path alone and keep the type of their first request. A picture held
        // as a Sprite therefore cannot also be loaded as a Texture2D until that entry is gone,
        // even while it is still loading.
        if (entry.type != request.type) {
            Fail(std::move(request), "bad type: '" + path + "' is loaded as " + entry.typeName + ", not " + type.name);
        } else if (entry.state == EntryState::Loaded) {
            // The reference is counted before the callback so that the callback can already
            // release it. The local copy of the pointer keeps the asset alive if that release
            // erases the entry.
            ++entry.references;
            auto asset = entry.asset;
            Deliver(request, asset, {});
        } else {
            entry.waiting.push_back(std::move(request));
        }
        return;
    }

    // The entry exists before the work is submitted, so later loads of the path find it in the
    // Loading state and join instead of decoding again.
    Entry& entry = entries_.try_emplace(path, request.type, type.name).first->second;
    entry.waiting.push_back(std::move(request));
    // The decoder is copied into the task, so the worker never reads types_.
    workers_.Submit([inbox = inbox_, path, file = Content::Resolve(path), decode = type.decode] {
        WorkResult result;
        result.path = path;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) {
            result.error = "missing file content/" + path;
        } else {
            try {
                result.asset = decode(file);
                // Without this a null asset would be stored as Loaded and handed out as a success.
                if (!result.asset) result.error = "bad data: the loader made nothing of it";
            } catch (const std::exception& e) {
                result.error = std::string("bad data: ") + e.what();
            } catch (...) {
                // Whatever a decoder throws has to become a result: with none in the inbox the
                // entry would stay Loading and its requests would never be called back.
                result.error = "bad data: unknown error";
            }
        }
        std::lock_guard lock(inbox->mutex);
        inbox->results.push_back(std::move(result));
    });
}

// Failures are parked rather than reported here, because Start can run inside LoadAsync and the
// caller must get its operation back before the callback runs. DeliverDue reports them.
void AssetLoader::Fail(Request request, std::string error) {
    failed_.push_back(FailedRequest{std::move(request), std::move(error)});
}

// The order matters: the result is stored first because the callback reads it, and the operation
// completes last. In between, ReleaseRequest recognises the request as handed out by its stored
// result, although IsDone is not yet true. Exceptions are caught at both steps, so one faulty
// handler cannot stop the deliveries that follow.
void AssetLoader::Deliver(Request& request, const std::shared_ptr<void>& asset, const std::string& error) {
    request.setResult(asset, error);
    if (!error.empty()) Log::Warning("AssetLoader", "Cannot load '{}': {}", request.key.key, error);
    if (request.callback) {
        try {
            request.callback();
        } catch (const std::exception& e) {
            Log::Error("AssetLoader", "The callback for '{}' threw: {}", request.key.key, e.what());
        } catch (...) {
            Log::Error("AssetLoader", "The callback for '{}' threw", request.key.key);
        }
    }
    try {
        request.operation->Complete(error);
    } catch (...) {
        Log::Error("AssetLoader", "A completion handler for '{}' threw", request.key.key);
    }
}

// --- frames -------------------------------------------------------------------------------

uint64_t AssetLoader::Frame() const { return world_.GetTimeState().frameCount; }

void AssetLoader::OnFrame(FramePhase phase) {
    if (phase != FramePhase::SceneLoading) return;
    // Results are applied first, so a load that finished since the last frame can be delivered in
    // this same call.
    ApplyResults();
    DeliverDue();
}

void AssetLoader::ApplyResults() {
    std::vector<WorkResult> results;
    {
        std::lock_guard lock(inbox_->mutex);
        // Swapping keeps the lock short: workers can go on adding results while the batch is
        // handled, and those wait for the next frame.
        results.swap(inbox_->results);
    }
    for (auto& result : results) {
        if (result.catalogue) {
            // The ids and the Ready state must be in place before the queued requests start,
            // because Start resolves their keys through ids_. A bad catalogue also ends in Ready,
            // with no ids, so loads by path go on.
            ids_ = std::move(result.ids);
            state_ = InitState::Ready;
            std::string error;
            if (!result.error.empty()) {
                error = "content/" + std::string(CatalogueFile) + ": " + result.error;
                Log::Error("AssetLoader", "Bad asset catalogue {}", error);
            }
            auto queued = std::move(beforeInit_);
            beforeInit_.clear();
            for (auto& request : queued) Start(std::move(request));
            // Completes after the queued requests have started, so a handler that loads one of the
            // same keys joins the entry already there.
            initOperation_->Complete(error);
            continue;
        }
        auto found = entries_.find(result.path);
        if (found == entries_.end()) continue;
        Entry& entry = found->second;
        if (!result.error.empty()) {
            // A failed key holds nothing: its requests fail and a later load tries again.
            for (auto& request : entry.waiting) Fail(std::move(request), result.error);
            entries_.erase(found);
        } else if (entry.references == 0 && entry.waiting.empty()) {
            entries_.erase(found);  // every request was released while it loaded
        } else {
            // Only marks the asset as available; the waiting requests get their references one at
            // a time in DeliverDue.
            entry.state = EntryState::Loaded;
            entry.asset = std::move(result.asset);
        }
    }
}

void AssetLoader::DeliverDue() {
    const uint64_t now = Frame();
    // A request made in frame 10 is not due in frame 10 but is in frame 11, however fast the
    // worker was.
    auto isDue = [now](const Request& r) { return r.frame < now; };

    // Callbacks may load and release, so every step looks the state up again.
    std::vector<FailedRequest> due;
    // Due failures move to a local list first, since a callback may start another bad load and so
    // append to failed_ while this runs.
    for (auto it = failed_.begin(); it != failed_.end();) {
        if (isDue(it->request)) {
            due.push_back(std::move(*it));
            it = failed_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& failure : due) Deliver(failure.request, nullptr, failure.error);

    // Collects paths, not iterators or references, because callbacks can insert and erase entries
    // before their turn comes.
    std::vector<std::string> ready;
    for (const auto& [path, entry] : entries_)
        if (entry.state == EntryState::Loaded && std::any_of(entry.waiting.begin(), entry.waiting.end(), isDue))
            ready.push_back(path);
    for (const auto& path : ready) {
        for (;;) {
            auto found = entries_.find(path);
            if (found == entries_.end() || found->second.state != EntryState::Loaded) break;
            Entry& entry = found->second;
            // Takes the first due request in the list, so requests for one asset are called back
            // in the order they were made.
            auto next = std::find_if(entry.waiting.begin(), entry.waiting.end(), isDue);
            if (next == entry.waiting.end()) break;
            Request request = std::move(*next);
            // Leaves the waiting list before its callback runs, so the request can be neither
            // delivered twice nor cancelled as waiting. From here on it counts as a reference.
            entry.waiting.erase(next);
            ++entry.references;
            auto asset = entry.asset;
            Deliver(request, asset, {});
        }
    }
}

// --- releasing -----------------------------------------------------------------------------

bool AssetLoader::Release(const AssetKey& key) {
    CheckMainThread("Release");
    std::string path;
    try {
        path = ResolveKey(key);
    } catch (const Exception& e) {
        Log::Error("AssetLoader", "Release of '{}': {}", key.key, e.what());
        return false;
    }
    // Until the catalogue is read no load has started: the latest request still
    // waiting for it under this key is the one to cancel.
    auto waiting = std::find_if(beforeInit_.rbegin(), beforeInit_.rend(), [&](const Request& r) { return r.key == key; });
    if (waiting != beforeInit_.rend()) {
        Request request = std::move(*waiting);
        // A reverse iterator's base() lies one element further on, so it is advanced first: in [A,
        // B, C], with waiting at C, next(waiting).base() points to C.
        beforeInit_.erase(std::next(waiting).base());
        request.setResult(nullptr, CancelledError);
        // Completes only after the request has left the list, because a handler may load or
        // release again. The request's callback is not run.
        request.operation->Complete(CancelledError);
        return true;
    }
    return ReleaseEntry(path, key.key);
}

bool AssetLoader::ReleasePointer(const void* asset) {
    CheckMainThread("ReleaseAsset");
    // The path passed on is the map's own key, and ReleaseEntry may erase that node, so the loop
    // must return at once instead of advancing.
    if (asset)
        for (const auto& [path, entry] : entries_)
            if (entry.state == EntryState::Loaded && entry.asset.get() == asset) return ReleaseEntry(path, path);
    Log::Error("AssetLoader", "Release of an asset that the loader does not hold");
    return false;
}

// Gives back a handed-out reference first and cancels a waiting request only when there is none.
// With one reference and two requests waiting, the first call drops the reference, the second
// cancels the newest request, the third cancels the other and, if the asset is loaded, erases the
// entry. Since path may refer to the key of that entry, it must not be read after the erase.
bool AssetLoader::ReleaseEntry(const std::string& path, const std::string& what) {
    auto found = entries_.find(path);
    if (found == entries_.end()) {
        Log::Error("AssetLoader", "Release of '{}', which holds no reference", what);
        return false;
    }
    Entry& entry = found->second;
    std::shared_ptr<AsyncOperation> cancelled;
    if (entry.references > 0) {
        --entry.references;
    } else if (!entry.waiting.empty()) {
        Request request = std::move(entry.waiting.back());
        entry.waiting.pop_back();
        request.setResult(nullptr, CancelledError);
        // Kept aside so that its handlers run after the entry is settled; they may call the loader
        // and invalidate the entry reference.
        cancelled = std::move(request.operation);
    } else {
        Log::Error("AssetLoader", "Release of '{}', which holds no reference", what);
        return false;
    }
    // A loading entry stays until its worker is done; its result is then dropped.
    if (entry.state == EntryState::Loaded && entry.references == 0 && entry.waiting.empty()) entries_.erase(found);
    if (cancelled) cancelled->Complete(CancelledError);
    return true;
}

// A request that has not been delivered sits in one of three places: queued for the catalogue,
// parked as a failure or waiting in an entry. Each is searched for the operation's address, which
// identifies one request even when several share a key.
bool AssetLoader::CancelWaiting(const AsyncOperation* operation) {
    std::shared_ptr<AsyncOperation> cancelled;
    auto take = [&](std::vector<Request>& list) {
        auto it = std::find_if(list.begin(), list.end(), [&](const Request& r) { return r.operation.get() == operation; });
        if (it == list.end()) return false;
        it->setResult(nullptr, CancelledError);
        cancelled = std::move(it->operation);
        list.erase(it);
        return true;
    };
    bool found = take(beforeInit_);
    if (!found) {
        auto failure = std::find_if(failed_.begin(), failed_.end(),
                                    [&](const FailedRequest& f) { return f.request.operation.get() == operation; });
        if (failure != failed_.end()) {
            failure->request.setResult(nullptr, CancelledError);
            cancelled = std::move(failure->request.operation);
            failed_.erase(failure);
            found = true;
        }
    }
    if (!found) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (!take(it->second.waiting)) continue;
            Entry& entry = it->second;
            // The erase invalidates both the iterator and the entry reference, so the loop has to
            // break right after it.
            if (entry.state == EntryState::Loaded && entry.references == 0 && entry.waiting.empty()) entries_.erase(it);
            found = true;
            break;
        }
    }
    if (!found) {
        Log::Error("AssetLoader", "ReleaseRequest: the request is not waiting");
        return false;
    }
    cancelled->Complete(CancelledError);
    return true;
}

// --- state -----------------------------------------------------------------------------------

bool AssetLoader::IsLoaded(const AssetKey& key) const {
    try {
        auto found = entries_.find(ResolveKey(key));
        return found != entries_.end() && found->second.state == EntryState::Loaded;
    } catch (const Exception&) {
        // A key that is empty or leaves the content folder counts as not loaded instead of
        // throwing.
        return false;
    }
}

int AssetLoader::ReferenceCount(const AssetKey& key) const {
    try {
        const int beforeInit = static_cast<int>(
            std::count_if(beforeInit_.begin(), beforeInit_.end(), [&](const Request& r) { return r.key == key; }));
        auto found = entries_.find(ResolveKey(key));
        if (found == entries_.end()) return beforeInit;
        // Two references handed out and one request waiting give 3. Parked failures are not
        // counted, as they will never hold a reference.
        return beforeInit + found->second.references + static_cast<int>(found->second.waiting.size());
    } catch (const Exception&) {
        return 0;
    }
}

// Waiting only fills the inbox; nothing is applied or called back until the next scene loading
// phase.
void AssetLoader::WaitForWorkers() { workers_.WaitIdle(); }

void AssetLoader::CheckMainThread(const char* what) const {
    if (std::this_thread::get_id() != mainThread_)
        throw InvalidOperationException(std::string("AssetLoader::") + what + " must be called on the main thread");
}

}  // namespace engine
