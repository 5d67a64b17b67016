#include "game/app/OrvekApp.h"

#include "game/ads/Orvek.h"
#include "game/ads/OrvekConfig.h"

#ifndef GAME_APP_KEY
#define GAME_APP_KEY "offline-dev-key"
#endif

namespace game::app {

const char* const OrvekApp::AppKey = GAME_APP_KEY;

void OrvekApp::init() {
    ads::OrvekConfig config;
    config.appKey = AppKey;
    ads::Orvek::init(config);
}

}  // namespace game::app
