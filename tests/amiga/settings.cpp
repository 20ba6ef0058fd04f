// The chips' settings, which are all that the platform services know of the machine.
#include "sound/velsound.h"
#include "z80/cpuz80.h"

bool cpuz80_on;
bool sound_on;
bool sound_fm;
bool sound_psg;
int sound_speed;
int sound_minfields;
int sound_maxfields;
int sound_sampsperfield;
int sound_threshold;
