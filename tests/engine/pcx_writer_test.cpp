// The PCX writer's files against DevIL's for the same pixels, byte for
// byte: sizes at the edges of the format's rules, pictures with long runs,
// none at all and bytes the format must escape, every depth the stages
// leave, on all usable cores and on one.
#include <gtest/gtest.h>

#include <IL/il.h>
#include <sched.h>
#include <sys/resource.h>

#include <csignal>

#include <algorithm>
#include <iterator>
#include <optional>
#include <random>
#include <vector>

#include "engine/pcx_encoding.h"
#include "engine/pcx_writer.h"
#include "engine/stages.h"
#include "formats/catalogue.h"
#include "support/support.h"

namespace {

// DevIL's file for a picture: its 24-bit form handed to DevIL as
// blue-green-red rows, bottom row first, and saved by DevIL's own file
// functions.
std::string devilPcx(FIBITMAP* picture, const std::string& path) {
  static bool initialised = (ilInit(), true);
  (void)initialised;
  Image bits(FreeImage_ConvertTo24Bits(picture));
  unsigned width = FreeImage_GetWidth(bits.get()), height = FreeImage_GetHeight(bits.get());
  std::vector<BYTE> pixels(static_cast<size_t>(width) * 3 * height);
  FreeImage_ConvertToRawBits(pixels.data(), bits.get(), static_cast<int>(width * 3), 24, FI_RGBA_RED_MASK,
                             FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK, FALSE);
  ILuint name = 0;
  ilGenImages(1, &name);
  ilBindImage(name);
  ilEnable(IL_FILE_OVERWRITE);
  bool saved = ilTexImage(width, height, 1, 3, IL_BGR, IL_UNSIGNED_BYTE, pixels.data()) && ilSave(IL_PCX, path.c_str());
  ilDeleteImages(1, &name);
  return saved ? readFile(path) : "";
}

// Runs the calling thread, and so the writer, on one core while it lives.
struct OneCore {
  cpu_set_t all;
  OneCore() {
    sched_getaffinity(0, sizeof all, &all);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; cpu++)
      if (CPU_ISSET(cpu, &all)) {
        CPU_SET(cpu, &one);
        break;
      }
    sched_setaffinity(0, sizeof one, &one);
  }
  ~OneCore() { sched_setaffinity(0, sizeof all, &all); }
};

std::string ourPcx(FIBITMAP* picture, const std::string& path, bool oneCore) {
  unlink(path.c_str());
  std::optional<OneCore> pinned;
  if (oneCore) pinned.emplace();
  WriteFailure failure;
  return writePcx(Image(FreeImage_Clone(picture)), path, {}, failure) ? readFile(path) : "";
}

// Expects the writer's file to be DevIL's but for the resolution (bytes 12
// to 15), which DevIL leaves at 0 and the writer sets to 72 dots per inch
// for a picture without one.
void expectDevilsBytes(FIBITMAP* picture, const TempFolder& folder) {
  std::string devil = devilPcx(picture, folder.file("devil.pcx"));
  ASSERT_GT(devil.size(), 128u);
  EXPECT_EQ(devil.substr(12, 4), std::string(4, '\0'));
  devil.replace(12, 4, std::string("\x48\0\x48\0", 4));
  for (bool oneCore : {false, true}) {
    SCOPED_TRACE(oneCore ? "one core" : "all usable cores");
    std::string ours = ourPcx(picture, folder.file("ours.pcx"), oneCore);
    ASSERT_EQ(ours.size(), devil.size());
    size_t first = std::mismatch(ours.begin(), ours.end(), devil.begin()).first - ours.begin();
    EXPECT_EQ(first, ours.size()) << "first differing byte";
  }
}

enum class Fill {
  Flat,   // one colour, so every line is runs of 63 and a rest
  Noise,  // random bytes: hardly a run, half of them 0xC0 or above
  Runs,   // runs of 1 to 140 bytes, each channel its own
  Grey,   // runs, equal in all three channels
  Edges,  // runs as long as the encoder's limits, and one more or less
};

const size_t edgeLengths[] = {1, 2, 15, 16, 17, 31, 62, 63, 64, 65, 125, 126, 127, 128, 200};

Image filled(int width, int height, Fill fill) {
  Image picture(FreeImage_Allocate(width, height, 24));
  std::mt19937 random(static_cast<unsigned>(width * 7919 + height));
  auto value = [&] { return static_cast<BYTE>(random() & 0xFF); };
  size_t count = static_cast<size_t>(width) * height;
  std::vector<BYTE> channels[3];
  for (std::vector<BYTE>& channel : channels) {
    while (channel.size() < count) {
      size_t length = fill == Fill::Flat    ? count
                      : fill == Fill::Noise ? 1
                      : fill == Fill::Edges ? edgeLengths[random() % std::size(edgeLengths)]
                                            : 1 + random() % 140;
      channel.insert(channel.end(), std::min(length, count - channel.size()), fill == Fill::Flat ? 0xC5 : value());
    }
    if (fill == Fill::Grey) channels[1] = channels[2] = channels[0];
  }
  for (int y = 0; y < height; y++) {
    BYTE* row = FreeImage_GetScanLine(picture.get(), y);
    for (int x = 0; x < width; x++) {
      size_t at = static_cast<size_t>(y) * width + x;
      row[3 * x + FI_RGBA_RED] = channels[0][at];
      row[3 * x + FI_RGBA_GREEN] = channels[1][at];
      row[3 * x + FI_RGBA_BLUE] = channels[2][at];
    }
  }
  return picture;
}

TEST(PcxWriterBytes, equalDevilsForEverySizeAndContent) {
  TempFolder folder;
  const struct Case {
    int width, height;
    Fill fill;
  } sizes[] = {
      {65534, 1, Fill::Flat},  {65534, 2, Fill::Noise}, {65534, 1, Fill::Runs},
      {1, 300, Fill::Runs},    {1001, 700, Fill::Runs},  // blocks of lines: more than the threads hold at once
      {640, 480, Fill::Noise},
  };
  std::vector<Case> cases(std::begin(sizes), std::end(sizes));
  for (int width : {1, 2, 3, 4, 5, 7, 255, 256, 257})
    for (Fill fill : {Fill::Flat, Fill::Noise, Fill::Runs, Fill::Grey, Fill::Edges})
      for (int height : {1, 3}) cases.push_back({width, height, fill});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + ", fill " +
                 std::to_string(static_cast<int>(c.fill)));
    Image picture = filled(c.width, c.height, c.fill);
    expectDevilsBytes(picture.get(), folder);
  }
}

TEST(PcxWriterBytes, vectorLinesEqualPlainOnes) {
  // Lines around the vector path's groups of 16 samples and pieces of 1024,
  // each encoded into exactly the room the writer gives it.
  std::vector<unsigned> widths = {63, 64, 65, 127, 128, 129, 1023, 1024, 1025, 1040, 2049, 65534};
  for (unsigned width = 1; width <= 40; width++) widths.push_back(width);
  for (unsigned width : widths)
    for (Fill fill : {Fill::Flat, Fill::Noise, Fill::Runs, Fill::Edges}) {
      SCOPED_TRACE(std::to_string(width) + " pixels, fill " + std::to_string(static_cast<int>(fill)));
      Image line = filled(static_cast<int>(width), 1, fill);
      std::vector<unsigned char> pixels(FreeImage_GetBits(line.get()), FreeImage_GetBits(line.get()) + 3 * width);
      std::vector<unsigned char> vector(pcxLineBound(width)), plain(pcxLineBound(width));
      size_t size = encodePcxLine(pixels.data(), width, vector.data());
      ASSERT_EQ(size, encodePcxLinePlainly(pixels.data(), width, plain.data()));
      EXPECT_TRUE(std::equal(vector.begin(), vector.begin() + static_cast<long>(size), plain.begin()));
    }
}

TEST(PcxWriterBytes, equalDevilsForEveryDepthTheStagesLeave) {
  TempFolder folder;
  buildOutputCatalogue();
  ConversionJob job;
  job.outputExtension = "pcx";
  // A conversion of the colour stages, or a target of the bit-depth stage.
  const struct Case {
    const char* name;
    FIBITMAP* (*make)(FIBITMAP*);
    int targetBitDepth;
  } cases[] = {
      {"greyscale", [](FIBITMAP* p) { return FreeImage_ConvertToGreyscale(p); }, 0},
      {"threshold", [](FIBITMAP* p) { return FreeImage_Threshold(p, 128); }, 0},
      {"dither", [](FIBITMAP* p) { return FreeImage_Dither(p, FID_BAYER8x8); }, 0},
      {"16 bits, 5-6-5", FreeImage_ConvertTo16Bits565, 0},
      {"16 bits, 5-5-5", FreeImage_ConvertTo16Bits555, 0},
      {"8-bit palette", nullptr, 8},
      {"4 bits", nullptr, 4},
      {"1 bit", nullptr, 1},
      {"32 bits", nullptr, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image source = filled(257, 9, Fill::Runs);
    job.targetBitDepth = c.targetBitDepth;
    Image picture = c.make ? Image(c.make(source.get())) : bitDepthStage(std::move(source), job);
    ASSERT_TRUE(picture);
    expectDevilsBytes(picture.get(), folder);
  }
}

TEST(PcxWriterBytes, aWriteThatFailsPartWayLeavesNothing) {
  // The file size limit stops the writes at the header, in the first block
  // of lines, or blocks later; the program ignores the signal the limit
  // sends, so the writes fail instead.
  TempFolder folder;
  Image picture = filled(1001, 700, Fill::Noise);
  void (*previous)(int) = signal(SIGXFSZ, SIG_IGN);
  rlimit unlimited;
  getrlimit(RLIMIT_FSIZE, &unlimited);
  for (rlim_t limit : {100u, 200000u, 1500000u})
    for (bool oneCore : {false, true}) {
      SCOPED_TRACE(std::to_string(limit) + (oneCore ? " bytes, one core" : " bytes, all usable cores"));
      rlimit limited = unlimited;
      limited.rlim_cur = limit;
      setrlimit(RLIMIT_FSIZE, &limited);
      EXPECT_EQ(ourPcx(picture.get(), folder.file("cut.pcx"), oneCore), "");
      setrlimit(RLIMIT_FSIZE, &unlimited);
      EXPECT_FALSE(exists(folder.file("cut.pcx")));
    }
  signal(SIGXFSZ, previous);
}

}  // namespace
