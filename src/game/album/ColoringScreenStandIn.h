#pragma once
// A plain stand-in for the coloring screen until the real one lands: it
// takes a ColoringRequest, paints the page's blobs one at a time ("Paint"),
// all at once ("Finish": the win callbacks run, the screen pops), or leaves
// ("Back": the give-up callback gets a canvas of the current progress). It
// saves progress the way the coloring tracker does, so the album's pictures
// and states can be played end to end.
#include <memory>

#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/contracts/ColoringRequest.h"
#include "game/contracts/Request.h"

namespace game {
class IScreenManager;
}
namespace game::coloring {
class IPainter;
}

namespace game::album {

class Book;
class Memory;

class ColoringScreenStandIn : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<ColoringScreenStandIn>& t);
    void Inject(engine::Container& container) override;

    void OnRequest(std::shared_ptr<Request> request);
    void Paint();
    void Finish();
    void Back();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ReleasePage();

    std::shared_ptr<Book> book;
    std::shared_ptr<coloring::IPainter> painter;
    std::shared_ptr<IScreenManager> screenManager;
    std::shared_ptr<Memory> memory;
    std::shared_ptr<coloring::ColoringRequest> request;
    std::shared_ptr<const coloring::PageData> page;
    engine::ScopedSubscription<std::shared_ptr<Request>> requestSubscription;
};

}  // namespace game::album
