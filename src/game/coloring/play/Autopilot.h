#pragma once
// Flies the coloring camera's Pilot along authored curves. While a flight runs
// the camera applies its targets directly and gestures move nothing.
#include <functional>
#include <map>
#include <optional>

#include "game/coloring/play/AutopilotCurves.h"
#include "game/coloring/play/IAutopilot.h"

namespace game::coloring {

class Pilot;

class Autopilot : public IAutopilot {
public:
    // `clock` gives the game time in seconds.
    Autopilot(Pilot& pilot, std::function<double()> clock);

    void SetCurves(AutopilotStyle style, AutopilotCurves curves);
    const AutopilotCurves* Curves(AutopilotStyle style) const;

    bool IsOnAutopilot() const override { return flight_.has_value(); }
    // Throws InvalidOperationException for a style without curves, or a jump
    // whose scale curve has fewer than three keys.
    void AutoPilotTo(engine::Vector2 position, float scale, AutopilotStyle style,
                     std::function<void()> callback) override;
    void StopAutopilot() override { flight_.reset(); }
    // Moves the running flight on by one step (once a frame).
    void Advance();

private:
    struct Flight {
        const AutopilotCurves* curves = nullptr;
        bool jump = false;
        engine::Vector2 fromPosition, toPosition;
        float fromScale = 0, toScale = 0;
        std::function<void()> callback;
        bool started = false;
        double startTime = 0;
        float duration = 0;
    };

    Pilot& pilot_;
    std::function<double()> clock_;
    std::map<AutopilotStyle, AutopilotCurves> curvesMap_;
    std::optional<Flight> flight_;
};

}  // namespace game::coloring
