/*
 * Runs a program on a pseudo-terminal of its own so that it behaves as an interactive one, lets
 * the tests type into it, and collects everything it writes in shown. type writes keys; readSome,
 * waitFor and settle read output into shown; the destructor kills and reaps the child.
 * terminalLines turns such raw output into trimmed text lines.
 */
#include "install/terminal_shell.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

TerminalShell::TerminalShell(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                             int columns) {
  // The terminal gets 40 rows and the given width, which the shell uses to lay out its lists.
  winsize size{};
  size.ws_row = 40;
  size.ws_col = static_cast<unsigned short>(columns);
  std::vector<char*> arguments, variables;
  // The pointers refer to the caller's strings and are only needed until execve; both arrays end
  // with a null pointer, as execve requires.
  for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
  for (const std::string& variable : environment) variables.push_back(const_cast<char*>(variable.c_str()));
  arguments.push_back(nullptr);
  variables.push_back(nullptr);
  int terminal = -1;
  pid = forkpty(&terminal, nullptr, nullptr, &size);
  if (pid == 0) {
    execve(arguments[0], arguments.data(), variables.data());
    // _exit leaves the parent's buffers and destructors alone in the child; 127 marks a program
    // that could not be started.
    _exit(127);
  }
  if (pid > 0) fd = terminal;
}

TerminalShell::~TerminalShell() {
  if (pid > 0) {
    // SIGKILL stops the shell whatever state it is in, and waitpid reaps it.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  if (fd >= 0) close(fd);
}

void TerminalShell::type(const std::string& keys) {
  size_t done = 0;
  // Writes are repeated until every key is sent, since write may take only part; an error or a
  // zero write stops it.
  while (fd >= 0 && done < keys.size()) {
    ssize_t n = write(fd, keys.data() + done, keys.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
}

bool TerminalShell::readSome(int milliseconds) {
  pollfd ready{fd, POLLIN, 0};
  // False on a timeout, a poll error or end of output; at most 4096 bytes are added per call.
  if (fd < 0 || poll(&ready, 1, milliseconds) <= 0) return false;
  char buffer[4096];
  ssize_t n = read(fd, buffer, sizeof buffer);
  if (n <= 0) return false;
  shown.append(buffer, static_cast<size_t>(n));
  return true;
}

bool TerminalShell::waitFor(const std::string& text, int seconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (shown.find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() > end) return false;
    // Text already in shown counts too, including output from earlier calls; the deadline is
    // checked about every 100 ms.
    readSome(100);
  }
  return true;
}

void TerminalShell::settle() {
  // Returns only once 300 ms pass with no new output.
  while (readSome(300)) {
  }
}

std::vector<std::string> terminalLines(const std::string& raw) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < raw.size(); i++) {
    char c = raw[i];
    if (c == '\x1b') {
      // CSI: parameters up to a final letter; OSC: up to a bell; others: one character.
      if (i + 1 < raw.size() && raw[i + 1] == '[') {
        // Skips the CSI parameters up to the final byte, '@' to '~'.
        for (i += 2; i < raw.size() && !(raw[i] >= '@' && raw[i] <= '~'); i++) {
        }
        // A move to another row starts a line of its own.
        if (i < raw.size() && std::string("ABEFH").find(raw[i]) != std::string::npos) lines.emplace_back();
      } else if (i + 1 < raw.size() && raw[i + 1] == ']') {
        while (i < raw.size() && raw[i] != '\a') i++;
      } else {
        // Any other escape drops just the one character after ESC.
        i++;
      }
    } else if (c == '\n') {
      lines.emplace_back();
    } else if (c != '\r' && c != '\a') {
      lines.back() += c;
    }
  }
  // Blanks are trimmed at both ends; for example "\x1b[2K$ ab \r\n" gives "$ ab" and an empty last
  // line.
  for (std::string& line : lines) {
    size_t first = line.find_first_not_of(' '), last = line.find_last_not_of(' ');
    line = first == std::string::npos ? "" : line.substr(first, last - first + 1);
  }
  return lines;
}
