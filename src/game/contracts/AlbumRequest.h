#pragma once
// How the album screen is opened: which pages shake, which page it scrolls
// to, and optionally a page whose button comes in by an animation of the
// caller's (the gift unboxing hands its page over this way).
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

#include "game/contracts/Request.h"

namespace game::album {

class LevelButton;

// A page's own entrance: the delegate receives that page's album button once
// its picture is assigned.
struct CustomPageAnimation {
    int32_t PageIndex = 0;
    std::function<void(LevelButton&)> AnimationDelegate;
};

class AlbumRequest : public Request {
public:
    // The first this-many shake-eligible pages do not shake; all later ones do.
    int32_t ShakePagesAfter = std::numeric_limits<int32_t>::max();
    // Index of the button the list scrolls to.
    int32_t FocusOnPage = 0;
    std::optional<CustomPageAnimation> CustomAnimation;
};

}  // namespace game::album
