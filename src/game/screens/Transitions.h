#pragma once
// The five orders in which a transition shows the arriving screen and hides
// the leaving one, and when each gets its end step:
//
//   Simultaneous  hide `from` and show `to` at once; when both are over: callback, from.EndHide, to.EndShow
//   HideThenShow  hide `from`, then show `to`; then from.EndHide, to.EndShow, callback
//   ShowThenHide  show `to`, then hide `from`; then to.EndShow, from.EndHide, callback
//   OnlyShow      show `to`; then to.EndShow, callback
//   OnlyHide      hide `from`; then from.EndHide, callback
//
// With screens that show and hide at once (plain ScreenBehaviour) the whole
// transition, callback included, is over before Run returns. A screen
// destroyed during a transition just misses its remaining steps.
#include <functional>
#include <map>
#include <memory>

#include "game/contracts/IScreen.h"
#include "game/contracts/Request.h"
#include "game/contracts/TransitionType.h"

namespace game::screens {

// (from, to, request, callback); the screens a type does not use may be null,
// as may request and callback.
using TransitionHandler =
    std::function<void(IScreen* from, IScreen* to, std::shared_ptr<Request> request, std::function<void()> callback)>;

class Transitions {
public:
    // Throws KeyNotFoundException for a type outside the five.
    static void Run(TransitionType type, IScreen* from, IScreen* to, std::shared_ptr<Request> request,
                    std::function<void()> callback);
    static const std::map<TransitionType, TransitionHandler>& TransitionHandlers();
};

}  // namespace game::screens
