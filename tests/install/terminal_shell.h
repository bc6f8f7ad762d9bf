// An interactive shell on a pseudo-terminal, driven by keystrokes as a
// person at a terminal drives it, for testing completion in real shells.
#pragma once
#include <string>
#include <sys/types.h>
#include <vector>

struct TerminalShell {
  // Starts `argv` on a new pseudo-terminal of 40 rows and `columns` columns
  // with exactly the environment `environment` ("NAME=value").
  TerminalShell(const std::vector<std::string>& argv, const std::vector<std::string>& environment, int columns);
  ~TerminalShell();
  TerminalShell(const TerminalShell&) = delete;
  TerminalShell& operator=(const TerminalShell&) = delete;

  bool started() const { return fd >= 0; }
  // Types the keys (control characters included) on the terminal.
  void type(const std::string& keys);
  // Reads what the shell writes to the terminal until `text` is among it,
  // or until `seconds` pass; false then. What was read is kept in `shown`.
  bool waitFor(const std::string& text, int seconds = 30);
  // Reads what the shell writes until it has been quiet for a while.
  void settle();

  std::string shown;  // everything the shell wrote so far, escape sequences and all

 private:
  bool readSome(int milliseconds);
  int fd = -1;
  pid_t pid = -1;
};

// The lines the terminal shows in `raw`: escape sequences, carriage returns
// and bells left out, each line trimmed of blanks at both ends.
std::vector<std::string> terminalLines(const std::string& raw);
