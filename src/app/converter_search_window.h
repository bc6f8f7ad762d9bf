// The custom-converter search window: two extensions become a search page
// on the maker's site.
#pragma once

// The Custom Converter command (Converter > Find a File Converter...);
// returns when the window is closed, after a search or without.
void openConverterSearchWindow();
