#include "engine/pipeline.h"

#include "engine/loader.h"
#include "engine/name_mask.h"
#include "engine/pcx_writer.h"
#include "engine/stages.h"
#include "platform/files.h"
#include "platform/temporary_files.h"

namespace {

constexpr const char* emptyPicture = "empty picture";

// Only the rotation and the resize change the picture's size; with both
// off, the loaded size is the written one.
bool stagesKeepTheSize(const Settings& settings) { return !settings.doImageRotation && !settings.doImageResize; }

}  // namespace

ConversionOutcome convertFile(ConversionJob& job, const Settings& settings, const PausePoint& pause) {
  ConversionOutcome outcome;
  ImageOrCause loaded = loadJpeg(job.inputPath, stagesKeepTheSize(settings));
  if (!loaded.image) return outcome.fail(job.inputPath, loaded.cause);
  Image image = std::move(loaded.image);
  // The file gets the resolution the loader reported, whatever the stages
  // make of it.
  Resolution resolution = resolutionOf(image.get());
  job.sourceBitDepth = static_cast<int32_t>(FreeImage_GetBPP(image.get()));
  int width = static_cast<int>(FreeImage_GetWidth(image.get()));
  int height = static_cast<int>(FreeImage_GetHeight(image.get()));
  if (width == 0 || height == 0) return outcome.fail(job.inputPath, emptyPicture);

  // Between the stages the face may hold the run, so that a question it
  // asks is answered before anything is written.
  pause();
  ImageOrCause turned = rotateStage(std::move(image), settings, pause);
  if (!turned.image) return outcome.fail(job.inputPath, turned.cause);
  image = std::move(turned.image);
  pause();
  // The resize works from the size the rotation left.
  width = static_cast<int>(FreeImage_GetWidth(image.get()));
  height = static_cast<int>(FreeImage_GetHeight(image.get()));
  ImageOrCause resized = resizeStage(std::move(image), width, height, settings, pause);
  if (!resized.image) return outcome.fail(job.inputPath, resized.cause);
  image = std::move(resized.image);
  pause();
  width = static_cast<int>(FreeImage_GetWidth(image.get()));
  height = static_cast<int>(FreeImage_GetHeight(image.get()));
  flipStage(image.get(), settings);
  image = colourStage(std::move(image), settings);
  image = greyscaleStage(std::move(image), settings);
  image = thresholdStage(std::move(image), settings);
  image = ditherStage(std::move(image), settings);
  pause();
  // The frame paints over the picture and never changes its size, so the
  // watermark is placed within the same width and height.
  image = frameStage(std::move(image), width, height, settings, outcome.warnings);
  pause();
  image = watermarkStage(std::move(image), width, height, settings, job, outcome.warnings);
  pause();
  image = bitDepthStage(std::move(image), job);
  // The stages after the resize fail only for want of memory.
  if (!image) return outcome.fail(job.inputPath, notEnoughMemory);
  if (FreeImage_GetWidth(image.get()) == 0 || FreeImage_GetHeight(image.get()) == 0)
    return outcome.fail(job.inputPath, emptyPicture);

  job.resultWidth = static_cast<int32_t>(FreeImage_GetWidth(image.get()));
  job.resultHeight = static_cast<int32_t>(FreeImage_GetHeight(image.get()));
  std::string folder = job.outputFolder + (settings.keepSubfolders ? job.subFolderText : "");
  std::string name = outputName(settings.filenameMask, job);
  if (!nameStaysInFolder(name)) return outcome.fail(folder + name, "the name leaves the output folder");
  job.outputPath = folder + name;
  job.temporaryPath = folder + temporaryName(job);
  TemporaryFileMark mark(job.temporaryPath);  // a signal removes it until it is renamed

  // The new file takes the output name only once it is complete, so a
  // failed write never costs the file that had the name before.
  pause();
  // A folder that refuses the new file is named, not the temporary name.
  WriteFailure failure;
  if (!writePcx(std::move(image), job.temporaryPath, resolution, failure))
    return outcome.fail(failure.inFolder ? folder : job.outputPath, failure.cause);
  pause();
  std::string cause;
  if (!replaceFile(job.temporaryPath, job.outputPath, cause)) {
    removeFile(job.temporaryPath);
    return outcome.fail(job.outputPath, cause);
  }
  outcome.converted = true;
  return outcome;
}
