/*
 * Logs exceptions that escape a routine, manages ownership of its coroutine frame, and records
 * when a timed wait ends.
 */
#include "engine/core/Routine.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace dw {

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("A routine ended with an exception: ") + e.what());
    } catch (...) {
        Debug::LogError("A routine ended with an unknown exception");
    }
}

// The frame held before is destroyed and the source emptied, so two Routines never destroy one
// frame.
Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_)
            handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_)
        handle_.destroy();
}

void Seconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = RoutineWait::Seconds;
    // Seconds(1.5) awaited at time 10 wakes at 11.5.
    h.promise().wakeTime = Time::time() + seconds;
}

}  // namespace dw
