// A run that fails names the file and the cause on standard error, in the
// usual form "zorvane: FILE: cause", beside its fixed line on standard
// output and its exit status, which stay as they were; a clean run says
// nothing there.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "support/support.h"

namespace {

// What a case needs of the machine beyond an ordinary run.
enum class Needs {
  Nothing,
  Unprivileged,  // a user who may read the input but not write every folder
  SmallDisk,     // a file system of its own, a few kilobytes large
};

struct FailureCase {
  const char* name;
  Needs needs;
  const char* limits;  // shell commands run before the program ("ulimit -f 8")
  Lines args;          // "%F" stands for the test's folder, which is the current one
  int status;
  const char* out;  // standard output
  const char* err;  // standard error; "%F" for the test's folder, "%P" for the program's
};

const FailureCase cases[] = {
    {"CleanRun", Needs::Nothing, "", {"-q", "-i", "photo.jpg", "-o", "%Fout"}, 0, "", ""},
    // A file size limit makes the write fail as a full disk does.
    {"FileSizeLimit",
     Needs::Nothing,
     "ulimit -f 8",
     {"-q", "-i", "photo.jpg", "-o", "%Fout"},
     1,
     "Conversion stopped\n",
     "zorvane: %Fout/photo.pcx: File too large\n"},
    {"FullDisk",
     Needs::SmallDisk,
     "",
     {"-q", "-i", "photo.jpg", "-o", "%Fsmall"},
     1,
     "Conversion stopped\n",
     "zorvane: %Fsmall/photo.pcx: No space left on device\n"},
    {"FolderTheUserMayNotWrite",
     Needs::Unprivileged,
     "",
     {"-q", "-i", "photo.jpg", "-o", "%Fread-only"},
     1,
     "Conversion stopped\n",
     "zorvane: %Fread-only/: Permission denied\n"},
    // Without -o the output goes into the program's folder, which an
    // installed program's user may not write.
    {"ProgramFolderTheUserMayNotWrite",
     Needs::Unprivileged,
     "",
     {"-q", "-i", "photo.jpg"},
     1,
     "Conversion stopped\n",
     "zorvane: %P: Permission denied\n"},
    {"MissingOutputFolder",
     Needs::Nothing,
     "",
     {"-q", "-i", "photo.jpg", "-o", "%Fmissing"},
     1,
     "Error: Invalid output folder\n",
     "zorvane: --output: %Fmissing/: No such file or directory\n"},
    {"DamagedJpeg",
     Needs::Nothing,
     "",
     {"-q", "-i", "damaged.jpg", "-o", "%Fout"},
     1,
     "Conversion stopped\n",
     "zorvane: damaged.jpg: not a complete JPEG (premature end of data)\n"},
    {"TwelveBitJpeg",
     Needs::Nothing,
     "",
     {"-q", "-i", "photo12.jpg", "-o", "%Fout"},
     1,
     "Conversion stopped\n",
     "zorvane: photo12.jpg: 12-bit JPEG samples are not supported\n"},
    // The resize names the limit it meets, before any memory is taken.
    {"ResizedPastAPcxFile",
     Needs::Nothing,
     "",
     {"-q", "-i", "photo.jpg", "-o", "%Fout", "--width=70000", "--height=10"},
     1,
     "Conversion stopped\n",
     "zorvane: photo.jpg: resized picture too large for a PCX file (70000 x 10)\n"},
    {"MisspeltOption",
     Needs::Nothing,
     "",
     {"-q", "-i", "photo.jpg", "-o", "%Fout", "--widht=32"},
     0,
     "",
     "zorvane: unknown option --widht, ignored (did you mean --width?)\n"},
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

std::string replaced(std::string text, const std::string& placeholder, const std::string& value) {
  for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
    text.replace(at, placeholder.size(), value);
  return text;
}

std::string programFolder() {
  std::string program = ZORVANE_BINARY;
  return program.substr(0, program.rfind('/') + 1);
}

struct FailureCauses : testing::TestWithParam<FailureCase> {
  TempFolder folder;
  void SetUp() override {
    // Readable by the unprivileged user too; only "read-only" refuses writing.
    chmod(folder.path.c_str(), 0755);
    writeFile(folder.file("photo.jpg"), readFile(dataFile("testorig.jpg")));
    writeFile(folder.file("damaged.jpg"), readFile(dataFile("malformed/vips-truncated.jpg")));
    writeFile(folder.file("photo12.jpg"), readFile(dataFile("testorig12.jpg")));
    mkdir(folder.file("out").c_str(), 0777);
    mkdir(folder.file("small").c_str(), 0777);
    mkdir(folder.file("read-only").c_str(), 0555);
  }
  std::string filled(const std::string& text) const {
    return replaced(replaced(text, "%F", folder.path), "%P", programFolder());
  }
  // The folder a case writes into: its "-o" value, or the program's folder.
  std::string outputFolderOf(const FailureCase& c) const {
    auto option = std::find(c.args.begin(), c.args.end(), "-o");
    return option != c.args.end() && option + 1 != c.args.end() ? filled(option[1]) : programFolder();
  }
  // The words put before the program for what the case needs, or why this
  // machine cannot give it.
  bool prefixFor(const FailureCase& c, std::string& prefix, std::string& whyNot) const {
    switch (c.needs) {
      case Needs::Nothing:
        return true;
      case Needs::SmallDisk:
        // A mount namespace of its own, where even an ordinary user may
        // mount a file system.
        prefix =
            "unshare -rm sh -c 'mount -t tmpfs -o size=16k tmpfs " + folder.file("small") + " && exec \"$0\" \"$@\"' ";
        whyNot = "no mount namespace here to mount a small file system in";
        return runShell(prefix + "true 2>/dev/null").status == 0;
      case Needs::Unprivileged: {
        // Root writes everywhere: the run drops to nobody.
        if (geteuid() == 0) prefix = "setpriv --reuid=nobody --regid=nogroup --clear-groups ";
        std::string probe =
            "test -x " + shellQuote(ZORVANE_BINARY) + " -a -r photo.jpg -a ! -w " + shellQuote(outputFolderOf(c));
        whyNot = geteuid() == 0 ? "cannot run as nobody here, with the program, the input and no write access"
                                : "this user may write the folder the case needs closed";
        return runShell("cd " + shellQuote(folder.path) + " && " + prefix + "sh -c " + shellQuote(probe) +
                        " 2>/dev/null")
                   .status == 0;
      }
    }
    return false;
  }
};

TEST_P(FailureCauses, theRunNamesTheFileAndTheCauseOnStandardError) {
  const FailureCase& c = GetParam();
  std::string prefix, whyNot;
  if (!prefixFor(c, prefix, whyNot)) GTEST_SKIP() << whyNot;
  std::string command = "cd " + shellQuote(folder.path) + " && ";
  if (c.limits[0]) command += std::string(c.limits) + " && ";
  command += prefix + shellQuote(ZORVANE_BINARY);
  for (const std::string& arg : c.args) command.append(" ").append(shellQuote(filled(arg)));
  Streams run = runShellApart(command + " </dev/null");
  EXPECT_EQ(run.status, c.status);
  EXPECT_EQ(run.out, c.out);
  EXPECT_EQ(run.err, filled(c.err));
  // A failed file leaves nothing behind, not even its temporary file.
  if (c.status != 0) {
    EXPECT_EQ(
        runShell("ls -A " + shellQuote(folder.file("out")) + "; ls -A " + shellQuote(folder.file("read-only"))).out,
        "");
  }
}

INSTANTIATE_TEST_SUITE_P(Console, FailureCauses, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

}  // namespace
