// The picture watermark's layer, made from the watermark file.
#pragma once
#include <string>

#include "engine/image.h"
#include "settings/settings.h"

// The watermark picture drawn onto a layer of its own size: onto a
// transparent one when it carries alpha, else onto opaque black, at
// `Image Opacity` and, when asked, in grey. None, with the cause, when the
// picture cannot be had.
Image pictureLayer(const Settings& settings, std::string& cause);
