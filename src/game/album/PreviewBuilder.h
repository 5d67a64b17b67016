#pragma once
// Paints album buttons one at a time in the background: a routine on the
// owner component takes the front button of the queue, loads its page when
// needed, and shows the line art, the finished artwork or the player's
// cached snapshot, as the page's progress says.
//
// At most one button is painted per frame, so a long queue (or a slow
// snapshot decode) never stalls a frame.
#include <deque>
#include <memory>
#include <vector>

#include "engine/base/Liveness.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class Component;
}
namespace game::coloring {
class PageData;
}

namespace game::album {

class Book;
class LevelButton;
class Memory;
class PreviewCache;

class PreviewBuilder {
public:
    PreviewBuilder(std::shared_ptr<Book> book, std::shared_ptr<Memory> memory, engine::Component& owner,
                   std::shared_ptr<PreviewCache> previewCache);
    ~PreviewBuilder() { Dispose(); }
    PreviewBuilder(const PreviewBuilder&) = delete;
    PreviewBuilder& operator=(const PreviewBuilder&) = delete;

    void Enqueue(const std::vector<LevelButton*>& buttons);
    void Enqueue(LevelButton& button);
    // Painted next, after the one being painted now.
    void EnqueuePrioritized(LevelButton& button);
    // Clears the picture of a button that holds no page yet.
    void Erase(LevelButton& button);
    void Dispose() { StopRoutine(); }
    void StopRoutine();
    void ResumeRoutine();

    bool IsRunning() const { return painting; }
    size_t QueueLength() const { return repaintQueue.size(); }

private:
    engine::Routine Paint();
    engine::Routine PaintOne(engine::Ref<LevelButton> button);

    std::shared_ptr<Book> book;
    std::shared_ptr<Memory> memory;
    engine::Ref<engine::Component> owner;
    std::shared_ptr<PreviewCache> previewCache;
    std::deque<engine::Ref<LevelButton>> repaintQueue;
    engine::RoutineHandle routine;
    bool painting = false;  // a Paint routine is under way (its handle may not be stored yet)
    std::shared_ptr<const coloring::PageData> currentPage;
    engine::Liveness liveness;
};

}  // namespace game::album
