/*
 * Runs a transition by looking its type up in a table of functions and handing over the screens,
 * the request and the callback. These functions chain the screens' Show and Hide through
 * completion callbacks, and the last completion triggers the end steps. Nothing blocks: if a
 * screen completes later, Run has already returned. The closures hold Ref handles instead of raw
 * pointers, so a screen destroyed in the meantime is noticed before use.
 */
#include "game/screens/Transitions.h"

#include <string>

#include "engine/base/Exceptions.h"
#include "engine/core/Ref.h"

namespace game::screens {

namespace {

using Screen = engine::Ref<IScreen>;

IScreen& Need(IScreen* screen, const char* name) {
    if (!screen) throw engine::ArgumentException(std::string("Value cannot be null. (Parameter '") + name + "')");
    return *screen;
}

// Invoking an empty std::function throws bad_function_call, so a null callback is filtered out
// here.
void Call(const std::function<void()>& callback) {
    if (callback) callback();
}

void Simultaneous(IScreen* fromScreen, IScreen* toScreen, std::shared_ptr<Request> request,
                  std::function<void()> callback) {
    IScreen& from = Need(fromScreen, "from");
    IScreen& to = Need(toScreen, "to");
    // Both screens get a copy of done, so the count has to be shared. The first to finish takes it
    // from 2 to 1 and returns; the second takes it to 0 and ends the transition. Even if Hide
    // completes inside its own call, nothing ends before Show has completed too.
    auto pending = std::make_shared<int>(2);
    auto done = [pending, fromRef = Screen(&from), toRef = Screen(&to), callback] {
        if (--*pending != 0) return;
        Call(callback);
        // The references are resolved after the callback, since the callback itself may destroy a
        // screen.
        if (IScreen* f = fromRef.Get()) f->EndHide();
        if (IScreen* t = toRef.Get()) t->EndShow();
    };
    from.Hide(done);
    to.Show(std::move(request), done);
}

void HideThenShow(IScreen* fromScreen, IScreen* toScreen, std::shared_ptr<Request> request,
                  std::function<void()> callback) {
    IScreen& from = Need(fromScreen, "from");
    // Checked now although it is used later, so a null screen throws before the other one starts
    // hiding.
    Need(toScreen, "to");
    from.Hide([fromRef = Screen(&from), toRef = Screen(toScreen), request = std::move(request), callback] {
        IScreen* to = toRef.Get();
        if (!to) return;
        to->Show(request, [fromRef, toRef, callback] {
            if (IScreen* f = fromRef.Get()) f->EndHide();
            if (IScreen* t = toRef.Get()) t->EndShow();
            Call(callback);
        });
    });
}

void ShowThenHide(IScreen* fromScreen, IScreen* toScreen, std::shared_ptr<Request> request,
                  std::function<void()> callback) {
    Need(fromScreen, "from");
    IScreen& to = Need(toScreen, "to");
    to.Show(std::move(request), [fromRef = Screen(fromScreen), toRef = Screen(&to), callback] {
        IScreen* from = fromRef.Get();
        if (!from) return;
        from->Hide([fromRef, toRef, callback] {
            if (IScreen* t = toRef.Get()) t->EndShow();
            if (IScreen* f = fromRef.Get()) f->EndHide();
            Call(callback);
        });
    });
}

void OnlyShow(IScreen*, IScreen* toScreen, std::shared_ptr<Request> request, std::function<void()> callback) {
    IScreen& to = Need(toScreen, "to");
    to.Show(std::move(request), [toRef = Screen(&to), callback] {
        if (IScreen* t = toRef.Get()) t->EndShow();
        Call(callback);
    });
}

void OnlyHide(IScreen* fromScreen, IScreen*, std::shared_ptr<Request>, std::function<void()> callback) {
    IScreen& from = Need(fromScreen, "from");
    from.Hide([fromRef = Screen(&from), callback] {
        if (IScreen* f = fromRef.Get()) f->EndHide();
        Call(callback);
    });
}

}  // namespace

// Built on the first call, so the table does not depend on the order in which static objects of
// other source files are initialised.
const std::map<TransitionType, TransitionHandler>& Transitions::TransitionHandlers() {
    // A constant table, filled once.
    static const std::map<TransitionType, TransitionHandler> handlers = {
        {TransitionType::Simultaneous, &Simultaneous}, {TransitionType::HideThenShow, &HideThenShow},
        {TransitionType::ShowThenHide, &ShowThenHide}, {TransitionType::OnlyShow, &OnlyShow},
        {TransitionType::OnlyHide, &OnlyHide},
    };
    return handlers;
}

void Transitions::Run(TransitionType type, IScreen* from, IScreen* to, std::shared_ptr<Request> request,
                      std::function<void()> callback) {
    const auto& handlers = TransitionHandlers();
    // Using find instead of at gives an unlisted value the engine's own exception, with the number
    // in its message, instead of std::out_of_range.
    auto it = handlers.find(type);
    if (it == handlers.end())
        throw engine::KeyNotFoundException("The given key '" + std::to_string(static_cast<int>(type)) +
                                           "' was not present in the dictionary.");
    it->second(from, to, std::move(request), std::move(callback));
}

}  // namespace game::screens
