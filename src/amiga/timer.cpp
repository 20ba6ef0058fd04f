/*
 * Splits the host clock's microseconds into seconds and a remainder below one million, the form
 * that subtraction relies on and keeps.
 */
#include "amiga/timer.h"

#include "host/clock.h"

#include <new>

// The host's clock needs no opening, so a handle is only the permission to use it.
struct timer_handle {};

timer_handle* timer_init() {
    // A failed allocation gives null, which the other functions accept.
    return new (std::nothrow) timer_handle;
}

void timer_exit(timer_handle* handle) {
    delete handle;
}

void timer_gettime(timer_handle* handle, TimeValue& time) {
    if (handle == nullptr) {
        return;
    }
    const s64 now = std::chrono::floor<std::chrono::microseconds>(host::Clock::now().time_since_epoch()).count();
    time = {static_cast<u32>(now / microseconds_per_second), static_cast<u32>(now % microseconds_per_second)};
}

void timer_subtime(timer_handle* handle, TimeValue& dest, const TimeValue& src) {
    if (handle == nullptr) {
        return;
    }
    // Borrows a second when the microseconds would go below zero: 5 s 200000 less 3 s 700000 is 1
    // s 500000.
    const u32 borrow = dest.microseconds < src.microseconds ? 1 : 0;
    dest = {dest.seconds - src.seconds - borrow,
            dest.microseconds + borrow * microseconds_per_second - src.microseconds};
}

void timer_usleep(timer_handle* handle, s32 microseconds) {
    if (handle != nullptr) {
        host::sleep_until(host::Clock::now() + std::chrono::microseconds(microseconds));
    }
}
