#pragma once
// Files the player dropped on the window (the desktop's drag and drop). A
// World system: `world.System<FileDrops>()`.
//
// The platform queues each dropped file between frames (SdlFileDrop turns
// SDL's drop events into Queue calls); in the next frame's Input phase
// FileDropped is raised once per file, in the order they were dropped. The
// path is the platform's, as the player's file manager gave it: a listener
// treats it as outside input (it names a file to read, nothing more).
#include <filesystem>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/event/Event.h"

namespace engine {

class World;

class FileDrops : public IFrameSystem {
public:
    explicit FileDrops(World& world);
    ~FileDrops() override;
    FileDrops(const FileDrops&) = delete;
    FileDrops& operator=(const FileDrops&) = delete;

    void Queue(std::filesystem::path file);
    bool HasQueued() const { return !queue_.empty(); }

    Event<const std::filesystem::path&> FileDropped;

    void OnFrame(FramePhase phase) override;

private:
    World& world_;
    std::vector<std::filesystem::path> queue_;
};

}  // namespace engine
