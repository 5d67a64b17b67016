/*
 * Hands the build's application key to the SDK; a build that does not define GAME_APP_KEY uses the
 * default below.
 */
#include "game/app/OrvekApp.h"

#include "game/contracts/Orvek.h"
#include "game/contracts/OrvekConfig.h"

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
