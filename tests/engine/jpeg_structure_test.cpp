// The marker walk, the scan headers and the check of the coded data on
// whole, damaged and bombed files: each refusal with its cause.
#include <gtest/gtest.h>

#include <vector>

#include "engine/jpeg_completeness.h"
#include "engine/jpeg_markers.h"
#include "engine/jpeg_scans.h"
#include "support/support.h"

namespace {

// The cause of the first check that refuses the bytes, in the loader's
// order; "" for a whole picture.
std::string fault(const std::string& bytes) {
  const unsigned char* data = reinterpret_cast<const unsigned char*>(bytes.data());
  std::string cause;
  JpegLayout layout;
  if (!headersAreReadable(data, bytes.size(), cause) || !walkJpeg(bytes, layout, cause) ||
      !scansCanMakeThePicture(layout, cause) || !pictureIsWhole(data, bytes.size(), cause))
    return cause;
  return "";
}

// The bytes without the segment of the n-th (from 1) occurrence of a marker.
std::string withoutSegment(const std::string& jpeg, const std::string& marker, int n) {
  size_t at = 0;
  for (int i = 0; i < n; i++) at = jpeg.find(marker, i == 0 ? 0 : at + 2);
  size_t length = static_cast<uint8_t>(jpeg[at + 2]) << 8 | static_cast<uint8_t>(jpeg[at + 3]);
  return jpeg.substr(0, at) + jpeg.substr(at + 2 + length);
}

const char* const prematureEnd = "not a complete JPEG (premature end of data)";

TEST(JpegStructure, tellsWholePicturesFromDamagedOnesWithTheirCause) {
  const struct Case {
    const char* file;
    const char* cause;  // "" for a whole picture
  } cases[] = {
      {"testorig.jpg", ""},
      {"testimgp.jpg", ""},  // progressive, ten scans
      {"testimgari.jpg", ""},
      {"pil_sample_cmyk.jpg", ""},
      {"hostile/valid-40000x8.jpg", ""},
      {"malformed/junk_jpeg_header.jpg", ""},  // extraneous bytes before the first scan lose nothing
      {"malformed/truncated_jpeg.jpg", ""},    // only its end marker is incomplete
      // Flat pictures whose arithmetic-coded data ends in its first MCUs.
      {"hostile/arithmetic-coded-flat-8192x8192.jpg", ""},
      {"hostile/arithmetic-coded-flat-8192x8192-progressive.jpg", ""},
      {"malformed/vips-truncated.jpg", prematureEnd},
      {"hostile/scan-cut-and-closed-after-junk-bytes.jpg", prematureEnd},
      {"hostile/restart-intervals-cut-before-rst4.jpg", "found marker 0xd9 instead of RST4 in scan 1"},
      {"hostile/luminance-ac-table-cut-out.jpg", "bad Huffman code in scan 1"},
      {"hostile/scan-bytes-overwritten.jpg", "bad Huffman code in scan 1"},
      // Arithmetic coding has no bound of bits per block; the check stops
      // where the data ends, or the walk at the marker after it.
      {"hostile/arithmetic-coded-header-claims-227x4000.jpg", prematureEnd},
      {"hostile/arithmetic-coded-header-claims-30000x30000.jpg", prematureEnd},
      {"hostile/arithmetic-coded-30000x30000-scan-ends-at-marker-0x2d.jpg", "unsupported marker 0x2d"},
      {"hostile/header-claims-30000x30000.jpg", prematureEnd},
      {"hostile/header-claims-40000x40000.jpg", prematureEnd},
      {"hostile/progressive-2080-scans.jpg", "more than 500 scans"},
      {"malformed/afl-08-height-65503.jpg", "maximum supported image dimension is 65500 pixels"},
      {"malformed/afl-05-bogus-dht-index.jpg", "bogus DHT index 128"},
      {"testorig12.jpg", "12-bit JPEG samples are not supported"},
      {"malformed/afl-01-eof-after-soi.jpg", "unsupported marker 0xf0"},
      {"malformed/afl-04-sof-c8-unsupported.jpg", "unsupported JPEG process: SOF type 0xc8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(fault(readFile(dataFile(c.file))), c.cause);
  }
}

TEST(JpegStructure, seesEveryBadCodeOfALargeScan) {
  // With the whole file in its buffer the library's fast Huffman path turns
  // the bad codes this table cut leaves into zeros without a word, and the
  // only symptom left is data left over before the end marker.
  std::string photo = readFile(dataFile("orientation/Landscape_1.jpg"));
  EXPECT_EQ(fault(withoutSegment(photo, "\xFF\xC4", 2)), "bad Huffman code in scan 1");
  // That symptom alone is a refusal too: the scan's data did not match it.
  std::string original = readFile(dataFile("testorig.jpg"));
  std::string padded = original.substr(0, original.size() - 2) + std::string(20, '\x12') + "\xFF\xD9";
  // The decoder's read-ahead of a few bytes takes some of them.
  std::string cause = fault(padded);
  EXPECT_NE(cause.find(" extraneous bytes before marker 0xd9"), std::string::npos) << cause;
}

TEST(JpegStructure, scansMustCoverEveryComponentAndCoefficient) {
  // Each component in a scan of its own; cut before the last scan and
  // closed, the decoder warns of nothing and leaves that component flat.
  TempFolder folder;
  writeFile(folder.file("scans.txt"), "0;\n1;\n2;\n");
  std::string made = folder.file("three-scans.jpg");
  ASSERT_EQ(runShell("jpegtran -scans " + shellQuote(folder.file("scans.txt")) + " " +
                     shellQuote(dataFile("testorig.jpg")) + " > " + shellQuote(made))
                .status,
            0);
  std::string jpeg = readFile(made);
  JpegLayout layout;
  std::string cause;
  ASSERT_TRUE(walkJpeg(jpeg, layout, cause));
  ASSERT_EQ(layout.frameMarker, 0xC0);  // sequential, not progressive
  ASSERT_EQ(layout.scans.size(), 3u);
  EXPECT_EQ(fault(jpeg), "");
  EXPECT_EQ(fault(jpeg.substr(0, jpeg.rfind("\xFF\xDA")) + "\xFF\xD9"), "not a complete JPEG (scans missing)");

  // A progressive picture cut between its scans and closed: known from the
  // scan headers before anything is decoded.
  std::string progressive = readFile(dataFile("testimgp.jpg"));
  size_t sixthScan = 0;
  for (int scan = 0; scan < 6; scan++) sixthScan = progressive.find("\xFF\xDA", sixthScan + 1);
  EXPECT_EQ(fault(progressive.substr(0, sixthScan) + "\xFF\xD9"), "not a complete JPEG (scans missing)");
  // Its first AC scan with its header kept and its data gone: an AC scan
  // codes at most 32767 empty blocks in 15 bits, so even a scan of empty
  // blocks takes some data.
  size_t acScan = progressive.find("\xFF\xDA", progressive.find("\xFF\xDA") + 2);
  size_t data = acScan + 10, next = progressive.find("\xFF\xC4", data);
  EXPECT_EQ(fault(progressive.substr(0, data) + progressive.substr(next)), prematureEnd);
}

TEST(JpegStructure, coefficientsKeptAsBitsDecodeAsTheLibrarysOwn) {
  // The check keeps a bit a coefficient of a progressive picture; its
  // verdict must be the one the library's own arrays give, on whole files
  // and on damaged ones, refinement scans included.
  TempFolder folder;
  writeFile(folder.file("approximation.txt"),
            "0,1,2: 0 0 0 2;\n0: 1 5 0 2;\n0: 6 63 0 2;\n1: 1 63 0 1;\n2: 1 63 0 1;\n0,1,2: 0 0 2 1;\n"
            "0,1,2: 0 0 1 0;\n0: 1 63 2 1;\n0: 1 63 1 0;\n1: 1 63 1 0;\n2: 1 63 1 0;\n");
  const char* const codings[] = {"-progressive", "-progressive -arithmetic", "-scans approximation.txt",
                                 "-scans approximation.txt -arithmetic"};
  std::vector<std::string> files = {readFile(dataFile("testimgp.jpg"))};
  for (const char* photo : {"testorig.jpg", "pil_sample_rgb.jpg"})
    for (const char* coding : codings) {
      std::string made = folder.file("made.jpg");
      ASSERT_EQ(runShell("cd " + shellQuote(folder.path) + " && jpegtran " + coding + " " +
                         shellQuote(dataFile(photo)) + " > " + shellQuote(made))
                    .status,
                0);
      files.push_back(readFile(made));
    }
  // Each with bytes of its scans changed, seeded.
  uint64_t state = 0x5EED2026ull;
  size_t whole = files.size();
  for (size_t f = 0; f < whole; f++)
    for (int i = 0; i < 40; i++) {
      std::string changed = files[f];
      state = state * 6364136223846793005ull + 1442695040888963407ull;
      size_t at = changed.find("\xFF\xDA") + (state >> 33) % (changed.size() - changed.find("\xFF\xDA"));
      changed[at] = static_cast<char>(changed[at] ^ (1 << (state >> 20 & 7)));
      files.push_back(changed);
    }
  int refused = 0;
  for (size_t f = 0; f < files.size(); f++) {
    SCOPED_TRACE(f);
    const unsigned char* data = reinterpret_cast<const unsigned char*>(files[f].data());
    std::string asBits, asLibrary;
    bool bits = pictureIsWhole(data, files[f].size(), asBits, true);
    bool library = pictureIsWhole(data, files[f].size(), asLibrary, false);
    EXPECT_EQ(bits, library);
    EXPECT_EQ(asBits, asLibrary);
    if (f < whole) {
      EXPECT_TRUE(bits) << asBits;
    }
    refused += !bits;
  }
  // The changes must reach the refinement scans' decoding.
  EXPECT_GT(refused, 100);
}

}  // namespace
