/*
 * Opens fonts through SDL_ttf on first request and keeps them until the library is destroyed. Get
 * looks up name, weight and size in fonts_, and on a miss asks PathFor for the file, which has its
 * own cache because the path does not depend on the size. The library owns the returned fonts, so
 * callers must not close them.
 */
#include "engine/ui/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Content.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
const std::filesystem::path SystemFonts = "/usr/share/fonts/truetype/dejavu";
}

FontLibrary::FontLibrary(World&) {
    if (TTF_Init() != 0) Log::Error("FontLibrary", "Cannot initialise SDL_ttf: {}", TTF_GetError());
    else initialised_ = true;
}

FontLibrary::~FontLibrary() {
    // Fonts have to be closed before TTF_Quit; entries whose opening failed are null and are
    // skipped.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (initialised_) TTF_Quit();  // reference counted by SDL_ttf
}

std::string FontLibrary::PathFor(const std::string& name, bool bold) {
    auto key = std::make_pair(name, bold);
    if (auto it = paths_.find(key); it != paths_.end()) return it->second;
    const std::string file = name + (bold ? "-Bold" : "") + ".ttf";
    std::string found;
    for (const auto& dir : {Content::Root() / "fonts", SystemFonts}) {
        std::error_code ec;
        if (std::filesystem::exists(dir / file, ec)) {
            found = (dir / file).string();
            break;
        }
    }
    if (found.empty()) {
        Log::Error("FontLibrary", "Font '{}' not found in {} or {}; using DejaVuSans", file,
                   (Content::Root() / "fonts").string(), SystemFonts.string());
        found = (SystemFonts / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf")).string();
    }
    // The fallback path is stored under the requested name too, so a missing font is reported once
    // per name and weight.
    paths_[key] = found;
    return found;
}

TTF_Font* FontLibrary::Get(const std::string& name, bool bold, int pixelSize) {
    if (!initialised_) return nullptr;
    // Clamped before the key is built, so sizes 0 and 1 share one entry.
    pixelSize = std::clamp(pixelSize, 1, 1000);
    auto key = std::make_tuple(name, bold, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const std::string path = PathFor(name, bold);
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) Log::Error("FontLibrary", "Cannot open font {}: {}", path, TTF_GetError());
    // Full hinting snaps small descenders below the line box, where SDL_ttf cuts them off.
    else TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    // A failed open is stored as null, so it is neither retried nor logged again.
    fonts_[key] = font;
    return font;
}

}  // namespace engine
