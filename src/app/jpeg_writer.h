// Writing 8-bit RGB pixels as a baseline JPEG file with libjpeg.
#pragma once
#include <cstdint>
#include <string>

// Rows top first, 3 bytes a pixel, no padding; quality on the 0 to 100
// scale. False, with nothing left at `path`, when the file cannot be written.
[[nodiscard]] bool writeJpeg(const uint8_t* rgb, int width, int height, int quality, const std::string& path);
