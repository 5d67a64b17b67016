#pragma once
// Opens the coloring screen on one album page. Made by the album list; every
// field is fixed at construction.
#include <functional>
#include <memory>

#include "engine/math/Vector2.h"
#include "game/contracts/PageID.h"
#include "game/contracts/Request.h"

namespace game::coloring {
class PageData;
class Canvas;
}  // namespace game::coloring

namespace game::coloring {

class ColoringRequest : public Request {
public:
    using PageCallback = std::function<void(std::shared_ptr<const PageData>)>;
    using CanvasCallback = std::function<void(std::shared_ptr<Canvas>)>;

    ColoringRequest(album::PageID page, engine::Vector2 positionInAlbum, PageCallback winCallback,
                    PageCallback winBumpCallback, CanvasCallback giveUpCallback)
        : page_(page),
          positionInAlbum_(positionInAlbum),
          winCallback_(std::move(winCallback)),
          winBumpCallback_(std::move(winBumpCallback)),
          giveUpCallback_(std::move(giveUpCallback)) {}

    album::PageID Page() const { return page_; }
    // World position of the page's button in the album: where the win animation ends.
    engine::Vector2 PositionInAlbum() const { return positionInAlbum_; }
    // Each may be empty.
    const PageCallback& WinCallback() const { return winCallback_; }
    const PageCallback& WinBumpCallback() const { return winBumpCallback_; }
    const CanvasCallback& GiveUpCallback() const { return giveUpCallback_; }

private:
    album::PageID page_;
    engine::Vector2 positionInAlbum_;
    PageCallback winCallback_;
    PageCallback winBumpCallback_;
    CanvasCallback giveUpCallback_;
};

}  // namespace game::coloring
