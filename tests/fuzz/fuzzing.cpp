/*
 * Lets a fuzzer carry on after the emulator ends the program: survives notes a place to return to,
 * and the wrapped exit jumps there instead of leaving. Fatal reports are caught separately, and
 * both count as not surviving.
 */
#include "fuzz/fuzzing.h"

#include "support/fatal_report.h"

#include <csetjmp>

namespace {

std::jmp_buf* way_back = nullptr;

} // namespace

// NOLINTBEGIN(bugprone-reserved-identifier): the linker's --wrap fixes these names.
extern "C" [[noreturn]] void __real_exit(int status);

extern "C" [[noreturn]] void __wrap_exit(int status) {
    if (way_back != nullptr) {
        std::longjmp(*way_back, 1);
    }
    // No survives call is active here, so the process ends as usual.
    __real_exit(status);
}
// NOLINTEND(bugprone-reserved-identifier)

bool survives(const std::function<void()>& action) {
    std::jmp_buf here;
    if (setjmp(here) != 0) {
        // The buffer lives in this stack frame, so the pointer must not outlast it.
        way_back = nullptr;
        return false;
    }
    way_back = &here;
    const bool reported = !fatal_report_of(action).empty();
    way_back = nullptr;
    return !reported;
}

void use_both_renderers(Machine& machine) {
    machine.on_line = [](int line) {
        if (line == vdp_vislines / 2) {
            // Exactly the room that the renderer may use, so that the sanitizer sees anything beyond.
            constexpr int stride = vdp_max_width + 2 * vdp_frame_margin;
            std::vector<vdp_pixel> frame(stride * (vdp_max_lines + 2 * vdp_frame_margin));
            vdp_renderframe(&frame[vdp_frame_margin * stride + vdp_frame_margin], stride);
        }
    };
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, std::size_t size) {
    fuzz(FuzzInput({data, size}));
    return 0;
}
