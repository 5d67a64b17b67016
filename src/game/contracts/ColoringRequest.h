#pragma once
// Opens the coloring screen on one album page. Made by whoever lists the pages
// (the album); read-only once made. The callbacks are optional.
#include <functional>
#include <memory>
#include <utility>

#include "engine/math/Vector2.h"
#include "game/contracts/PageID.h"
#include "game/contracts/Request.h"

namespace game::coloring {
class PageData;
class Canvas;
}  // namespace game::coloring

namespace game {

class ColoringRequest : public Request {
public:
    using PageCallback = std::function<void(const std::shared_ptr<const coloring::PageData>&)>;
    using CanvasCallback = std::function<void(const std::shared_ptr<coloring::Canvas>&)>;

    explicit ColoringRequest(album::PageID page, engine::Vector2 positionInAlbum = {},
                             PageCallback winCallback = {}, PageCallback winBumpCallback = {},
                             CanvasCallback giveUpCallback = {})
        : page_(page),
          positionInAlbum_(positionInAlbum),
          winCallback_(std::move(winCallback)),
          winBumpCallback_(std::move(winBumpCallback)),
          giveUpCallback_(std::move(giveUpCallback)) {}

    // The page to color.
    album::PageID Page() const { return page_; }
    // World position of the page's button in the album: where the win animation ends.
    engine::Vector2 PositionInAlbum() const { return positionInAlbum_; }
    // Called when the page is completed.
    const PageCallback& WinCallback() const { return winCallback_; }
    // Called when the win animation has ended.
    const PageCallback& WinBumpCallback() const { return winBumpCallback_; }
    // Called when the player leaves the page unfinished, with the canvas as it is.
    const CanvasCallback& GiveUpCallback() const { return giveUpCallback_; }

private:
    album::PageID page_;
    engine::Vector2 positionInAlbum_;
    PageCallback winCallback_;
    PageCallback winBumpCallback_;
    CanvasCallback giveUpCallback_;
};

}  // namespace game
