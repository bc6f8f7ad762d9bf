// The watermark font, which a run loads before its first file (and checks
// by loading) and frees after its last; the watermark stage draws with it.
#pragma once
#include <string>

#include "settings/settings.h"

// Loads `Font` at `Font Size` points with `Font Style` and `Font Effect`;
// false when no installed font answers to that name at that size, or
// without the memory or the drawing module to draw with it, with `cause`
// (when given) saying which.
[[nodiscard]] bool loadWatermarkFont(const Settings& settings, std::string* cause = nullptr);
void releaseWatermarkFont();
bool watermarkFontLoaded();
