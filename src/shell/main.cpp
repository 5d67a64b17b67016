// The game's program. With a display it opens a window; with --headless, or
// when no display is available, it runs fixed frames without one: a few
// seconds and a screenshot, or a script (--script). README.md lists the flags.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <regex>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Content.h"
#include "engine/scene/SceneManager.h"
#include "shell/DesktopPlayer.h"
#include "shell/HeadlessPlayer.h"
#include "shell/ImportCommand.h"
#include "shell/ShellOptions.h"

namespace {

// Why no window can be shown, or "" when a display is available.
std::string NoDisplayReason() {
#if defined(__linux__)
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable set to an empty string counts as unset. One usable variable is enough to go on
    // and try SDL itself.
    if (!(x11 && *x11) && !(wayland && *wayland)) return "neither DISPLAY nor WAYLAND_DISPLAY is set";
#endif
    // Video is started only as a probe, because a variable can be set while no display answers.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string("video does not start: ") + SDL_GetError();
    // When no real display answers, SDL may settle for a driver that draws
    // nowhere; a window loop there would run unseen forever.
    const char* driverName = SDL_GetCurrentVideoDriver();
    // Copied while the video subsystem still runs. A null name becomes an empty string, which
    // matches neither driver below.
    const std::string driver = driverName ? driverName : "";
    // Balances the start above, so the player that runs next starts video for itself.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (driver == "dummy" || driver == "offscreen") return "only SDL's " + driver + " video driver is available";
    return {};
}

}  // namespace

// Parses the flags, imports a drawing if asked, then picks a player. The import comes before the
// display check so that its refusal ends the program without a window.
int main(int argc, char** argv) {
    shell::ShellOptions options;
    CLI::App app{"Story Coloring: animated story levels with choices, and a coloring album"};
    app.add_flag("--headless", options.headless, "No window: fixed 1/60 s frames, then a screenshot");
    // Game time: frames of 1/60 s, as many as fit (at most a day of them).
    app.add_option("--seconds", options.seconds, "Headless run time in seconds of game time (0 to 86400)")
        ->check(CLI::Validator(
            [](std::string& text) {
                // CLI::Range lets NaN through (every comparison with it is false).
                const double v = std::strtod(text.c_str(), nullptr);
                // An empty string accepts the value. Written as a test for being inside the range,
                // it refuses NaN, and "1e6" is refused as above 86400.
                return v >= 0.0 && v <= 86400.0 ? std::string() : "Value " + text + " not in range 0 to 86400";
            },
            "0 to 86400"))
        ->capture_default_str();
    app.add_option("--seed", options.seed, "Seed for the game's random draws (default: a new one each run; replays need the recording's seed)");
    // Unset differs from 0 here: without the flag the window stays open, with 0 it closes after
    // its first frame.
    app.add_option("--quit-after", options.quitAfter,
                   "Window: close after this many seconds, writing a screenshot first (for automated checks)")
        ->check(CLI::NonNegativeNumber);
    // Left unset, a headless script run writes no closing picture, while a headless run without a
    // script uses the default place.
    app.add_option("--screenshot", options.screenshot,
                   "Where to write the screenshot (default: <data folder, when set, or the program's folder>/screenshots/<scene>.png)");
    app.add_option("--scene", options.scene, "Scene of content/scenes/build.json to load (main: the game)")->capture_default_str();
    app.add_option("--width", options.width, "Window or offscreen width in pixels")->check(CLI::Range(1, 16384))->capture_default_str();
    app.add_option("--height", options.height, "Window or offscreen height in pixels")->check(CLI::Range(1, 16384))->capture_default_str();
    app.add_option_function<std::string>(
           "--size",
           [&options](const std::string& size) {
               std::smatch m;
               static const std::regex pattern(R"(^([0-9]{1,5})[xX]([0-9]{1,5})$)");
               // At most five digits a side keeps the conversion below within an int: 99999 still
               // converts and is then refused by the range check.
               if (!std::regex_match(size, m, pattern)) throw CLI::ValidationError("--size", "expected WIDTHxHEIGHT, e.g. 540x960");
               const int w = std::stoi(m[1].str()), h = std::stoi(m[2].str());
               // Repeats the limits of --width and --height, which are not applied to values set
               // through this function.
               if (w < 1 || h < 1 || w > 16384 || h > 16384) throw CLI::ValidationError("--size", "each side must be 1..16384");
               // Assigned only after both sides have passed, so a refused size changes neither of
               // them.
               options.width = w;
               options.height = h;
           },
           "Window or offscreen size as WIDTHxHEIGHT (same as --width and --height)")
        ->type_name("WxH");
    app.add_option("--content", options.contentDir, "Content folder (default: $STORY_COLORING_CONTENT, else the source tree's content/)");
    // The validator returns its message for an empty path and an empty string, meaning accepted,
    // for others. It does not ask whether the folder exists.
    app.add_option("--data-dir", options.dataDir, "App data folder (default: $STORY_COLORING_DATA_DIR, else the per-user data folder)")
        ->check(CLI::Validator([](std::string& text) { return text.empty() ? "an empty path names no folder" : ""; },
                               "FOLDER"));
    // The file must exist when the flags are parsed, so a mistyped path stops the program before
    // the import or any player runs.
    app.add_option("--game-config", options.gameConfig,
                   "A remote game configuration JSON laid over the shipped one for this run")
        ->check(CLI::ExistingFile);
    app.add_option("--import", options.importFile,
                   "Make this drawing (PNG or JPEG line art: dark lines on light paper) a page of the album, then play; "
                   "a drawing that cannot become a page is refused with the reason (exit 1)");
    app.add_option("--script", options.script, "Play this script of JSON lines (see README: Scripted play); a failing step exits 3");
    app.add_option("--trace", options.trace, "Write what happened (steps, scenes, screens, errors) as JSON lines to this file");
    app.add_option("--record", options.record,
                   "Write the session's input as a replayable script (a relative path goes into the data folder)");
    // The default follows the same order as the choice made in PlayerSession::PrepareScripting.
    app.add_option("--output-dir", options.outputDir,
                   "Where a script's relative screenshot and dump paths go (default: the data folder when set, else the current folder)");
    // The help lists the scenes --scene can open (of the default content folder).
    app.footer([] {
        // Runs when the help text is built. A content folder that cannot be read turns into a line
        // of the help, so --help still works without content.
        try {
            return "Scenes: " + engine::BuildList::FromFile(engine::Content::Root() / "scenes" / "build.json").Names();
        } catch (const std::exception& e) {
            return std::string("Scenes: cannot be listed (") + e.what() + ")";
        }
    });
    // The macro returns from main by itself after --help or a parse error, so the code below sees
    // only accepted options.
    CLI11_PARSE(app, argc, argv);

    // Gives 0 when no import was asked for, so an ordinary run passes straight through.
    if (int importCode = shell::ImportCommand::Run(options); importCode != 0) return importCode;

    // Needed because SDL_MAIN_HANDLED keeps SDL from supplying its own main. It has to come before
    // the display probe, the first place that starts an SDL subsystem.
    SDL_SetMainReady();
    int code = 0;
    bool headless = options.headless;
    if (!headless) {
        if (std::string reason = NoDisplayReason(); !reason.empty()) {
            engine::Log::Info("Shell", "No display ({}): running headless", reason);
            headless = true;
        }
    }
    // Tested again instead of using an else, since the probe above may have switched the run to
    // headless.
    if (!headless) {
        bool windowFailed = false;
        code = shell::DesktopPlayer(options).Run(windowFailed);
        // Only a window that did not open leads to a second attempt; other failures keep the code
        // the desktop player returned.
        if (windowFailed) {
            engine::Log::Info("Shell", "No window could be opened: running headless");
            headless = true;
        }
    }
    // Replaces the failure code of the window attempt, so a successful fallback exits with 0.
    if (headless) code = shell::HeadlessPlayer(options).Run();
    // Each player's session lives inside its Run, so the world and its window are gone before SDL
    // shuts down.
    SDL_Quit();
    return code;
}
