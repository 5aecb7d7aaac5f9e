#pragma once

#include <type_traits>
#include <utility>

// No exception may leave a Qt event handler: Qt's event loop is not exception safe, and an error
// escaping a paint or a click would end the program. Every handler body that can raise (paint,
// mouse, key, focus, timer, a slot running user code) runs through Run, which hands what it throws
// to the error reporter of the core (an EAbort stays silent there).
namespace NVXGuard {

// Passes the exception being handled to the error reporter; never throws itself.
void ReportCurrent() noexcept;

// Runs body; whatever it throws is reported and swallowed. Answers whether it completed.
template <class F> bool Run(F&& body) noexcept {
    try {
        std::forward<F>(body)();
        return true;
    } catch (...) {
        ReportCurrent();
        return false;
    }
}

// Runs body and answers its result, or fallback when it throws (for handlers that answer
// something, such as event() or an event filter).
template <class R, class F> R RunOr(R fallback, F&& body) noexcept {
    try {
        return std::forward<F>(body)();
    } catch (...) {
        ReportCurrent();
        return fallback;
    }
}

// Calls a slot with the signal's arguments when it takes them, else with none.
template <class F, class... A> void InvokeSlot(F& slot, A&&... args) {
    if constexpr (std::is_invocable_v<F&, A...>)
        slot(std::forward<A>(args)...);
    else
        slot();
}

// Wraps a callable for connect(): the slot runs through Run, with the signal's arguments when it
// takes them, else with none (so a plain lambda can serve clicked(bool)). Constrained and of a
// declared type, so that connect() can probe how many of the signal's arguments it takes without
// instantiating the body.
template <class F> auto Slot(F slot) {
    return [slot = std::move(slot)](auto&&... args) mutable -> void requires(
                                                                std::is_invocable_v<F&, decltype(args)...> ||
                                                                std::is_invocable_v<F&>) {
        Run([&] { InvokeSlot(slot, std::forward<decltype(args)>(args)...); });
    };
}

} // namespace NVXGuard
