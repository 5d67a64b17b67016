#pragma once
// A place where an interstitial advert may show.
#include "engine/timeline/Marker.h"

namespace game::story {

struct InterstitialMarker : engine::Marker {
    std::string Identifier() const override { return "Interstitial Marker"; }
    static void Reflect(engine::TypeBuilder<InterstitialMarker>& t);
};

}  // namespace game::story
