// The YM2612's two interval timers, with the mode register that runs them and the status byte that
// shows their overflows.
#pragma once

#include "common/types.h"

#include <cstddef>

struct FmTimers {
    // The counters run down in 1/4096 of the chip's own samples; 0 is a stopped timer.
    static constexpr s32 tick_a = 4096;
    static constexpr s32 tick_b = 16 * tick_a;
    static constexpr s32 ticks_a = 1024;
    static constexpr s32 ticks_b = 256;

    // The bits of `status` and `irq_mask`.
    static constexpr u8 overflow_a = 1;
    static constexpr u8 overflow_b = 2;
    static constexpr u8 overflows = overflow_a | overflow_b;

    // The bits of `mode`.
    static constexpr u8 run_a = 0x01;
    static constexpr u8 run_b = 0x02;
    static constexpr u8 report_a = 0x04;
    static constexpr u8 report_b = 0x08;
    static constexpr u8 clear_a = 0x10;
    static constexpr u8 clear_b = 0x20;
    static constexpr u8 special = 0x40;
    static constexpr u8 composite = 0x80;

    explicit FmTimers(double frequency_base) : sample_length_(frequency_base * tick_a) {}

    u8 mode = 0;
    u8 status = 0;
    u8 irq_mask = overflows;
    u16 value_a = 0; // a timer counts up from its value to its number of ticks
    u8 value_b = 0;
    s32 counter_a = 0;
    s32 counter_b = 0;

    bool irq() const { return (status & irq_mask) != 0; }

    // The third channel has a frequency for each operator.
    bool special_mode() const { return in_mode(special | composite); }

    // Timer A keys the third channel on.
    bool composite_mode() const { return in_mode(composite); }

    void set_mode(u8 value) {
        mode = value;
        if (in_mode(clear_a)) {
            status &= ~overflow_a;
        }
        if (in_mode(clear_b)) {
            status &= ~overflow_b;
        }
        run_or_stop(counter_a, in_mode(run_a), period_a());
        run_or_stop(counter_b, in_mode(run_b), period_b());
    }

    // Counts one sample. Returns whether the timer overflowed.
    bool advance_a() {
        if (counter_a == 0 || !runs_out(counter_a, sample_length_)) {
            return false;
        }
        counter_a = period_a();
        status |= in_mode(report_a) ? overflow_a : 0;
        return true;
    }

    void advance_b(std::size_t samples) {
        if (counter_b == 0 || !runs_out(counter_b, sample_length_ * static_cast<double>(samples))) {
            return;
        }
        counter_b = period_b();
        status |= in_mode(report_b) ? overflow_b : 0;
    }

private:
    bool in_mode(u8 mode_bits) const { return (mode & mode_bits) != 0; }
    s32 period_a() const { return (ticks_a - value_a) * tick_a; }
    s32 period_b() const { return (ticks_b - value_b) * tick_b; }

    static bool runs_out(s32& counter, double elapsed) {
        counter -= static_cast<s32>(elapsed);
        return counter <= 0;
    }

    // A timer that is running already is not started again.
    static void run_or_stop(s32& counter, bool run, s32 period) {
        if (!run) {
            counter = 0;
        } else if (counter == 0) {
            counter = period;
        }
    }

    double sample_length_; // one output sample in the counters' units
};
