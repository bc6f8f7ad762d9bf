// Helpers shared by the tests.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

using Lines = std::vector<std::string>;

// A fresh folder below the system's temporary folder, removed with its
// content when the object goes away. Its path ends with "/".
struct TempFolder {
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::string path;
  std::string file(const std::string& name) const { return path + name; }
};

// Path of a fixture in tests/data.
std::string dataFile(const std::string& name);

void writeFile(const std::string& path, const std::string& content);
std::string readFile(const std::string& path);
bool exists(const std::string& path);

// Runs a command through the shell; returns its exit status and standard output.
struct RunResult {
  int status = -1;
  std::string out;
  Lines lines() const;  // output split at line feeds
};
RunResult runShell(const std::string& command);

// The arguments quoted for the shell, each after a blank: what follows a
// program in a command.
std::string quotedArguments(const std::vector<std::string>& args);

// Runs the real zorvane program with these arguments (no shell involved).
RunResult runZorvane(const std::vector<std::string>& args, const std::string& stdinText = "");

// A run's exit status, standard output and standard error, kept apart.
struct Streams : RunResult {
  std::string err;
};
// Runs a command through the shell, its standard error kept apart.
Streams runShellApart(const std::string& command);
// Runs the real zorvane program with these arguments and no input, its
// standard error kept apart.
Streams runZorvaneApart(const std::vector<std::string>& args);

// Quotes a text for the shell.
std::string shellQuote(const std::string& text);

// A picture as 8-bit RGB triples, top row first.
struct Rgb {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  const uint8_t* at(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 3]; }
};

// Reads a binary PPM (P6) or PGM (P5, expanded to RGB) file; empty on failure.
Rgb readPnm(const std::string& path);

// Expects two pictures of the same size with the same pixels; a picture that
// could not be read fails the test.
void expectSamePixels(const Rgb& actual, const Rgb& expected);

// Decodes a PCX file with netpbm's pcxtoppm; empty on failure.
Rgb decodePcx(const std::string& path);

// Decodes a 24-bit PCX file (three run-length encoded 8-bit planes) with
// the tests' own reader, which takes the window fields as unsigned: for
// pictures wider or taller than pcxtoppm accepts. Empty on failure.
Rgb readPcx(const std::string& path);

// The little-endian 16-bit word at `at` of a file's bytes (PCX header fields).
unsigned littleWord(const std::string& bytes, size_t at);

// Decodes a JPEG file with libjpeg's djpeg (accurate integer DCT, fancy
// upsampling), the reference for what the converter must write.
Rgb decodeJpeg(const std::string& path);

// What djpeg, reading the file as a file, objects to in it: its error or its
// first warning of lost data (support/djpeg_verdict.sh); "" when it decodes
// the file whole, so that the converter may call it converted.
std::string djpegObjection(const std::string& path);

// Threads the test process runs now, as the kernel counts them. A thread
// that has just been joined may still be counted for a moment while the
// kernel finishes its exit: with `atMost`, waits up to a second for the
// count to fall to it, and gives the count then.
int runningThreads(int atMost = 0);

// Limits the process's address space to what it maps now and `bytes` more
// while the object lives (not under the sanitizers, whose shadow memory
// needs more).
struct AddressSpaceLimit {
  explicit AddressSpaceLimit(uint64_t bytes);
  ~AddressSpaceLimit();
  AddressSpaceLimit(const AddressSpaceLimit&) = delete;
  AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;
  uint64_t previous;
};
