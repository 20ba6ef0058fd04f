// Any bytes as a cartridge image: loaded, then run for some fields.
#include "fuzz/fuzzing.h"

#include "core/velmorant.h"

void fuzz(FuzzInput input) {
    static Machine machine(test_cartridge("pads"));
    static const ScratchFolder folder;
    use_both_renderers(machine);

    write_file("fuzzed.bin", input.rest());
    if (vel_loadimage("fuzzed.bin") == nullptr) {
        survives([] { machine.run(3); });
    }
    machine.left.clear();
    machine.right.clear();
}
