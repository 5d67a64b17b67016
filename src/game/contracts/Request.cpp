/*
 * Resolves a request and lets late subscribers catch up.
 */
#include "game/contracts/Request.h"

namespace game {

void Request::Resolve() {
    // Set before raising, so handlers already see IsResolved() as true.
    isResolved = true;
    AfterResolved.Raise();
}

void Request::OnResolved(std::function<void()> handler) {
    if (isResolved && handler) handler();
    AfterResolved.Subscribe(std::move(handler));
}

}  // namespace game
