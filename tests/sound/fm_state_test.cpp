/*
 * Checks that the YM2612's state survives a trip out of the chip and back, by supplying the
 * transfer functions through which the chip hands over its registers and counters.
 * YM2612_save_state() serves both directions: `loading` says which, and `transferred` holds the
 * records that a save appends or a load looks up. The tests share both variables, so save() and
 * load() set them before that call. Some tests inspect the records; others bring the chip into an
 * awkward state and compare what it plays next with what it plays after a reload.
 */
#include "common/state_transfer.h"
#include "sound/fm_player.h"

#include <functional>
#include <string>

namespace {

// Elements are held as u32 whatever their type in the chip, so `width` keeps that type's size in
// bytes.
struct Record {
    std::string name; // module/item
    std::size_t width;
    std::vector<u32> elements;

    bool operator==(const Record&) const = default;
};
using State = std::vector<Record>;

State transferred;
bool loading;

Record* find(State& state, const std::string& name) {
    const auto record = std::find_if(state.begin(), state.end(), [&](const Record& r) { return r.name == name; });
    return record == state.end() ? nullptr : &*record;
}

// Saving appends records in the order of the chip's calls, while loading goes by name. An item
// without a record is filled with zeros rather than left as power-on set it.
template <typename T>
void transfer(std::string_view module, std::string_view item, int instance, std::span<T> data) {
    EXPECT_EQ(instance, 0);
    const std::string name = std::string(module) + '/' + std::string(item);
    if (!loading) {
        transferred.push_back({name, sizeof(T), {data.begin(), data.end()}});
    } else if (const Record* record = find(transferred, name)) {
        // Copies as many elements as the record has, so a record must keep the length it was saved
        // with. Values too big for a u8 item lose their upper bits: 0x1FF arrives as 0xFF.
        std::copy(record->elements.begin(), record->elements.end(), data.begin());
    } else {
        std::fill(data.begin(), data.end(), 0);
    }
}

} // namespace

void state_transfer8(std::string_view module, std::string_view item, int instance, std::span<u8> data) {
    transfer(module, item, instance, data);
}

void state_transfer32(std::string_view module, std::string_view item, int instance, std::span<u32> data) {
    transfer(module, item, instance, data);
}

bool state_loading() {
    return loading;
}

namespace {

class FmState : public FmPlayer {
protected:
    static State save() {
        transferred.clear();
        loading = false;
        YM2612_save_state();
        return transferred;
    }

    // Like the machine, this loads into a chip that has just been made.
    static void load(const State& state) {
        power_on();
        transferred = state;
        loading = true;
        YM2612_save_state();
    }

    // What `sequel` plays must be audible, and the same whether or not the chip is loaded again before it.
    static void expect_same_after_load(const std::function<Stereo()>& sequel) {
        // The first sequel moves the chip on, and load() then returns to the saved moment on a new
        // chip. The second save shows whether the records came through unaltered, the second
        // sequel whether the chip also rebuilt what it derives from them.
        const State state = save();
        const Stereo expected = sequel();
        EXPECT_GT(peak(expected.left), 0);
        load(state);
        EXPECT_TRUE(save() == state);
        EXPECT_TRUE(sequel() == expected);
    }

    static Stereo play_on() { return play(2000); }

    // Its detune and its decay both depend on the key code.
    static void start_fading_note(unsigned channel) {
        set_up_organ(channel);
        // Detune 3 with multiple 1, key scale 3 with the fastest attack, and a slow second decay
        // that is reached at once because the organ's sustain level is 0.
        write_operators(channel, all_operators, 0x30, 0x31);
        write_operators(channel, all_operators, 0x50, 0xDF);
        write_operators(channel, all_operators, 0x70, 3);
        key(channel, op2 | op4);
    }
};

TEST_F(FmState, RecordsKeepTheirNamesOrderAndSizes) {
    std::string expected = "YM2612/regs 1x512, YM2612/address 1x1, YM2612/IRQ 1x1, YM2612/IRQ MASK 1x1, "
                           "YM2612/status 1x1, YM2612/mode 4x1, YM2612/prescaler 1x1, YM2612/freq latch 1x1, "
                           "YM2612/TIMER A 4x1, YM2612/TIMER Acnt 4x1, YM2612/TIMER B 1x1, YM2612/TIMER Bcnt 4x1, ";
    for (const char channel : std::string_view("012345")) {
        const std::string module = std::string("YM2612.CH") + channel;
        expected.append(module).append("/feedback 4x2, ").append(module).append("/phasestep 4x1, ");
        for (const char slot : std::string_view("1324")) {
            for (const char* item : {"/phasecount 4x1, ", "/state 1x1, ", "/volume 4x1, ", "/totallevel 4x1, "}) {
                expected.append(module).append(".SLOT").append(1, slot).append(item);
            }
        }
    }
    expected += "YM2612/slot3fc 4x3, YM2612/slot3fh 1x1, YM2612/slot3kc 1x3, YM2612/address1 4x1, ";

    std::string layout;
    for (const Record& record : save()) {
        layout +=
            record.name + ' ' + std::to_string(record.width) + 'x' + std::to_string(record.elements.size()) + ", ";
    }
    EXPECT_EQ(layout, expected);
}

TEST_F(FmState, RecordsHoldTheirValuesInTheFilesUnits) {
    set_up_organ(4);
    write_operators(4, op2, 0x40, 5);
    key(4, op2);
    write(0x24, 0xFF);
    write(0x27, 0x07);
    play(3);
    // Keys operator 3 on and, its bit now being clear, operator 2 off. No samples follow, so SLOT3
    // is still in its attack, state 4, and SLOT2 in its release, state 1.
    key(4, op3);
    YM2612Write(2, 0xB5);

    State state = save();
    // A sample takes 7670442 / 144 / 22050 * 4096, just under 9895 timer counts. Timer A, with a
    // period of 4 * 4096 = 16384, ran out in the second of the three samples and is one sample
    // into its next period; timer B is three samples, 29684 counts, into its first. The latch is 4
    // << 3 | 1083 >> 8 = 0x24.
    for (const auto& [name, value] :
         std::initializer_list<std::pair<const char*, u32>>{{"YM2612/address", 0x28},
                                                            {"YM2612/address1", 0xB5},
                                                            {"YM2612/IRQ", 1},
                                                            {"YM2612/IRQ MASK", 3},
                                                            {"YM2612/status", 1},
                                                            {"YM2612/mode", 7},
                                                            {"YM2612/freq latch", 0x24},
                                                            {"YM2612/TIMER A", 1020},
                                                            {"YM2612/TIMER Acnt", 4 * 4096 - 9894},
                                                            {"YM2612/TIMER Bcnt", 256 * 65536 - 29684},
                                                            {"YM2612.CH4/phasestep", 1339515},
                                                            {"YM2612.CH4.SLOT1/volume", 0x3FFFFFF},
                                                            {"YM2612.CH4.SLOT2/phasecount", 3 * 1339515},
                                                            {"YM2612.CH4.SLOT2/state", 1},
                                                            {"YM2612.CH4.SLOT2/totallevel", 40},
                                                            {"YM2612.CH4.SLOT3/state", 4}}) {
        EXPECT_EQ(find(state, name)->elements[0], value) << name;
    }
}

TEST_F(FmState, AFreshChipsRegistersHoldOnlyItsPanningAndTheDacsCentre) {
    std::vector<u32> expected(512);
    expected[0x2A] = 0x80;
    for (const unsigned address : {0xB4, 0xB5, 0xB6, 0x1B4, 0x1B5, 0x1B6}) {
        expected[address] = 0xC0;
    }
    State state = save();
    EXPECT_EQ(find(state, "YM2612/regs")->elements, expected);
}

// Both runs use the same seed and differ only in the saves, so unequal hashes mean that a save
// disturbs the chip. Since 2000 is a multiple of 25, some saves come right after a reset.
TEST_F(FmState, SavingChangesNothing) {
    const auto perform = [](bool with_saves) {
        power_on();
        std::mt19937 random(2);
        u32 hash = 0;
        for (int step = 1; step <= 6000; ++step) {
            write_at_random(random);
            if (step % 2000 == 0) {
                YM2612ResetChip();
            }
            if (with_saves && step % 25 == 0) {
                save();
            }
            hash = fingerprint(hash, play(2).left);
        }
        return hash;
    };
    EXPECT_EQ(perform(true), perform(false));
}

TEST_F(FmState, EveryVoiceGoesOnAndCanBeKeyedOff) {
    for (unsigned channel = 0; channel < 6; ++channel) {
        start_fading_note(channel);
        tune(channel, channel + 1, 700 + channel * 200);
        write_channel(channel, 0xB0, 5 << 3 | channel);
        // Channels 2 and 5 go left, which gives expect_same_after_load() the sound it demands
        // there; the others go right.
        write_channel(channel, 0xB4, channel % 3 == 2 ? 0x80 : 0x40);
        key(channel, all_operators);
    }
    write(0x27, 0x40);
    write(0xAD, 0x2C);
    write(0xA9, 0x55);
    play(777);

    expect_same_after_load([] {
        play(500);
        for (unsigned channel = 0; channel < 6; ++channel) {
            // Releases operators 3 and 4 while 1 and 2 stay held.
            key(channel, op1 | op2);
        }
        return play_on();
    });
}

// Register 0xA4 ends as 0x0A though channel 0 still sounds in block 4, and 0xA5 as 0x24 though
// channel 1 sounds in block 6. Key codes worked out from the registers would be wrong, which the
// notes' detune and decay make audible.
TEST_F(FmState, KeyCodesComeFromTheLatchThatWasReallyUsed) {
    start_fading_note(0);
    start_fading_note(1);
    write(0xA4, 6 << 3 | 5);
    write(0xA1, 0x55);       // takes the latch written for the first channel...
    write(0xA4, 1 << 3 | 2); // ...which never takes either of these
    expect_same_after_load(play_on);
}

TEST_F(FmState, AHeldNoteThatHasDiedAwayStaysKeyed) {
    start_fading_note(0);
    set_up_organ(4);
    write_operators(4, op3, 0x70, 31);
    key(4, op3);
    play(500);
    expect_same_after_load([] {
        // Keying a held operator again must do nothing. If the load forgot that it was held, this
        // would restart the note and change the samples.
        key(4, op3);
        return play_on();
    });
}

TEST_F(FmState, TheLfoKeepsItsRate) {
    start_fading_note(0);
    write_channel(0, 0xB4, 0xC7);
    write(0x22, 0x0D);
    expect_same_after_load(play_on);
}

TEST_F(FmState, CompositeModeKeepsItsTimerAndItsWaitingLevels) {
    set_up_organ(2);
    write(0x27, 0x81);
    // Timer A overflows every 424 samples, so this stops 176 into its second period. The levels
    // written next wait for the overflow at 848, which falls 248 samples into the sequel.
    play(600);
    write_operators(2, all_operators, 0x40, 20);
    expect_same_after_load(play_on);
}

TEST_F(FmState, RegistersThatOnlyAResetHasSetAreRestored) {
    write_channel(0, 0xB4, 0x40);
    write_operators(0, all_operators, 0x40, 0x7F);
    write(0x2B, 0x80);
    YM2612ResetChip();
    // Writes neither panning nor levels, so the notes rely on what the reset put in place of 0x40
    // and 0x7F.
    start_fading_note(0);
    start_fading_note(5);
    expect_same_after_load(play_on);

    write(0x2B, 0x80); // its level has never been written
    expect_same_after_load(play_on);
}

TEST_F(FmState, MissingRecordsLeaveASilentChip) {
    // transfer() now zeroes every item, including the panning that power-on has just set.
    load({});
    const Stereo sound = play_on();
    EXPECT_EQ(peak(sound.left) + peak(sound.right), 0);
}

TEST_F(FmState, DamagedRecordsAreBroughtIntoRange) {
    // The highest values that a save may give back after a load, such as ten bits for timer A and
    // 127 steps of 8 for a total level.
    const std::initializer_list<std::pair<const char*, u32>> limits = {{"YM2612/address1", 0xFF},
                                                                       {"YM2612/freq latch", 0x3F},
                                                                       {"YM2612/slot3fh", 0x3F},
                                                                       {"YM2612/slot3kc", 31},
                                                                       {"YM2612/status", 3},
                                                                       {"YM2612/TIMER A", 1023},
                                                                       {"YM2612/TIMER Acnt", 1024 * 4096},
                                                                       {"YM2612/TIMER Bcnt", 256 * 65536},
                                                                       {"YM2612.CH2.SLOT3/state", 4},
                                                                       {"YM2612.CH2.SLOT3/volume", 0x3FFFFFF},
                                                                       {"YM2612.CH2.SLOT3/totallevel", 127 * 8}};
    std::mt19937 random(3);
    State state = save();
    for (int round = 0; round < 200; ++round) {
        for (Record& record : state) {
            for (u32& element : record.elements) {
                const bool plausible = random() % 2 == 0;
                element = plausible ? random() % 8 : random();
            }
        }
        load(state);
        State loaded = save();
        for (const auto& [name, highest] : limits) {
            ASSERT_LE(find(loaded, name)->elements[0], highest) << name;
        }

        // The rest is for the sanitizers to judge.
        YM2612Write(1, random());
        // No address is written first, so the data goes to whichever register the loaded address
        // selects.
        YM2612Write(3, random());
        for (int step = 0; step < 20; ++step) {
            play(3);
            write_at_random(random);
        }
    }
}

} // namespace
