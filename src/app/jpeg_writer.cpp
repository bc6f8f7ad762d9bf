/*
 * Writes an RGB buffer, three bytes per pixel with rows top first and unpadded, to a JPEG file at
 * the given quality through libjpeg. libjpeg errors jump back to a setjmp point instead of ending
 * the process. Any failure, including a failed flush or close, removes the partly written file and
 * returns false.
 */
#include "app/jpeg_writer.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "platform/files.h"

namespace {

// libjpeg holds only a pointer to manager, and giveUp casts that pointer back to the whole
// Failure, so manager must stay the first member.
struct Failure {
  jpeg_error_mgr manager;
  jmp_buf back;
};

void giveUp(j_common_ptr info) { longjmp(reinterpret_cast<Failure*>(info->err)->back, 1); }

}  // namespace

bool writeJpeg(const uint8_t* rgb, int width, int height, int quality, const std::string& path) {
  if (width <= 0 || height <= 0) return false;
  FILE* file = fopen(path.c_str(), "wb");
  if (!file) return false;
  jpeg_compress_struct info{};
  Failure failure{};
  info.err = jpeg_std_error(&failure.manager);
  failure.manager.error_exit = giveUp;
  // Returns 0 on the first pass and nonzero when giveUp jumps back here from inside a libjpeg
  // call.
  if (setjmp(failure.back)) {
    jpeg_destroy_compress(&info);
    fclose(file);
    (void)removeFile(path);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // Row start is next_scanline * width * 3; with width 180, row 2 starts at byte 1080. The cast
    // is there because libjpeg's row type is not const.
    JSAMPROW row = const_cast<uint8_t*>(rgb) + static_cast<size_t>(info.next_scanline) * width * 3;
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // Write errors can surface only on flush or close, so both are checked before the file counts as
  // written.
  bool written = fflush(file) == 0 && !ferror(file);
  if (fclose(file) != 0) written = false;
  if (!written) (void)removeFile(path);
  return written;
}
