// What the fuzzers share. Each defines `fuzz`. A fatal report or a call of `exit` is a clean end of it;
// a crash, a sanitizer's report or a field that never ends is a finding.
#pragma once

#include "support/machine.h"

#include <functional>
#include <span>

// The fuzzer's bytes, taken from the front. When they are used up, zeros follow.
class FuzzInput {
public:
    explicit FuzzInput(std::span<const u8> bytes) : rest_(bytes) {}

    std::span<const u8> rest() const { return rest_; }

    template <typename T>
    T take() {
        T value = 0;
        for (unsigned i = 0; i < sizeof(T) && !rest_.empty(); ++i) {
            value = static_cast<T>(u32{value} << 8 | rest_.front());
            rest_ = rest_.subspan(1);
        }
        return value;
    }

private:
    std::span<const u8> rest_;
};

void fuzz(FuzzInput input);

// Whether `action` came to its end, rather than ending the program. An `exit` runs no destructors on
// its way back here, so `action` should own nothing.
bool survives(const std::function<void()>& action);

// Has the cell renderer draw each field too.
void use_both_renderers(Machine& machine);
