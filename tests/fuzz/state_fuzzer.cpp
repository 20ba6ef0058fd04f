// Any damage to a saved state of the demo: loaded, then run.
#include "fuzz/fuzzing.h"

#include "core/state.h"
#include "core/state_format.h"
#include "core/velmorant.h"

namespace {

Bytes state_in_mid_tune(Machine& machine) {
    machine.run(30);
    state_save(1);
    return read_file(vel_leafname + ".vs1");
}

// Most of a state is memory. Choosing a record first gives the small ones, which matter most, their turn.
Bytes damaged(const Bytes& intact, FuzzInput input) {
    const auto records = state_parse(intact).value();
    Bytes file = intact;
    while (!input.rest().empty()) {
        const auto data = records[input.take<u16>() % records.size()].data;
        const std::size_t start = data.data() - intact.data();
        const u16 place = input.take<u16>();
        const u8 value = input.take<u8>();
        if (place < 0xFFE0) {
            file[start + place % data.size()] = value;
        } else {
            file[start - 1 - place % 16] = value; // the record's names, width or count
        }
    }
    return file;
}

} // namespace

void fuzz(FuzzInput input) {
    static Machine machine(DEMO_CARTRIDGE);
    static const ScratchFolder folder;
    static const Bytes intact = state_in_mid_tune(machine);
    use_both_renderers(machine);

    write_file("damaged", damaged(intact, input));
    if (state_loadfile("damaged") == 0) {
        survives([] { machine.run(2); });
    }
    machine.left.clear();
    machine.right.clear();
}
