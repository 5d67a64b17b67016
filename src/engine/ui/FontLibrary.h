#pragma once
// The fonts the UI's texts use, opened through SDL2_ttf once per file and
// pixel size (a World system: world.System<FontLibrary>()). A font name is a
// file name without ".ttf", looked up in the content's fonts/ folder, then in
// the system's DejaVu folder (fonts-dejavu-core); "Bold" style appends
// "-Bold". A font that cannot be found falls back to DejaVuSans, logged once.
#include <map>
#include <string>
#include <tuple>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class World;

class FontLibrary {
public:
    explicit FontLibrary(World& world);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Null only when not even the fallback font can be opened (logged).
    TTF_Font* Get(const std::string& name, bool bold, int pixelSize);

private:
    std::string PathFor(const std::string& name, bool bold);
    bool initialised_ = false;
    std::map<std::tuple<std::string, bool, int>, TTF_Font*> fonts_;
    std::map<std::pair<std::string, bool>, std::string> paths_;
};

}  // namespace engine
