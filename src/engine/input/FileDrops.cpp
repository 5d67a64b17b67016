#include "engine/input/FileDrops.h"

#include "engine/core/World.h"

namespace engine {

FileDrops::FileDrops(World& world) : world_(world) { world_.RunInPhase(FramePhase::Input, this); }

FileDrops::~FileDrops() { world_.RemoveFromPhases(this); }

void FileDrops::Queue(std::filesystem::path file) { queue_.push_back(std::move(file)); }

void FileDrops::OnFrame(FramePhase phase) {
    if (phase != FramePhase::Input || queue_.empty()) return;
    // A listener may queue more (or drop a file itself): those wait for the next frame.
    const std::vector<std::filesystem::path> files = std::move(queue_);
    queue_.clear();
    for (const auto& file : files) FileDropped.Raise(file);
}

}  // namespace engine
