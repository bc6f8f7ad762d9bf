// The BMP check: an uncompressed BMP is checked against its file's size
// before FreeImage decodes it.
#pragma once
#include <string>

// False for an uncompressed BMP shorter than its rows of pixels: FreeImage
// would allocate the whole picture and leave what is missing black.
// Run-length coded data can be short by right, and is left to FreeImage.
[[nodiscard]] bool bmpHoldsItsPixels(const std::string& path);
