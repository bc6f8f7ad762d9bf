// The stages of the pipeline, in the order it runs them. Each takes the
// current image and the settings of the run, and returns the one to
// continue with: the same image when
// it changes nothing, a new one (the given one released) when it makes one,
// no image when it fails.
//
// The frame and watermark stages draw layers; what they leave out of a
// picture for lack of memory, or of a watermark picture they cannot load,
// they add to `warnings` ("frame left out: not enough memory"), and the
// picture goes on without it.
#pragma once
#include <string>
#include <vector>

#include "engine/conversion_job.h"
#include "engine/image.h"
#include "engine/pause_point.h"
#include "settings/settings.h"

// The advanced rotation and the resize work in bands of rows and call
// `pause` between bands (the simple rotation is one library call). Where they fail they say why: not enough memory, the
// result too large for the memory left or (the resize) for a PCX file, or
// a resized side of no pixels.
ImageOrCause rotateStage(Image image, const Settings& settings, const PausePoint& pause);
ImageOrCause resizeStage(Image image, int width, int height, const Settings& settings, const PausePoint& pause);
void flipStage(FIBITMAP* image, const Settings& settings);  // mirrors in place
Image colourStage(Image image, const Settings& settings);
Image greyscaleStage(Image image, const Settings& settings);
Image thresholdStage(Image image, const Settings& settings);
Image ditherStage(Image image, const Settings& settings);
Image frameStage(Image image, int width, int height, const Settings& settings, std::vector<std::string>& warnings);
Image watermarkStage(Image image, int width, int height, const Settings& settings, const ConversionJob& job,
                     std::vector<std::string>& warnings);
Image bitDepthStage(Image image, ConversionJob& job);
