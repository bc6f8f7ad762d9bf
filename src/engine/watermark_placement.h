// Where a watermark layer, text or picture, lies on the picture, and what
// turning it costs.
#pragma once
#include <cstdint>

#include "settings/settings.h"

// Bytes FreeImage takes to turn a 32-bit layer by the angle: its three
// shears hold up to two turned copies beside the layer, one of them a little
// larger than the result.
double turningBytes(double width, double height, int angle);

// Where a layer lies on the picture once cut to fit: its kept top-left part
// of width x height, with that part's top-left corner at (x, y).
struct Placement {
  int64_t x, y, width, height;
};

// Cuts a w x h layer, the text's or the picture's, to fit and places it on a
// width x height picture as the settings say; false when nothing of it can be
// laid on. Every sum of the 32-bit settings is made in 64 bits, where none
// can overflow.
bool placeLayer(const Settings& settings, bool text, int64_t w, int64_t h, int width, int height, Placement& place);
