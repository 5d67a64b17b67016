#pragma once
// Opens the completed-page screen: a finished page shown full size, grown
// out of the rectangle of the album button that opened it.
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/contracts/PageID.h"
#include "game/contracts/Request.h"

namespace game::album {

class CompletedScreenRequest : public Request {
public:
    // The rectangle the picture grows out of (the album button's).
    engine::Ref<engine::RectTransform> StartingFrame;
    PageID Page;
    // Seconds the picture takes to grow to its resting place.
    float RevealTime = 0.25f;
};

}  // namespace game::album
