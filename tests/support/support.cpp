/*
 * Provides the tests' file, process and picture helpers. Commands run through popen and the shell,
 * so the program path and arguments pass through shellQuote first. runZorvane feeds standard input
 * from printf or /dev/null. The Apart variants send standard error to a file in a TempFolder and
 * read it back before the folder is removed. Output pictures become Rgb, through readPnm after
 * pcxtoppm or djpeg, or through readPcx reading the file directly. runningThreads and
 * AddressSpaceLimit read /proc/self for the thread count and the mapped pages.
 */
#include "support/support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

TempFolder::TempFolder() {
  char pattern[] = "/tmp/zorvane-test-XXXXXX";
  // mkdtemp replaces the six X with a unique suffix and creates the folder with owner-only access.
  char* made = mkdtemp(pattern);
  path = std::string(made ? made : "/tmp") + "/";
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // Make read-only leftovers removable first.
  for (auto& entry : std::filesystem::recursive_directory_iterator(path, ignored)) chmod(entry.path().c_str(), 0777);
  // Errors are reported into ignored rather than thrown from the destructor.
  std::filesystem::remove_all(path, ignored);
}

std::string dataFile(const std::string& name) { return std::string(TEST_DATA_DIR) + "/" + name; }

void writeFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary);
  out << content;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

bool exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

Lines RunResult::lines() const {
  Lines result;
  std::string line;
  std::istringstream in(out);
  while (std::getline(in, line)) result.push_back(line);
  return result;
}

std::string shellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    // Inside single quotes only the quote itself is special, so each quote closes the quoting,
    // adds an escaped quote and reopens: it's becomes 'it'\''s'.
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  return quoted + "'";
}

RunResult runShell(const std::string& command) {
  RunResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
  int status = pclose(pipe);
  // A child that did not exit normally, for example one killed by a signal, gives -1, as does a
  // failed popen.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string quotedArguments(const std::vector<std::string>& args) {
  std::string text;
  for (const std::string& arg : args) text.append(" ").append(shellQuote(arg));
  return text;
}

RunResult runZorvane(const std::vector<std::string>& args, const std::string& stdinText) {
  std::string command = shellQuote(ZORVANE_BINARY) + quotedArguments(args);
  // Without input the program reads /dev/null and sees end of input at once instead of the test's
  // own standard input; otherwise printf %s passes the text exactly, with no added line feed and
  // no escapes interpreted.
  if (stdinText.empty())
    command += " </dev/null";
  else
    command = "printf %s " + shellQuote(stdinText) + " | " + command;
  return runShell(command);
}

Streams runShellApart(const std::string& command) {
  TempFolder errors;
  // The line feed before the closing brace ends the group even when the command has no trailing
  // semicolon or ends in a comment, so the whole command's standard error goes to the file.
  RunResult run = runShell("{ " + command + "\n} 2>" + shellQuote(errors.file("stderr")));
  return {run, readFile(errors.file("stderr"))};
}

Streams runZorvaneApart(const std::vector<std::string>& args) {
  return runShellApart(shellQuote(ZORVANE_BINARY) + quotedArguments(args) + " </dev/null");
}

Rgb readPnm(const std::string& path) {
  Rgb picture;
  std::string data = readFile(path);
  std::istringstream in(data);
  std::string magic;
  int maxValue = 0;
  in >> magic >> picture.width >> picture.height >> maxValue;
  if ((magic != "P6" && magic != "P5") || maxValue != 255 || picture.width <= 0 || picture.height <= 0) return {};
  in.get();  // the single white-space character before the samples
  size_t count = static_cast<size_t>(picture.width) * picture.height;
  // tellg after that white-space gives where the samples start; a file too short to hold them all
  // is rejected.
  size_t start = static_cast<size_t>(in.tellg());
  size_t channels = magic == "P6" ? 3 : 1;
  if (data.size() < start + count * channels) return {};
  picture.pixels.resize(count * 3);
  for (size_t i = 0; i < count; i++)
    for (size_t c = 0; c < 3; c++)
      picture.pixels[i * 3 + c] = static_cast<uint8_t>(data[start + i * channels + (channels == 3 ? c : 0)]);
  return picture;
}

void expectSamePixels(const Rgb& actual, const Rgb& expected) {
  // Checking the reference first makes an unreadable, empty reference fail, rather than two empty
  // pictures comparing equal.
  ASSERT_GT(expected.width, 0);
  ASSERT_EQ(actual.width, expected.width);
  ASSERT_EQ(actual.height, expected.height);
  EXPECT_TRUE(actual.pixels == expected.pixels);
}

namespace {
Rgb decodeWith(const std::string& command, const std::string& path) {
  TempFolder folder;
  std::string out = folder.file("decoded.pnm");
  // The decoder's standard error is discarded, and a failing decoder gives an empty picture.
  if (runShell(command + " " + shellQuote(path) + " > " + shellQuote(out) + " 2>/dev/null").status != 0) return {};
  return readPnm(out);
}
}  // namespace

Rgb decodePcx(const std::string& path) { return decodeWith("pcxtoppm", path); }

// -dct int selects the accurate integer DCT and -pnm writes the PNM that readPnm reads.
Rgb decodeJpeg(const std::string& path) { return decodeWith("djpeg -dct int -pnm", path); }

// Runs the script through sh and returns only what it prints.
std::string djpegObjection(const std::string& path) {
  return runShell("sh " + shellQuote(std::string(TEST_DATA_DIR) + "/../support/djpeg_verdict.sh") + " " +
                  shellQuote(path))
      .out;
}

unsigned littleWord(const std::string& bytes, size_t at) {
  // Low byte first: the bytes 0x10 0x02 give 0x0210 = 528.
  return static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8;
}

Rgb readPcx(const std::string& path) {
  std::string file = readFile(path);
  // Only a header of 128 bytes with byte 0 equal to 10, run-length encoding, 8 bits per plane and
  // 3 planes is accepted.
  if (file.size() < 128 || file[0] != 10 || file[2] != 1 || file[3] != 8 || file[65] != 3) return {};
  Rgb picture;
  // The window fields are inclusive bounds, so xmin 0 and xmax 639 give 640; the difference is
  // taken unsigned.
  picture.width = static_cast<int>(littleWord(file, 8) - littleWord(file, 4)) + 1;
  picture.height = static_cast<int>(littleWord(file, 10) - littleWord(file, 6)) + 1;
  // bytesPerLine is per plane and may exceed the width; the extra bytes are decoded but not copied
  // out.
  size_t bytesPerLine = littleWord(file, 66);
  if (picture.width <= 0 || picture.height <= 0 || bytesPerLine < static_cast<size_t>(picture.width)) return {};
  // The planes of every row one after the other, runs decoded as they come.
  std::vector<uint8_t> planes(bytesPerLine * 3 * picture.height);
  size_t at = 128, filled = 0;
  while (filled < planes.size() && at < file.size()) {
    uint8_t byte = static_cast<uint8_t>(file[at++]);
    size_t count = 1;
    // A byte with both top bits set starts a run whose low six bits say how often the next byte
    // repeats: 0xC3 0x7F gives three 0x7F bytes. A run byte at the very end of the file is
    // rejected.
    if ((byte & 0xC0) == 0xC0) {
      if (at == file.size()) return {};
      count = byte & 0x3F;
      byte = static_cast<uint8_t>(file[at++]);
    }
    // Runs may cross plane and row ends, and bytes past the last one needed are dropped.
    for (; count > 0 && filled < planes.size(); count--) planes[filled++] = byte;
  }
  if (filled < planes.size()) return {};
  picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height * 3);
  for (int y = 0; y < picture.height; y++)
    for (int x = 0; x < picture.width; x++)
      for (int c = 0; c < 3; c++)
        picture.pixels[(static_cast<size_t>(y) * picture.width + x) * 3 + c] = planes[(y * 3 + c) * bytesPerLine + x];
  return picture;
}

namespace {

int threadsNow() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("Threads:", 0) == 0) return std::atoi(line.c_str() + 8);
  return 0;
}

}  // namespace

int runningThreads(int atMost) {
  int count = threadsNow();
  // Rechecks every millisecond for up to 1000 tries; with atMost 0 it returns the first count
  // without waiting.
  for (int waited = 0; atMost > 0 && count > atMost && waited < 1000; waited++) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    count = threadsNow();
  }
  return count;
}

AddressSpaceLimit::AddressSpaceLimit(uint64_t bytes) {
  struct rlimit space;
  getrlimit(RLIMIT_AS, &space);
  previous = space.rlim_cur;
  unsigned long long pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  // The new soft limit is the pages mapped now (statm's first field) times the page size, plus the
  // allowance; the hard limit is left as it was.
  space.rlim_cur = pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE)) + bytes;
  setrlimit(RLIMIT_AS, &space);
}

AddressSpaceLimit::~AddressSpaceLimit() {
  struct rlimit space;
  getrlimit(RLIMIT_AS, &space);
  // Puts back the soft limit the constructor saved.
  space.rlim_cur = previous;
  setrlimit(RLIMIT_AS, &space);
}
