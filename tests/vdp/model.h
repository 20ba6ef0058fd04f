// Both renderers once more, pixel by pixel and with no thought of speed. They share no code with the real ones.
#pragma once

#include "scene.h"

struct ModelLine {
    Line pixels;
    bool collision;
};

ModelLine model_raster_line(int line, bool odd);
TightFrame model_cell_frame();
