/*
 * Runs the game in a window: it builds the session, opens the window, readies the script and
 * recording, loads the first scene, plays any script and then loops until the player, the script
 * or a time limit ends the run. One frame closure serves the load, the script and free play, so
 * events, pacing and F12 screenshots work alike in all three. The frames share the running flag,
 * the previous tick count and the next deadline. Recording starts only once the scene is loaded,
 * and the exit code comes from whichever stage fails first.
 */
#include "shell/DesktopPlayer.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/input/FileDrops.h"
#include "engine/input/Input.h"
#include "engine/input/SdlFileDrop.h"
#include "engine/input/SdlInputTranslator.h"
#include "engine/present/Presenter.h"
#include "engine/time/Time.h"
#include "game/imports/DrawingDrops.h"
#include "shell/PlayerSession.h"

namespace shell {

namespace {
// Stands in when the game's target rate is zero or negative, giving each frame about 16.7 ms.
constexpr int DefaultFrameRate = 60;

// Handles the window's events; false once the player asked to quit.
bool PumpEvents(engine::World& world, engine::Presenter& presenter, engine::SdlInputTranslator& translator,
                const std::filesystem::path& shotPath, bool& shotAsked) {
    auto& input = world.System<engine::Input>();
    int windowW = 0, windowH = 0;
    // The window's own size and the presenter's can differ on a high-density screen, so the
    // translator gets both. They are read once before the queue is drained: a resize within this
    // batch counts from the next frame.
    if (presenter.Window()) SDL_GetWindowSize(presenter.Window(), &windowW, &windowH);
    const engine::Vector2 windowSize{float(windowW), float(windowH)};
    const engine::Vector2 drawableSize{float(presenter.Width()), float(presenter.Height())};
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                // Events still queued behind the quit stay unread, since the caller stops pumping
                // once this has returned false.
                return false;
            case SDL_KEYDOWN:
                // A held key repeats its key-down event, so repeats are ignored to get one
                // screenshot per press.
                if (e.key.keysym.sym == SDLK_F12 && !e.key.repeat) {
                    presenter.RequestScreenshot(shotPath);
                    shotAsked = true;
                }
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) world.SetFocus(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) world.SetFocus(false);
                break;
            default:
                break;
        }
        // File drops get the first look at each event, and the translator sees only what they did
        // not take. F12 and focus events pass through here as well.
        if (!engine::SdlFileDrop::Translate(e, world.System<engine::FileDrops>()))
            translator.Translate(e, input, windowSize, drawableSize);
    }
    return true;
}
}  // namespace

int DesktopPlayer::Run(bool& windowFailed) {
    // Stays false for failures after the window has opened, so a missing scene or bad script ends
    // the program instead of starting it again headless.
    windowFailed = false;
    // The session comes first because it owns the world that the presenter below belongs to.
    PlayerSession session(options_);
    engine::World& world = session.World();
    auto& presenter = world.System<engine::Presenter>();
    try {
        presenter.OpenWindow("Story Coloring", options_.width, options_.height);
    } catch (const std::exception& e) {
        engine::Log::Warning("Shell", "{}", e.what());
        windowFailed = true;
        // Returning destroys this session and its world before the caller builds another one for
        // the headless run.
        return PlayerSession::ExitFailed;
    }
    engine::Log::Info("Shell", "Window {}x{} ({} renderer)", presenter.Width(), presenter.Height(), presenter.RendererName());
    int code = 0;
    if (!session.PrepareScripting(code)) return code;
    const auto shotPath = options_.screenshot.value_or(PlayerSession::DefaultScreenshotPath(options_, options_.scene));

    engine::SdlInputTranslator translator;
    // A drawing dropped on the window becomes an album page.
    SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
    // Declared after the session, so it is destroyed before the world it refers to.
    game::imports::DrawingDrops drops(world);
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    auto seconds = [frequency](Uint64 ticks) { return double(ticks) / double(frequency); };
    Uint64 last = SDL_GetPerformanceCounter();
    double deadline = seconds(last);  // when the next frame is due
    bool running = true;
    bool shotAsked = false;
    // Can be read only after PrepareScripting, which creates the recorder.
    const bool fixedStep = session.Recording();
    // One frame: events, a tick with the real delta (the fixed one when
    // recording), then wait until the next frame is due. Deadlines advance by
    // whole frames so that rounding in SDL_Delay does not drift the rate;
    // after a stall they restart from now.
    auto frame = [&] {
        // Once running is false the pump is skipped, but the rest of this frame still ticks.
        running = running && PumpEvents(world, presenter, translator, shotPath, shotAsked);
        // Taken at the same point of every frame, so the delta covers the previous frame's work
        // and its wait.
        const Uint64 now = SDL_GetPerformanceCounter();
        session.BeforeTick();
        if (fixedStep)
            world.Tick();
        else
            world.Tick(seconds(now - last));
        session.AfterTick();
        last = now;
        // The request is served during a later draw, so the file is looked for only when nothing
        // is pending any more.
        if (shotAsked && !presenter.ScreenshotPending()) {
            shotAsked = false;
            if (std::filesystem::exists(shotPath)) {
                session.RecordScreenshot(shotPath);
                engine::Log::Info("Shell", "Screenshot written to {}", std::filesystem::absolute(shotPath).lexically_normal().string());
            }
        }

        const int fps = engine::Time::TargetFrameRate() > 0 ? engine::Time::TargetFrameRate() : DefaultFrameRate;
        const double budget = 1.0 / fps;
        const double done = seconds(SDL_GetPerformanceCounter());
        // At 60 fps with a deadline of 1.000 s, work done at 1.010 moves the deadline to 1.0167
        // and waits 6 ms. Work done at 1.100 is more than one frame late, so the deadline becomes
        // 1.100 and there is no wait.
        deadline += budget;
        if (deadline < done - budget) deadline = done;
        if (deadline > done) SDL_Delay(Uint32((deadline - done) * 1000.0));
    };

    if (std::string error = session.LoadScene(options_.scene, [&] { frame(); }); !error.empty()) {
        engine::Log::Error("Shell", "Cannot load scene '{}': {}", options_.scene, error);
        return PlayerSession::ExitFailed;
    }
    session.StartRecording();
    engine::Log::Info("Shell", "Playing '{}': closing the window quits, Escape is the game's back key, F12 saves a screenshot",
                      options_.scene);
    const Uint64 playStart = SDL_GetPerformanceCounter();
    const uint64_t firstFrame = engine::Time::FrameCount();
    bool scriptQuit = false;
    // Returning the running flag lets a closed window end the script. Without a script this
    // returns 0 at once and the loop below takes over.
    code = session.PlayScript(
        [&] {
            frame();
            return running;
        },
        scriptQuit);
    if (code != 0) return code;
    running = running && !scriptQuit;
    while (running) {
        frame();
        // Checked after the frame and counted from before the script, so a limit of 0 still draws
        // one frame and a long script uses up the time.
        if (options_.quitAfter && double(SDL_GetPerformanceCounter() - playStart) / double(frequency) >= *options_.quitAfter) {
            // An unwritable path ends the run with an error, like the headless player, not an abort.
            try {
                presenter.Screenshot(shotPath);
            } catch (const std::exception& e) {
                engine::Log::Error("Shell", "Cannot write the screenshot: {}", e.what());
                return PlayerSession::ExitFailed;
            }
            engine::Log::Info("Shell", "Screenshot written to {}", std::filesystem::absolute(shotPath).lexically_normal().string());
            running = false;
        }
    }
    // Script frames count in both the time and the frame total; loading frames count in neither.
    const double played = double(SDL_GetPerformanceCounter() - playStart) / double(frequency);
    const uint64_t frames = engine::Time::FrameCount() - firstFrame;
    engine::Log::Info("Shell", "Played {} frames in {:.1f} s ({:.1f} fps)", frames, played, played > 0 ? frames / played : 0.0);
    return 0;
}

}  // namespace shell
