#include "engine/jpeg_completeness.h"

#include <algorithm>
#include <cctype>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>
// After jpeglib.h, whose configuration decides which messages exist; the
// internal header for the entropy decoder's per-MCU call.
#include <jerror.h>
#include <jpegint.h>

#include "engine/conversion_outcome.h"
#include "engine/jpeg_coefficient_bits.h"
#include "engine/jpeg_markers.h"

namespace {

// The library's Huffman decoder takes its fast path, which turns a bad code
// into a zero without a word, while 512 bytes a block of the MCU are in its
// buffer; it never has that many here.
const size_t bufferBytes = 256;

// The decoding state the library's callbacks reach through the error
// manager, which it hands back to them.
struct Check {
  jpeg_error_mgr errors;  // first, so its address is the check's
  jpeg_source_mgr source;
  jpeg_progress_mgr progress;
  jmp_buf stop;
  const JOCTET* data;
  size_t size;
  size_t handed;  // bytes given to the library so far
  bool ranOut;    // all of them, and a fake end marker after them
  bool scanning;  // past the first scan's header
  char cause[JMSG_LENGTH_MAX + 32];
  // The arithmetic decoder's end of data, watched scan by scan.
  struct ScanWatch {
    int scan;          // the scan number the library is reading
    size_t scanStart;  // where its coded data starts
    uint64_t mcus;     // MCUs of the scan decoded so far
    bool varied;       // one of them, after the first, differs from the MCU before
    bool endJudged;    // where the scan's data ended has been judged
    int lastDc[MAX_COMPONENTS];
  } watch;
  boolean (*decodeMcu)(j_decompress_ptr, JBLOCKROW*);  // the library's own
};

Check& checkOf(j_common_ptr cinfo) { return *reinterpret_cast<Check*>(cinfo->err); }

[[noreturn]] void stop(j_common_ptr cinfo) { longjmp(checkOf(cinfo).stop, 1); }

void setCause(Check& check, const char* text) { snprintf(check.cause, sizeof check.cause, "%s", text); }

// The library's own message for the current code, in the usual lower-case
// style of a cause: "Corrupt JPEG data: " dropped, the first word lower-cased
// unless it is a name.
void setLibraryCause(j_common_ptr cinfo) {
  Check& check = checkOf(cinfo);
  char message[JMSG_LENGTH_MAX];
  (*cinfo->err->format_message)(cinfo, message);
  const char* text = message;
  const char prefix[] = "Corrupt JPEG data: ";
  if (strncmp(text, prefix, sizeof prefix - 1) == 0) text += sizeof prefix - 1;
  setCause(check, text);
  bool name = strncmp(text, "Huffman", 7) == 0 || strncmp(text, "Adobe", 5) == 0;
  if (!name && isupper(static_cast<unsigned char>(check.cause[0])) &&
      islower(static_cast<unsigned char>(check.cause[1])))
    check.cause[0] = static_cast<char>(tolower(static_cast<unsigned char>(check.cause[0])));
}

// Names the scan a fault of the coded data lies in.
void addScan(j_common_ptr cinfo) {
  Check& check = checkOf(cinfo);
  size_t length = strlen(check.cause);
  snprintf(check.cause + length, sizeof check.cause - length, " in scan %d",
           reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number);
}

void setCauseOf(j_common_ptr cinfo) {
  Check& check = checkOf(cinfo);
  // Whatever the library finds wrong once the data has run out (a table or
  // scan cut short) is the data ending early.
  if (check.ranOut) {
    setCause(check, prematureEndOfData);
    return;
  }
  switch (cinfo->err->msg_code) {
    case JERR_BAD_PRECISION:
      if (cinfo->err->msg_parm.i[0] == 12)
        setCause(check, "12-bit JPEG samples are not supported");
      else
        setLibraryCause(cinfo);
      break;
    case JERR_UNKNOWN_MARKER:
      setCause(check, unsupportedMarker(static_cast<uint8_t>(cinfo->err->msg_parm.i[0])).c_str());
      break;
    case JERR_OUT_OF_MEMORY:
      setCause(check, notEnoughMemory);
      break;
    case JWRN_HIT_MARKER:
      setCause(check, prematureEndOfData);
      break;
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_MUST_RESYNC:
      setLibraryCause(cinfo);
      addScan(cinfo);
      break;
    default:
      setLibraryCause(cinfo);
      break;
  }
}

[[noreturn]] void refuse(j_common_ptr cinfo) {
  setCauseOf(cinfo);
  stop(cinfo);
}

// Warnings that lose nothing of the picture: the data running out (a cut
// that costs rows is caught where the decoder meets the end), junk between
// segments before the first scan, a JFIF revision the library does not know.
bool losesNothing(const Check& check, int code) {
  return code == JWRN_JPEG_EOF || code == JWRN_JFIF_MAJOR || (code == JWRN_EXTRANEOUS_DATA && !check.scanning);
}

void onMessage(j_common_ptr cinfo, int level) {
  if (level < 0 && !losesNothing(checkOf(cinfo), cinfo->err->msg_code)) refuse(cinfo);
}

void printNothing(j_common_ptr) {}

// The source: the bytes already read, handed over a few at a time, and a
// fake end marker once they are used up, as the library's file source does.
void startSource(j_decompress_ptr) {}

boolean fillBuffer(j_decompress_ptr cinfo) {
  Check& check = checkOf(reinterpret_cast<j_common_ptr>(cinfo));
  static const JOCTET endMarker[] = {0xFF, JPEG_EOI};
  if (check.handed >= check.size) {
    check.ranOut = true;
    WARNMS(cinfo, JWRN_JPEG_EOF);
    cinfo->src->next_input_byte = endMarker;
    cinfo->src->bytes_in_buffer = sizeof endMarker;
    return TRUE;
  }
  size_t count = std::min(bufferBytes, check.size - check.handed);
  cinfo->src->next_input_byte = check.data + check.handed;
  cinfo->src->bytes_in_buffer = count;
  check.handed += count;
  return TRUE;
}

void skipBytes(j_decompress_ptr cinfo, long count) {
  jpeg_source_mgr* source = cinfo->src;
  while (count > static_cast<long>(source->bytes_in_buffer)) {
    count -= static_cast<long>(source->bytes_in_buffer);
    fillBuffer(cinfo);
  }
  if (count > 0) {
    source->next_input_byte += count;
    source->bytes_in_buffer -= static_cast<size_t>(count);
  }
}

void endSource(j_decompress_ptr) {}

// How far the library has read the data; all of it once it has run out.
size_t readSoFar(j_decompress_ptr cinfo, const Check& check) {
  const JOCTET* next = cinfo->src->next_input_byte;
  bool inData = next >= check.data && next <= check.data + check.size;
  return inData ? static_cast<size_t>(next - check.data) : check.size;
}

// Whether each block of the MCU just decoded repeats the block before of its
// component: the same DC, and no AC coefficient (none are decoded yet in a
// progressive DC scan).
bool repeatsTheMcuBefore(j_decompress_ptr cinfo, Check& check, JBLOCKROW* blocks) {
  bool repeats = true;
  for (int b = 0; b < cinfo->blocks_in_MCU; b++) {
    const JCOEF* block = blocks[b][0];
    int component = cinfo->cur_comp_info[cinfo->MCU_membership[b]]->component_index;
    if (block[0] != check.watch.lastDc[component]) repeats = false;
    check.watch.lastDc[component] = block[0];
    for (int k = 1; k < DCTSIZE2 && repeats && !cinfo->progressive_mode; k++) repeats = block[k] == 0;
  }
  return repeats;
}

// Arithmetic coding may legally meet the next marker before the end of a
// scan (the decoder reads zeros after it), so only where the data ended
// tells a cut scan: a marker other than a restart marker, met with more
// MCUs left than the decoder's read-ahead of a few bytes can span at the
// density of the MCUs the data did code, and more than a row of MCUs,
// unless every MCU so far repeats the first: a flat picture, whose MCUs
// after the first few the coder codes for next to nothing, so that its
// data ends within them. Scans that may leave blocks untouched (progressive
// AC and refinement scans) cost no rows when cut.
boolean decodeMcuWatchingTheEnd(j_decompress_ptr cinfo, JBLOCKROW* blocks) {
  Check& check = checkOf(reinterpret_cast<j_common_ptr>(cinfo));
  boolean decoded = check.decodeMcu(cinfo, blocks);
  bool codesEveryBlock = !cinfo->progressive_mode || (cinfo->Ss == 0 && cinfo->Ah == 0);
  if (!codesEveryBlock || check.watch.endJudged) return decoded;
  check.watch.mcus++;
  if (!repeatsTheMcuBefore(cinfo, check, blocks) && check.watch.mcus > 1) check.watch.varied = true;
  int marker = cinfo->unread_marker;
  if (marker == 0 || isRestartMarker(static_cast<uint8_t>(marker))) return decoded;
  check.watch.endJudged = true;
  const uint64_t readAhead = 8;
  uint64_t total = uint64_t{cinfo->MCUs_per_row} * cinfo->MCU_rows_in_scan;
  uint64_t bytes = std::max<uint64_t>(readSoFar(cinfo, check) - check.watch.scanStart, 1);
  // The decoder's register still holds real bits for the MCUs after the
  // one that met the marker, a row's worth where they are cheap.
  uint64_t spanned = std::max<uint64_t>(readAhead * check.watch.mcus / bytes, cinfo->MCUs_per_row);
  bool cut = total > check.watch.mcus && total - check.watch.mcus > spanned;
  if (cut && check.watch.varied) {
    setCause(check, prematureEndOfData);
    stop(reinterpret_cast<j_common_ptr>(cinfo));
  }
  return decoded;
}

// Called before the library reads each row of MCUs.
void onProgress(j_common_ptr common) {
  j_decompress_ptr cinfo = reinterpret_cast<j_decompress_ptr>(common);
  Check& check = checkOf(common);
  if (cinfo->input_scan_number != check.watch.scan)
    check.watch = {.scan = cinfo->input_scan_number, .scanStart = readSoFar(cinfo, check)};
  // Each scan's start sets the entropy decoder's call afresh.
  if (cinfo->arith_code && cinfo->entropy->decode_mcu != decodeMcuWatchingTheEnd) {
    check.decodeMcu = cinfo->entropy->decode_mcu;
    cinfo->entropy->decode_mcu = decodeMcuWatchingTheEnd;
  }
}

// Sets up a zeroed check and the library's managers that reach it, for a
// decompression object not yet created.
void prepare(Check& check, jpeg_decompress_struct& cinfo, const unsigned char* data, size_t size) {
  cinfo.err = jpeg_std_error(&check.errors);
  check.errors.error_exit = refuse;
  check.errors.emit_message = onMessage;
  check.errors.output_message = printNothing;
  check.source.init_source = startSource;
  check.source.fill_input_buffer = fillBuffer;
  check.source.skip_input_data = skipBytes;
  check.source.resync_to_restart = jpeg_resync_to_restart;
  check.source.term_source = endSource;
  check.progress.progress_monitor = onProgress;
  check.data = data;
  check.size = size;
}

// Decodes every scan at an eighth of the size, up to the end marker.
void decodeScaled(jpeg_decompress_struct& cinfo, Check& check) {
  check.scanning = true;
  cinfo.scale_num = 1;
  cinfo.scale_denom = 8;
  cinfo.do_fancy_upsampling = FALSE;
  // Luminance alone spares the IDCT of the colour components; the coded
  // data of every component is decoded all the same.
  if (cinfo.jpeg_color_space == JCS_YCbCr || cinfo.jpeg_color_space == JCS_GRAYSCALE)
    cinfo.out_color_space = JCS_GRAYSCALE;
  // With several scans this reads them all, up to the end of the data.
  jpeg_start_decompress(&cinfo);
  if (jpeg_has_multiple_scans(&cinfo)) return;
  JSAMPARRAY rows = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                               cinfo.output_width * cinfo.output_components, 16);
  while (cinfo.output_scanline < cinfo.output_height) jpeg_read_scanlines(&cinfo, rows, 16);
  // Reads what follows the scan, up to the end marker.
  jpeg_finish_decompress(&cinfo);
}

// Reads the headers and, when `wholeData`, decodes the coded data, with the
// check watching; false with the cause at the first refusal.
bool readWatched(const unsigned char* data, size_t size, bool wholeData, bool coefficientsAsBits, std::string& cause) {
  jpeg_decompress_struct cinfo;
  Check check{};
  prepare(check, cinfo, data, size);
  if (setjmp(check.stop)) {
    jpeg_destroy_decompress(&cinfo);
    cause = check.cause;
    return false;
  }
  jpeg_create_decompress(&cinfo);
  cinfo.progress = &check.progress;
  cinfo.src = &check.source;
  jpeg_read_header(&cinfo, TRUE);
  if (wholeData) {
    if (coefficientsAsBits) keepCoefficientsAsBits(&cinfo);
    decodeScaled(cinfo, check);
  }
  jpeg_destroy_decompress(&cinfo);
  return true;
}

}  // namespace

bool headersAreReadable(const unsigned char* data, size_t size, std::string& cause) {
  return readWatched(data, size, false, false, cause);
}

bool pictureIsWhole(const unsigned char* data, size_t size, std::string& cause, bool coefficientsAsBits) {
  return readWatched(data, size, true, coefficientsAsBits, cause);
}
