// Dropped files reach the game once each, in order, in the frame's input phase.
#include "engine/input/FileDrops.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/World.h"
#include "engine/input/SdlFileDrop.h"

namespace {

using engine::FileDrops;

// The handler queues a third file while the first is being delivered. It must wait for the next
// tick; otherwise a handler that keeps queueing could hold one frame forever.
TEST(FileDropsTest, DroppedFilesArriveInTheNextFramesInputPhaseInOrder) {
    engine::World world;
    auto& drops = world.System<FileDrops>();
    std::vector<std::filesystem::path> seen;
    // Declared after world and seen, so it unsubscribes before either is destroyed.
    engine::ScopedSubscription<const std::filesystem::path&> listening(drops.FileDropped, [&](const std::filesystem::path& file) {
        seen.push_back(file);
        if (file == "a.png") drops.Queue("late.png");  // dropped while handling: the next frame's
    });
    drops.Queue("a.png");
    drops.Queue("b.jpg");
    EXPECT_TRUE(seen.empty());
    world.Tick();
    EXPECT_EQ(seen, (std::vector<std::filesystem::path>{"a.png", "b.jpg"}));
    world.Tick();
    EXPECT_EQ(seen.back(), "late.png");
    // An empty tick: delivered files are not sent again, and the count stays at three.
    world.Tick();
    EXPECT_EQ(seen.size(), 3u);
}

TEST(FileDropsTest, SdlDropEventsQueueTheirFileAndOthersAreLeftAlone) {
    engine::World world;
    auto& drops = world.System<FileDrops>();
    SDL_Event drop{};
    drop.type = SDL_DROPFILE;
    // SDL gives ownership of this string to whoever handles the event, to be released with
    // SDL_free, so a literal would not do.
    drop.drop.file = SDL_strdup("/home/player/My Drawings/kite.png");
    EXPECT_TRUE(engine::SdlFileDrop::Translate(drop, drops));
    SDL_Event text{};
    text.type = SDL_DROPTEXT;
    text.drop.file = SDL_strdup("some text");
    // True means the event was a drop and is dealt with, even though text queues no file.
    EXPECT_TRUE(engine::SdlFileDrop::Translate(text, drops));
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_FALSE(engine::SdlFileDrop::Translate(key, drops));

    // Subscribing after Translate is early enough, because queued files wait for the tick.
    std::vector<std::filesystem::path> seen;
    engine::ScopedSubscription<const std::filesystem::path&> listening(drops.FileDropped,
                                                                       [&](const std::filesystem::path& file) { seen.push_back(file); });
    world.Tick();
    EXPECT_EQ(seen, (std::vector<std::filesystem::path>{"/home/player/My Drawings/kite.png"}));
}

}  // namespace
