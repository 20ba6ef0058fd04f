// The machine as a whole: starting its modules, loading a cartridge and resetting it.
#pragma once

#include "common/types.h"

#include <string>

enum class ProductType { unknown, game, education };

// What the cartridge's header says of itself, with the texts tidied for showing.
struct vel_cartheader {
    std::string console;
    std::string copyright;
    std::string name_domestic;
    std::string name_overseas;
    ProductType prodtype = ProductType::unknown;
    std::string version;
    u16 checksum = 0; // computed from the image, not the one that the header claims
    std::string memo;
    std::string country;
    bool flag_japan = false;
    bool flag_usa = false;
    bool flag_europe = false;
    u8 hardware = 0;
};

// Whether a load takes the video region from the cartridge's header.
constexpr bool vel_autodetect = true;

// Asks the running execution loop to stop after this field.
extern bool vel_quit;

extern vel_cartheader vel_cartinfo;

// The image's file name without folder and ending; saved states and screenshots are named after it.
extern std::string vel_leafname;

// Starts every module, once the options are final. A failure is fatal.
void vel_init();

// Loads a plain or interleaved image and resets the machine. Returns null, or why there is no image now.
const char* vel_loadimage(const char* filename);

void vel_setupcartinfo();

// Both resets are for between fields only.
void vel_reset();
void vel_softreset();

[[noreturn]] void vel_sighandler(int signal);
