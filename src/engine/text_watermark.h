// The text watermark's layer: the text of the settings drawn by the drawing
// module, whole (to be turned by FreeImage) or only where it reaches the
// picture.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/conversion_job.h"
#include "engine/image.h"
#include "platform/drawing.h"
#include "settings/settings.h"

// The text watermark's request for the drawing module.
TextRequest textRequest(const Settings& settings, const ConversionJob& job);

// A turned text layer is made whole and turned by FreeImage while it is
// modest beside the picture: up to four times the picture's pixels, enough
// for a band of text across it at any angle, and up to four megapixels
// whatever the picture (some 70 MB for the layer and the shears' copies). A
// larger one is drawn turned, only where it reaches the picture.
bool turnsWhole(int64_t width, int64_t height, int angle, int pictureWidth, int pictureHeight);

// The whole text layer, to be turned by the angle.
Image textLayer(const TextRequest& request, int64_t width, int64_t height, int angle);

// A text watermark drawn straight onto the picture: only the part of its
// layer, upright or turned, that reaches the picture is drawn, piece by
// piece, each laid over the picture when done.
Image textWatermark(Image image, int width, int height, const Settings& settings, const TextRequest& request,
                    int64_t layerWidth, int64_t layerHeight, std::vector<std::string>& warnings);
