#include "engine/input/SdlFileDrop.h"

#include <string>

#include "engine/input/FileDrops.h"

namespace engine {

bool SdlFileDrop::Translate(const SDL_Event& e, FileDrops& drops) {
    switch (e.type) {
        case SDL_DROPFILE:
            if (e.drop.file) {
                // SDL gives UTF-8 text, which is what the platform's paths hold.
                drops.Queue(std::filesystem::path(std::string(e.drop.file)));
                SDL_free(e.drop.file);
            }
            return true;
        case SDL_DROPTEXT:
        case SDL_DROPBEGIN:
        case SDL_DROPCOMPLETE:
            if (e.drop.file) SDL_free(e.drop.file);
            return true;
        default:
            return false;
    }
}

}  // namespace engine
