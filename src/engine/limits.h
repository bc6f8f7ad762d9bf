// Pictures the pipeline refuses before it allocates them.
#pragma once
#include <cstdint>
#include <string>

// True when a picture of this size, in the 24-bit form the pipeline brings
// every picture to, fits the memory left with all the copies the pipeline
// may hold of it at once, and with the `decoderBytes` the decoder holds
// beside the first copy while it decodes it.
bool pictureFitsMemory(uint64_t width, uint64_t height, uint64_t decoderBytes = 0);

// True when the PCX writer can hold a picture of this size: the format's
// bytes per line (even, 16 bits) allow 65534 pixels across and its last-row
// field 65536 rows; and the picture may take at most 4 GiB of 24-bit
// pixels, the bound of the writer the encoder replaced, which stored files
// and callers have come to expect.
bool pictureFitsWriter(uint64_t width, uint64_t height);

// Why a picture of this size is refused, after what it is ("picture",
// "resized picture"): "picture too large for the memory left (800 x 600)",
// "resized picture too large for a PCX file (70000 x 10)".
std::string tooLargeForMemory(const std::string& what, uint64_t width, uint64_t height);
std::string tooLargeForPcx(const std::string& what, uint64_t width, uint64_t height);

// True when buffers of this many bytes in all, and a reserve for the
// libraries beside them, can be had (the sum of sizes may be
// far beyond any real allocation, hence a double).
bool bytesFitMemory(double bytes);

// True when the drawing libraries have room to draw a frame, or text, now:
// memory for their code, caches and fonts (loaded or still to load), and for
// text the address space of the threads its layout starts. Those libraries
// end the process where they cannot get memory or start a thread, so
// without that room nothing is drawn.
bool drawingFitsMemory(bool text);

// True when text can still be drawn once the run has started: checked as the
// run loads the font, before the libraries and the run's own thread (the
// worker) take their share of that room.
bool textRunFitsMemory();

// The size FreeImage_Rotate gives a picture turned by whole degrees.
void turnedSize(uint64_t width, uint64_t height, int angle, uint64_t& turnedWidth, uint64_t& turnedHeight);
