/*
 * Follows assets from request to release: files are decoded on worker threads, results are handed
 * to callbacks in the scene-loading phase of a later frame, and references are counted per key
 * until they are given back. The fixture gives each test a fresh World and points the content root
 * at a temporary folder, where the test writes its files. Tests wait for the workers before
 * stepping frames, so the small frame limits measure the loader's hand-over and not the speed of a
 * decode. Types with their own decoder must be registered before they are loaded.
 */
#include "engine/asset/AssetLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "engine/asset/Assets.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/gfx/Png.h"
#include "engine/render/Sprite.h"
#include "support/TempFolder.h"

using namespace engine;
using nlohmann::json;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

// Asset for counting decodes: the decoder set up by RegisterCounted reads the number in the file
// into value and bumps decodes_.
struct Counted {
    int value = 0;
};

struct Settings {
    std::string title;
    int volume = 0;
};
// nlohmann::json finds this through argument-dependent lookup, so it must stay in the namespace of
// Settings. at() throws on a missing member and get_to() on a wrong type; that exception is what
// turns configs/wrong.json into a failed load.
void from_json(const json& j, Settings& s) {
    j.at("title").get_to(s.title);
    j.at("volume").get_to(s.volume);
}

// The content root is set through static calls and outlives a test, so SetUp remembers the old
// root and TearDown puts it back.
class AssetLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        world_ = std::make_unique<World>();
        previousRoot_ = Content::Root();
        Content::SetRoot(root_);
    }
    void TearDown() override {
        // The world goes first: destroying it joins the loader's workers, so no decode is still
        // running when the root changes.
        world_.reset();
        Content::SetRoot(previousRoot_);
    }

    // The stream is a temporary that closes at the end of its statement, so the whole text is on
    // disk before a load can ask for it. Binary mode keeps line ends as written.
    void Write(const std::string& key, const std::string& text) {
        fs::path file = root_ / key;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // Looked up on each call and not stored, because a test may replace world_, which would leave
    // a kept reference dangling.
    AssetLoader& Loader() { return world_->System<AssetLoader>(); }

    // Reads the catalogue and hands it over. It asks only that initialisation ends, not that it
    // succeeds.
    void Initialize() {
        auto op = Loader().InitializeAsync();
        Loader().WaitForWorkers();
        ASSERT_TRUE(world_->RunUntil([&] { return op->IsDone(); }, 3));
    }

    // Steps frames until the request is done, letting the workers finish first.
    template <typename T>
    bool Finish(const std::shared_ptr<AssetOperation<T>>& op, int maxFrames = 4) {
        return world_->RunUntil(
            [&] {
                // Waiting inside the predicate, and not once before it, also covers decodes that a
                // frame itself starts, such as those of requests held back until the catalogue is
                // read.
                Loader().WaitForWorkers();
                return op->IsDone();
            },
            maxFrames);
    }

    // Registers a type whose decoder counts its calls.
    void RegisterCounted() {
        // The lambda holds its own shared_ptr to the counter, so the counter lives as long as the
        // decoder does.
        Loader().RegisterType<Counted>("counted", [calls = decodes_](const fs::path& file) {
            ++*calls;
            auto asset = std::make_shared<Counted>();
            std::ifstream(file) >> asset->value;
            return asset;
        });
    }

    testing_support::TempFolder temp_{"asset-loader"};
    // Initialised from temp_, so temp_ must stay declared above it.
    const fs::path root_ = temp_.Path();
    fs::path previousRoot_;
    std::unique_ptr<World> world_;
    // Atomic because decoders run on worker threads while the test reads the count.
    std::shared_ptr<std::atomic<int>> decodes_ = std::make_shared<std::atomic<int>>(0);
};

TEST_F(AssetLoaderTest, CallbackRunsInTheScenePhaseOfALaterFrame) {
    Write("configs/a.json", R"({"v": 1})");
    Initialize();

    const uint64_t requestFrame = world_->GetTimeState().frameCount;
    int calls = 0;
    uint64_t callbackFrame = 0;
    // Starts as a phase the test does not expect, so a callback that never ran cannot pass the
    // check below.
    FramePhase callbackPhase = FramePhase::Present;
    std::shared_ptr<json> loaded;
    auto op = Loader().LoadAsync<json>("configs/a.json", [&](const AssetResult<json>& r) {
        ++calls;
        callbackFrame = world_->GetTimeState().frameCount;
        callbackPhase = world_->CurrentPhase();
        loaded = r.asset;
    });

    // Decoded, but not handed out before a frame runs.
    Loader().WaitForWorkers();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(op->IsDone());
    // The reference is taken when the load is asked for, not when the asset is delivered.
    EXPECT_EQ(Loader().ReferenceCount("configs/a.json"), 1);

    ASSERT_TRUE(Finish(op));
    EXPECT_EQ(calls, 1);
    EXPECT_GT(callbackFrame, requestFrame);
    EXPECT_EQ(callbackPhase, FramePhase::SceneLoading);
    ASSERT_TRUE(loaded);
    EXPECT_EQ((*loaded)["v"], 1);
    EXPECT_TRUE(op->Result().Succeeded());
    EXPECT_EQ(op->Asset(), loaded);
    EXPECT_TRUE(Loader().IsLoaded("configs/a.json"));

    // One more frame shows that a delivered request is not called back again.
    world_->Tick();
    EXPECT_EQ(calls, 1);
}

// A load asked for in the scene phase, before the loader's turn, must not be
// handed out in that same phase even when a worker is already done with it.
TEST_F(AssetLoaderTest, ALoadAskedForInTheScenePhaseWaitsForTheNextFrame) {
    struct EarlierSystem : IFrameSystem {
        std::function<void()> action;
        void OnFrame(FramePhase) override {
            // std::exchange empties action before running it, so the action runs once although
            // OnFrame is called again on later frames.
            if (action) std::exchange(action, nullptr)();
        }
    } earlier;
    world_->RunInPhase(FramePhase::SceneLoading, &earlier);  // runs before the loader
    Write("a.json", "1");
    Initialize();

    uint64_t requestFrame = 0, callbackFrame = 0;
    earlier.action = [&] {
        requestFrame = world_->GetTimeState().frameCount;
        Loader().LoadAsync<json>("a.json", [&](const AssetResult<json>&) {
            callbackFrame = world_->GetTimeState().frameCount;
        });
        // With the result ready inside this very phase, only the loader's own rule can put the
        // callback off, not a slow worker.
        Loader().WaitForWorkers();
    };
    world_->Tick();
    EXPECT_NE(requestFrame, 0u);
    // Zero still means "not called": the loader had its turn in this phase after the request and
    // left it alone.
    EXPECT_EQ(callbackFrame, 0u);
    world_->Tick();
    EXPECT_EQ(callbackFrame, requestFrame + 1);
    // The world lives until TearDown but earlier is a local, so it has to be taken out before it
    // goes out of scope.
    world_->RemoveFromPhases(&earlier);
}

TEST_F(AssetLoaderTest, SecondLoadCompletesAtOnceAndReleasesCountDownToFree) {
    Write("a.json", "[1, 2]");
    Initialize();
    auto first = Loader().LoadAsync<json>("a.json");
    ASSERT_TRUE(Finish(first));
    // A weak_ptr sees when the asset dies without keeping it alive itself.
    std::weak_ptr<json> watch = first->Asset();

    bool calledInside = false;
    std::shared_ptr<json> second;
    auto op = Loader().LoadAsync<json>("a.json", [&](const AssetResult<json>& r) {
        calledInside = true;
        second = r.asset;
    });
    EXPECT_TRUE(calledInside);  // before LoadAsync returned
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(second, first->Asset());
    EXPECT_EQ(Loader().ReferenceCount("a.json"), 2);

    EXPECT_TRUE(Loader().Release("a.json"));
    EXPECT_TRUE(Loader().IsLoaded("a.json"));
    EXPECT_EQ(Loader().ReferenceCount("a.json"), 1);

    // Releases by the asset pointer instead of the key. This is the second of two references, so
    // the entry goes away with it.
    EXPECT_TRUE(Loader().ReleaseAsset(second));
    EXPECT_FALSE(Loader().IsLoaded("a.json"));
    EXPECT_EQ(Loader().ReferenceCount("a.json"), 0);
    EXPECT_EQ(Loader().EntryCount(), 0u);

    // The loader kept nothing: once the callers drop theirs, the asset is gone.
    second.reset();
    first.reset();
    // Both operations own the asset as well as second does, so all three must let go before watch
    // can expire.
    op.reset();
    EXPECT_TRUE(watch.expired());

    ScopedLogCapture cap;
    EXPECT_FALSE(Loader().Release("a.json"));
    EXPECT_TRUE(cap->Contains(LogLevel::Error, "[AssetLoader] Release of 'a.json', which holds no reference"));
    EXPECT_FALSE(Loader().Release("never/loaded.json"));
    // Each refused release logs one error of its own: one for a key already freed, one for a key
    // never loaded.
    EXPECT_EQ(cap->Count(LogLevel::Error), 2u);
}

TEST_F(AssetLoaderTest, ConcurrentLoadsOfOneKeyDecodeOnce) {
    Write("n.txt", "42");
    RegisterCounted();
    Initialize();

    std::vector<std::shared_ptr<Counted>> got;
    auto callback = [&](const AssetResult<Counted>& r) { got.push_back(r.asset); };
    auto a = Loader().LoadAsync<Counted>("n.txt", callback);
    auto b = Loader().LoadAsync<Counted>("./n.txt", callback);  // same file, spelled differently
    // Both spellings resolve to one entry, and each request holds its own reference while the
    // decode is still pending.
    EXPECT_EQ(Loader().ReferenceCount("n.txt"), 2);

    // Waits for b alone. The checks on a below then show that one decode completed both requests.
    ASSERT_TRUE(Finish(b));
    EXPECT_TRUE(a->IsDone());
    EXPECT_EQ(decodes_->load(), 1);
    ASSERT_EQ(got.size(), 2u);
    ASSERT_TRUE(got[0]);
    EXPECT_EQ(got[0]->value, 42);
    EXPECT_EQ(got[0], got[1]);
    EXPECT_EQ(Loader().ReferenceCount("n.txt"), 2);
}

TEST_F(AssetLoaderTest, FailuresReportTheReasonAndHoldNothing) {
    // A missing file, a parse error, and three keys refused as keys: one that climbs out of the
    // root, an absolute path and an empty string.
    struct Case {
        const char* key;
        const char* expected;
    } cases[] = {
        {"sprites/missing.json", "missing file content/sprites/missing.json"},
        {"broken.json", "bad data: [json.exception.parse_error"},
        {"../outside.json", "bad key: "},
        {"/etc/hostname", "bad key: "},
        {"", "bad key: "},
    };
    Write("broken.json", "{\"a\": ");
    Initialize();

    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        ScopedLogCapture cap;
        AssetResult<json> result;
        int calls = 0;
        auto op = Loader().LoadAsync<json>(c.key, [&](const AssetResult<json>& r) {
            ++calls;
            result = r;
        });
        EXPECT_EQ(calls, 0);  // failures too come in a later frame
        ASSERT_TRUE(Finish(op));
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(result.Failed());
        EXPECT_FALSE(result.asset);
        // The result carries the key as the caller wrote it, even when that key was refused.
        EXPECT_EQ(result.key.key, c.key);
        EXPECT_THAT(result.error, HasSubstr(c.expected));
        EXPECT_TRUE(op->Failed());
        EXPECT_EQ(op->Error(), result.error);
        // A failed load leaves no entry and no reference, so the caller has nothing to release.
        EXPECT_EQ(Loader().EntryCount(), 0u);
        EXPECT_EQ(Loader().ReferenceCount(c.key), 0);
        EXPECT_TRUE(cap->Contains(LogLevel::Warning, "[AssetLoader] Cannot load"));
    }

    // A failed key holds nothing, so the next load tries again.
    Write("sprites/missing.json", "true");
    auto retry = Loader().LoadAsync<json>("sprites/missing.json");
    ASSERT_TRUE(Finish(retry));
    EXPECT_TRUE(retry->Result().Succeeded());
}

TEST_F(AssetLoaderTest, AKeyLoadedAsOneTypeFailsAsAnother) {
    Write("a.json", "{}");
    Initialize();
    auto asJson = Loader().LoadAsync<json>("a.json");
    ASSERT_TRUE(Finish(asJson));

    auto asBytes = Loader().LoadAsync<AssetBytes>("a.json");
    ASSERT_TRUE(Finish(asBytes));
    EXPECT_THAT(asBytes->Error(), HasSubstr("bad type: 'a.json' is loaded as json, not bytes"));
    // The first load fixed the type of the entry. The mismatched request fails without taking a
    // reference, so the count stays at 1 and the json asset is untouched.
    EXPECT_EQ(Loader().ReferenceCount("a.json"), 1);
}

TEST_F(AssetLoaderTest, ReleaseWhileLoadingCancelsRequestsAndDropsTheResult) {
    Write("n.txt", "7");
    RegisterCounted();
    Initialize();
    // Three requests share one entry, so the count goes 3, then 2 when a is released, then 1 when
    // Release by key takes c. Only b is left to be called back.
    int calls = 0;
    auto callback = [&](const AssetResult<Counted>&) { ++calls; };
    auto a = Loader().LoadAsync<Counted>("n.txt", callback);
    auto b = Loader().LoadAsync<Counted>("n.txt", callback);
    auto c = Loader().LoadAsync<Counted>("n.txt", callback);

    EXPECT_TRUE(Loader().ReleaseRequest(a));  // that very request
    EXPECT_TRUE(a->IsDone());
    // A cancelled request is finished with an error at once, but its callback does not run, which
    // is why calls ends at 1 and not 3.
    EXPECT_EQ(a->Error(), "released before it loaded");
    EXPECT_FALSE(Loader().ReleaseRequest(a));  // only once
    EXPECT_TRUE(Loader().Release("n.txt"));    // the latest request: c
    EXPECT_TRUE(c->Failed());
    EXPECT_EQ(Loader().ReferenceCount("n.txt"), 1);

    ASSERT_TRUE(Finish(b));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(b->Result().Succeeded());
    EXPECT_TRUE(Loader().ReleaseRequest(b));
    EXPECT_EQ(Loader().EntryCount(), 0u);

    // Everyone gone before the decode ends: nothing is called back or kept.
    auto d = Loader().LoadAsync<Counted>("n.txt", callback);
    EXPECT_TRUE(Loader().Release("n.txt"));
    Loader().WaitForWorkers();
    world_->Tick();
    world_->Tick();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Loader().EntryCount(), 0u);
    // One decode served a, b and c together. The second was for d, whose result was dropped
    // because its only reference had already been given back.
    EXPECT_EQ(decodes_->load(), 2);
}

// Releases that come before the catalogue is read, or from inside the
// request's own callback, must still give back exactly what the request holds.
TEST_F(AssetLoaderTest, ReleaseBeforeInitialisationOrInsideTheCallbackGivesTheReferenceBack) {
    Write("assets.json", R"({"ids": {"n": "n.txt"}})");
    Write("n.txt", "5");
    RegisterCounted();
    int calls = 0;
    auto callback = [&](const AssetResult<Counted>&) { ++calls; };
    auto byPath = Loader().LoadAsync<Counted>("n.txt", callback);
    // Until the catalogue is read, this request is counted under "n", since nothing yet says that
    // "n" and "n.txt" are the same file.
    auto byId = Loader().LoadAsync<Counted>("n", callback);
    auto kept = Loader().LoadAsync<Counted>("n.txt", callback);
    EXPECT_FALSE(Loader().IsInitialized());
    EXPECT_EQ(Loader().ReferenceCount("n.txt"), 2);  // waiting for the catalogue, by key as written
    EXPECT_TRUE(Loader().Release("n.txt"));           // the latest request of that key: kept
    EXPECT_TRUE(Loader().ReleaseRequest(byId));
    EXPECT_EQ(kept->Error(), "released before it loaded");
    EXPECT_EQ(byId->Error(), "released before it loaded");
    // Allows more frames than usual, because the catalogue has to be read before the decode can
    // start.
    ASSERT_TRUE(Finish(byPath, 6));
    EXPECT_EQ(calls, 1);
    // Of three requests two were released early, so only the reference of byPath is carried over
    // to the loaded entry.
    EXPECT_EQ(Loader().ReferenceCount("n.txt"), 1);
    EXPECT_TRUE(Loader().ReleaseRequest(byPath));
    EXPECT_EQ(Loader().EntryCount(), 0u);

    // A callback that is done with the asset at once releases its own request.
    std::shared_ptr<AssetOperation<Counted>> self;
    bool released = false;
    // self is assigned only when LoadAsync returns. That is early enough here because the entry
    // was freed above and the callback comes in a later frame; for a loaded key the callback would
    // run inside LoadAsync and find self still null.
    self = Loader().LoadAsync<Counted>("n.txt", [&](const AssetResult<Counted>& r) {
        EXPECT_EQ(r.asset->value, 5);
        released = Loader().ReleaseRequest(self);
    });
    ASSERT_TRUE(Finish(self));
    EXPECT_TRUE(released);
    EXPECT_EQ(Loader().EntryCount(), 0u);
    EXPECT_FALSE(Loader().ReleaseRequest(self));  // only once
}

TEST_F(AssetLoaderTest, AThrowingCallbackIsLoggedAndTheOthersRun) {
    Write("a.json", "1");
    Initialize();
    ScopedLogCapture cap;
    bool secondRan = false;
    auto first = Loader().LoadAsync<json>("a.json", [](const AssetResult<json>&) { throw std::runtime_error("boom"); });
    auto second = Loader().LoadAsync<json>("a.json", [&](const AssetResult<json>&) { secondRan = true; });
    ASSERT_TRUE(Finish(second));
    EXPECT_TRUE(secondRan);
    EXPECT_TRUE(first->IsDone());
    EXPECT_TRUE(cap->Contains(LogLevel::Error, "[AssetLoader] The callback for 'a.json' threw: boom"));
    // The request whose callback threw still holds its reference, so its owner must release it
    // like any other.
    EXPECT_EQ(Loader().ReferenceCount("a.json"), 2);
}

TEST_F(AssetLoaderTest, CatalogueIdsNameTheSameAssetAsTheirPaths) {
    Write("assets.json", R"({"ids": {"book": "album/book.json"}})");
    Write("album/book.json", R"({"pages": 3})");

    // Loads asked for before initialisation wait for the catalogue (and start it).
    auto byId = Assets::LoadAsync<json>("book");
    EXPECT_FALSE(Loader().IsInitialized());
    ASSERT_TRUE(Finish(byId, 6));
    EXPECT_TRUE(Loader().IsInitialized());
    ASSERT_TRUE(byId->Result().Succeeded());
    EXPECT_EQ((*byId->Asset())["pages"], 3);

    auto byPath = Loader().LoadAsync<json>("album/book.json");
    // The request by id already loaded this entry, so the one by path completes inside LoadAsync,
    // without a frame.
    EXPECT_TRUE(byPath->IsDone());
    EXPECT_EQ(byPath->Asset(), byId->Asset());
    // Counting by id gives both requests, as the id is resolved to the path before the entry is
    // looked up.
    EXPECT_EQ(Loader().ReferenceCount("book"), 2);
    EXPECT_EQ(Loader().ResolveKey("book"), "album/book.json");
}

TEST_F(AssetLoaderTest, ABadCatalogueIsReportedAndPathsStillLoad) {
    struct Case {
        const char* catalogue;
        const char* expected;
    } cases[] = {
        {"{\"ids\": ", "bad data: [json.exception.parse_error"},
        {R"({"ids": {"book": 3}})", "the id 'book' does not name a path"},
        {R"([1])", "not a JSON object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.catalogue);
        // Each case needs a loader that has not been initialised yet. The old world is destroyed
        // before the next one is built, so its workers are gone before the catalogue file is
        // rewritten.
        world_.reset();
        world_ = std::make_unique<World>();
        Content::SetRoot(root_);
        Write("assets.json", c.catalogue);
        Write("a.json", "1");
        ScopedLogCapture cap;
        auto init = Loader().InitializeAsync();
        Loader().WaitForWorkers();
        ASSERT_TRUE(world_->RunUntil([&] { return init->IsDone(); }, 3));
        // The failure is reported on the operation and in the log, yet it does not block the
        // loader: the load by path below still succeeds.
        EXPECT_TRUE(init->Failed());
        EXPECT_THAT(init->Error(), HasSubstr(c.expected));
        EXPECT_TRUE(cap->Contains(LogLevel::Error, "[AssetLoader] Bad asset catalogue content/assets.json"));

        auto a = Loader().LoadAsync<json>("a.json");
        ASSERT_TRUE(Finish(a));
        EXPECT_TRUE(a->Result().Succeeded());
    }
}

TEST_F(AssetLoaderTest, TeardownWithALoadInFlightCallsNothingBack) {
    // Two signals in opposite directions: started tells the test that a worker is inside the
    // decoder, and go keeps the decoder there until the test allows it to return.
    auto started = std::make_shared<std::promise<void>>();
    auto go = std::make_shared<std::promise<void>>();
    // A shared_future can be copied into the lambda; a plain future can only be moved.
    std::shared_future<void> goSignal = go->get_future().share();
    Loader().RegisterType<Counted>("blocking", [started, goSignal](const fs::path&) {
        started->set_value();
        goSignal.wait();
        return std::make_shared<Counted>();
    });
    Write("slow.txt", "1");
    Write("queued.json", "1");
    Initialize();

    bool called = false;
    Loader().LoadAsync<Counted>("slow.txt", [&](const AssetResult<Counted>&) { called = true; });
    Loader().LoadAsync<json>("queued.json", [&](const AssetResult<json>&) { called = true; });
    started->get_future().wait();  // the decode is running on a worker now
    // Must come before the reset. Destroying the world joins the workers, and a decoder still
    // waiting for go would make that join hang.
    go->set_value();
    world_.reset();  // joins the workers; what they made is dropped
    EXPECT_FALSE(called);
}

TEST_F(AssetLoaderTest, LoadsTexturesAndTypedRecords) {
    gfx::Texture2D picture(3, 2, {10, 20, 30, 255});
    // One pixel off the fill colour, in the far corner, shows up a picture that was decoded
    // flipped or with its rows and columns swapped.
    picture.SetPixel32(2, 1, {200, 0, 0, 255});
    fs::create_directories(root_ / "sprites");
    gfx::Png::Save(root_ / "sprites/star.png", picture);
    // A second file, because a key stays bound to the type it was first loaded as: star.png is
    // taken as a texture and could not also load as a sprite.
    gfx::Png::Save(root_ / "sprites/moon.png", picture);
    Write("configs/settings.json", R"({"title": "Story", "volume": 7})");
    Write("configs/wrong.json", R"({"title": 5})");
    Write("sprites/fake.png", "not a png");
    // Takes no decoder of its own: the records are converted by the from_json above.
    Loader().RegisterJsonType<Settings>("settings");
    Initialize();

    auto texture = Loader().LoadAsync<gfx::Texture2D>("sprites/star.png");
    auto settings = Loader().LoadAsync<Settings>("configs/settings.json");
    auto wrong = Loader().LoadAsync<Settings>("configs/wrong.json");
    auto fake = Loader().LoadAsync<gfx::Texture2D>("sprites/fake.png");
    auto sprite = Loader().LoadAsync<Sprite>("sprites/moon.png");
    ASSERT_TRUE(Finish(texture) && Finish(settings) && Finish(wrong) && Finish(fake) && Finish(sprite));

    ASSERT_TRUE(sprite->Result().Succeeded());
    // Size is in world units: 3 pixels wide divided by the pixels per unit.
    EXPECT_FLOAT_EQ(sprite->Asset()->Size().x, 3 / Sprite::DefaultPixelsPerUnit);
    EXPECT_EQ(sprite->Asset()->Texture()->GetPixel32(2, 1).r, 200);

    ASSERT_TRUE(texture->Result().Succeeded());
    EXPECT_EQ(texture->Asset()->Width(), 3);
    EXPECT_EQ(texture->Asset()->Height(), 2);
    EXPECT_EQ(texture->Asset()->GetPixel32(2, 1).r, 200);
    EXPECT_EQ(texture->Asset()->GetPixel32(0, 0).g, 20);
    ASSERT_TRUE(settings->Result().Succeeded());
    EXPECT_EQ(settings->Asset()->title, "Story");
    EXPECT_EQ(settings->Asset()->volume, 7);
    EXPECT_THAT(wrong->Error(), HasSubstr("bad data: [json.exception.type_error"));
    EXPECT_THAT(fake->Error(), HasSubstr("bad data: "));
}

TEST_F(AssetLoaderTest, MisuseIsAnError) {
    struct Unregistered {};
    EXPECT_THROW(Loader().LoadAsync<Unregistered>("a"), InvalidOperationException);
    // The loader already has a decoder for json, and a type can be registered only once, even
    // under a different name.
    EXPECT_THROW(Loader().RegisterType<json>("again", [](const fs::path&) { return std::make_shared<json>(); }),
                 InvalidOperationException);
    bool threw = false;
    // Loads may not be asked for from a foreign thread. join() makes the write to threw visible
    // here, so a plain bool is enough.
    std::thread([&] {
        try {
            Loader().LoadAsync<json>("a.json");
        } catch (const InvalidOperationException&) {
            threw = true;
        }
    }).join();
    EXPECT_TRUE(threw);
}

}  // namespace

namespace engine {
namespace {

TEST_F(AssetLoaderTest, LoadNowDecodesAtOnceSharesWhatIsLoadedAndNamesTheKeyOnFailure) {
    RegisterCounted();
    Write("n.txt", "5");
    // Works before initialisation and without stepping a frame.
    auto now = Loader().LoadNow<Counted>(AssetKey{"n.txt"});
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->value, 5);
    EXPECT_EQ(Loader().EntryCount(), 0u);  // not kept, not counted

    auto op = Loader().LoadAsync<Counted>(AssetKey{"n.txt"});
    ASSERT_TRUE(Finish(op));
    // Taken as a base because both the LoadNow and the LoadAsync above have decoded. The next
    // LoadNow must leave it unchanged.
    const int decodes = *decodes_;
    EXPECT_EQ(Loader().LoadNow<Counted>(AssetKey{"n.txt"}).get(), op->Result().asset.get());  // shares the loaded one
    EXPECT_EQ(*decodes_, decodes);

    // LoadNow returns no operation that could carry an error, so failures come out as exceptions,
    // and the message has to name the key.
    for (const char* bad : {"missing.txt", "../outside.txt"}) {
        try {
            Loader().LoadNow<Counted>(AssetKey{bad});
            ADD_FAILURE() << bad;
        } catch (const ContentException& e) {
            EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace engine
