// Completion as a person gets it: the installed bash and zsh scripts in
// real interactive shells on a pseudo-terminal, fed keystrokes, the line
// the shell holds afterwards read back through a key bound to write it out.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "install/staged.h"
#include "install/terminal_shell.h"
#include "support/support.h"

namespace {

// Keystrokes and the command line they leave ("|" marks its end, so
// that a trailing blank shows).
struct Keystrokes {
  const char* keys;
  const char* line;
};

const Keystrokes sameInBothShells[] = {
    // An option that takes a value gets its "=", unescaped, and no blank...
    {"zorvane --dit\t", "zorvane --dither=|"},
    // ...and its keyword completes after it.
    {"zorvane --dit\tbay\t", "zorvane --dither=bayer|"},
    {"zorvane --dit\tbay\t1\t", "zorvane --dither=bayer16 |"},
    // A switch is complete with its name.
    {"zorvane --keep\t", "zorvane --keep-aspect-ratio |"},
    {"zorvane -c \t", "zorvane -c pcx |"},
    // Files where a file is wanted, folders where a folder is...
    {"zorvane -i sub/my\t", "zorvane -i sub/my\\ photo.jpg |"},
    {"zorvane --input=sub/my\t", "zorvane --input=sub/my\\ photo.jpg |"},
    {"zorvane --profile=sub/my\t", "zorvane --profile=sub/my\\ photo.jpg |"},
    {"zorvane -o su\t", "zorvane -o sub/|"},
    {"zorvane sub/my\t", "zorvane sub/my\\ photo.jpg |"},
    // ...and none where a number or a keyword is (photo.jpg lies here).
    {"zorvane --width=ph\t", "zorvane --width=ph|"},
    {"zorvane --dither=ph\t", "zorvane --dither=ph|"},
};

struct ShellCompletion : testing::Test {
  TempFolder folder;
  std::string dump;

  void SetUp() override {
    dump = folder.file("lines");
    ASSERT_TRUE(createFolder(folder.file("sub")));
    writeFile(folder.file("photo.jpg"), "x");
    writeFile(folder.file("sub/my photo.jpg"), "x");
  }
  std::vector<std::string> environment() const {
    return {"HOME=" + folder.path, "TERM=xterm", "PATH=/usr/bin:/bin", "LANG=C.UTF-8", "INPUTRC=/dev/null"};
  }
  static bool createFolder(const std::string& path) { return runShell("mkdir " + shellQuote(path)).status == 0; }

  // Sets the shell up with `setup` (which binds Ctrl-T to write the line to
  // the dump file), then types each case's keys, Ctrl-T and Ctrl-U.
  void expectLines(TerminalShell& shell, const std::string& setup) {
    ASSERT_TRUE(shell.started());
    shell.type(setup + "; cd " + shellQuote(folder.path) + "; echo re''ady\n");
    ASSERT_TRUE(shell.waitFor("ready\r\n")) << shell.shown;
    shell.settle();
    size_t count = 0;
    for (const Keystrokes& c : sameInBothShells) {
      SCOPED_TRACE(c.keys);
      shell.type(std::string(c.keys) + "\x14\x15");
      Lines written = waitForLines(++count);
      ASSERT_EQ(written.size(), count) << shell.shown;
      EXPECT_EQ(written.back(), c.line);
    }
  }
  Lines waitForLines(size_t count) const {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    Lines lines;
    do {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      lines = runShell("cat " + shellQuote(dump) + " 2>/dev/null").lines();
    } while (lines.size() < count && std::chrono::steady_clock::now() < end);
    return lines;
  }
  // The words, sorted, of the terminal line that lists "--width-unit" after
  // the keys "zorvane --width" and a Tab.
  Lines listedWidthOptions(TerminalShell& shell) {
    shell.settle();
    shell.shown.clear();
    shell.type("zorvane --width\t");
    shell.waitFor("--width-unit", 30);
    shell.settle();
    shell.type("\x15");
    for (const std::string& line : terminalLines(shell.shown))
      if (line.find("--width-unit") != std::string::npos && line.find("zorvane") == std::string::npos) {
        Lines words = splitWords(line);
        std::sort(words.begin(), words.end());
        return words;
      }
    return {};
  }
  static Lines splitWords(const std::string& line) {
    Lines words;
    size_t at = 0;
    while ((at = line.find_first_not_of(' ', at)) != std::string::npos) {
      size_t end = line.find(' ', at);
      words.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
      at = end;
    }
    return words;
  }
};

TEST_F(ShellCompletion, bashCompletesOptionsValuesAndFilesAsTyped) {
  std::string script = staged("share/bash-completion/completions/zorvane");
  ASSERT_TRUE(exists(script));
  TerminalShell bash({"/bin/bash", "--norc", "--noprofile", "-i"}, environment(), 60);
  std::string setup = "PS1='$ '; source " + shellQuote(script) +
                      "; bind 'set bell-style none'; bind 'set show-all-if-ambiguous on'"
                      "; bind -x '\"\\C-t\": printf \"%s|\\n\" \"$READLINE_LINE\" >> " +
                      shellQuote(dump) + "'";
  expectLines(bash, setup);
  // Each option once: no bare "--width" beside "--width=".
  EXPECT_EQ(listedWidthOptions(bash), (Lines{"--width-unit=", "--width="})) << bash.shown;
}

TEST_F(ShellCompletion, zshFindsTheScriptWhereItLooksBelowTheLocalPrefixAndCompletesAsBashDoes) {
  if (runShell("command -v zsh").status != 0) GTEST_SKIP() << "zsh is not installed";
  // Debian's zsh looks in share/zsh/site-functions below /usr/local, where
  // the install put the script.
  Lines fpath = runShell("zsh -f -c 'print -l $fpath'").lines();
  EXPECT_NE(std::find(fpath.begin(), fpath.end(), "/usr/local/share/zsh/site-functions"), fpath.end());
  ASSERT_TRUE(exists(staged("share/zsh/site-functions/_zorvane")));
  EXPECT_FALSE(exists(staged("share/zsh/vendor-completions")));

  std::vector<std::string> variables = environment();
  std::string prefix = staged("");
  variables.push_back("STAGED_PREFIX=" + prefix.substr(0, prefix.size() - 1));
  TerminalShell zsh({"/bin/zsh", "-f", "-i"}, variables, 60);
  // Its own search path with /usr/local standing for the staged prefix.
  std::string setup =
      "PS1='$ '; fpath=(${fpath/#\\/usr\\/local/$STAGED_PREFIX}); autoload -Uz compinit; "
      "compinit -u -D; dump() { print -r -- \"$BUFFER|\" >> " +
      shellQuote(dump) + " }; zle -N dump; bindkey '^T' dump";
  expectLines(zsh, setup);
  // zsh lists an option that takes a value without its "=", which it adds when chosen.
  EXPECT_EQ(listedWidthOptions(zsh), (Lines{"--width", "--width-unit"})) << zsh.shown;
}

}  // namespace
