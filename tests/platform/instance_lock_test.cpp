// The single-instance lock: one holder at a time, gone with its holder, and
// kept in a folder that no other user can write.
#include "platform/instance_lock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/support.h"

namespace {

// Sets (or, with nullptr, removes) an environment variable for one scope.
struct Variable {
  // Records whether the variable existed and its old text before changing it, so the destructor
  // can tell an unset variable from an empty one and bring back either state.
  Variable(const char* name, const char* value) : name(name) {
    const char* old = getenv(name);
    if (old) saved = old;
    had = old != nullptr;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  // Objects declared together are destroyed in reverse order, so each one restores exactly what it
  // found when it was made.
  ~Variable() {
    if (had)
      setenv(name, saved.c_str(), 1);
    else
      unsetenv(name);
  }
  // Holds the caller's pointer; the tests pass string literals, which outlive the object.
  const char* name;
  std::string saved;
  bool had = false;
};

// Drops the last character, which here is the trailing slash of a temporary folder: "/tmp/x/"
// becomes "/tmp/x".
std::string withoutSlash(const std::string& folder) { return folder.substr(0, folder.size() - 1); }

// lstat examines a link itself rather than what it points to; the result keeps the permission bits
// plus the set-user, set-group and sticky bits, or is -1 when the path cannot be examined.
int modeOf(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

}  // namespace

TEST(InstanceLock, oneHolderAtATimeAndFreeAgainWhenItEnds) {
  TempFolder runtime;
  // The variable is set without its trailing slash, yet the expected folder is the path with one,
  // so the lock folder always comes back ending in a slash here.
  Variable variable("XDG_RUNTIME_DIR", withoutSlash(runtime.path).c_str());
  std::string reason;
  EXPECT_EQ(instanceLockFolder(reason), runtime.path);

  // A child process holds it and ends: the lock ends with it.
  pid_t child = fork();
  // The child exits with 0 only if it got the lock; _exit ends it without running the parent's
  // exit handlers or test teardown.
  if (child == 0) _exit(takeInstanceLock("guard", reason) == InstanceLock::Taken ? 0 : 1);
  int status = 0;
  // Waiting for the child before taking the lock means the child's process has ended by the next
  // step.
  waitpid(child, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);

  // Taking it now succeeds only because the child's hold ended with the child.
  ASSERT_EQ(takeInstanceLock("guard", reason), InstanceLock::Taken) << reason;
  // The lock file is named after the argument with ".lock" added, inside the lock folder.
  EXPECT_TRUE(exists(runtime.file("guard.lock")));
  // A second holder, even in this process.
  EXPECT_EQ(takeInstanceLock("guard", reason), InstanceLock::HeldElsewhere);
  child = fork();
  // A forked child is a separate process, and it is refused while the parent still holds the lock.
  if (child == 0) _exit(takeInstanceLock("guard", reason) == InstanceLock::HeldElsewhere ? 0 : 1);
  waitpid(child, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);

  // After release the same name can be taken again; the final release leaves nothing held for the
  // next test.
  releaseInstanceLock();
  EXPECT_EQ(takeInstanceLock("guard", reason), InstanceLock::Taken);
  releaseInstanceLock();
}

// Each case arranges the folders the environment names; the lock goes to
// the first that only the user can write, or nowhere.
TEST(InstanceLock, livesOnlyInAFolderThatNoOtherUserCanWrite) {
  // Replaces "<uid>" in the expected folders and reasons, since the temporary folder's name
  // includes the user's number.
  const std::string uid = std::to_string(getuid());
  struct Case {
    const char* what;
    // Arranges the places under `root` and sets the variables through `set`.
    std::function<void(const std::string& root)> arrange;
    const char* folder;  // the lock's folder below root, "" for none
    const char* reason;  // the reason given when there is none
  };
  const Case cases[] = {
      {"the session's runtime folder",
       [](const std::string& root) {
         // mkdir with 0700 gives a folder no other user can write, since the umask can only remove
         // bits.
         ASSERT_EQ(mkdir((root + "run").c_str(), 0700), 0);
         setenv("XDG_RUNTIME_DIR", (root + "run/").c_str(), 1);
       },
       "run/", ""},
      {"without one, a folder of its own in the cache folder, made with it",
       [](const std::string& root) { setenv("XDG_CACHE_HOME", (root + "cache").c_str(), 1); }, "cache/zorvane/", ""},
      {"the cache folder below the home folder",
       [](const std::string& root) {
         // With neither a runtime nor a cache variable, the folder below HOME's .cache is expected
         // and is made by the lock code.
         ASSERT_EQ(mkdir((root + "home").c_str(), 0700), 0);
         setenv("HOME", (root + "home").c_str(), 1);
       },
       "home/.cache/zorvane/", ""},
      {"a runtime folder that others may write is passed over",
       [](const std::string& root) {
         ASSERT_EQ(mkdir((root + "run").c_str(), 0700), 0);
         // chmod after mkdir sets the bits exactly, which mkdir's mode could lose to the umask;
         // the sticky bit does not make a world-writable folder acceptable.
         ASSERT_EQ(chmod((root + "run").c_str(), 01777), 0);
         setenv("XDG_RUNTIME_DIR", (root + "run").c_str(), 1);
         setenv("XDG_CACHE_HOME", (root + "cache").c_str(), 1);
       },
       "cache/zorvane/", ""},
      {"a runtime folder that is a symbolic link is passed over",
       [](const std::string& root) {
         ASSERT_EQ(mkdir((root + "real").c_str(), 0700), 0);
         // The link's target is itself mode 0700, so only its being a link makes it unacceptable.
         ASSERT_EQ(symlink((root + "real").c_str(), (root + "run").c_str()), 0);
         setenv("XDG_RUNTIME_DIR", (root + "run/").c_str(), 1);
         setenv("XDG_CACHE_HOME", (root + "cache").c_str(), 1);
       },
       "cache/zorvane/", ""},
      {"without a cache folder, a folder of the user's own in the temporary folder",
       [](const std::string& root) {
         writeFile(root + "file", "");
         // XDG_CACHE_HOME names a plain file, so no cache folder can be made below it and the
         // temporary folder is used instead.
         setenv("XDG_CACHE_HOME", (root + "file").c_str(), 1);
         setenv("TMPDIR", root.c_str(), 1);
       },
       "zorvane-<uid>/", ""},
      {"a symbolic link planted under the temporary folder's name",
       [](const std::string& root) {
         ASSERT_EQ(mkdir((root + "elsewhere").c_str(), 0700), 0);
         // A link already sits where the per-user temporary folder would go; the check at the end
         // of the loop shows nothing is written into the folder it points to.
         ASSERT_EQ(symlink((root + "elsewhere").c_str(), (root + "zorvane-" + std::to_string(getuid())).c_str()), 0);
         setenv("TMPDIR", root.c_str(), 1);
       },
       "", "zorvane-<uid>: a symbolic link"},
      {"a folder planted under that name that others may write",
       [](const std::string& root) {
         std::string planted = root + "zorvane-" + std::to_string(getuid());
         ASSERT_EQ(mkdir(planted.c_str(), 0700), 0);
         // Group and other write bits are set explicitly, as for the runtime case above.
         ASSERT_EQ(chmod(planted.c_str(), 0777), 0);
         setenv("TMPDIR", root.c_str(), 1);
       },
       "", "zorvane-<uid>: writable by others"},
      {"a file under that name",
       [](const std::string& root) {
         // A plain file with the folder's name blocks it as well.
         writeFile(root + "zorvane-" + std::to_string(getuid()), "");
         setenv("TMPDIR", root.c_str(), 1);
       },
       "", "zorvane-<uid>: not a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder root;
    // Every case starts with the runtime, cache and home variables unset and TMPDIR at its own
    // fresh root, and arrange then sets only what that case needs; the variables are restored at
    // the end of each pass.
    Variable runtime("XDG_RUNTIME_DIR", nullptr), cache("XDG_CACHE_HOME", nullptr), home("HOME", nullptr),
        temporary("TMPDIR", root.path.c_str());
    c.arrange(root.path);
    auto withUid = [&](std::string text) {
      size_t at = text.find("<uid>");
      // 5 is the length of "<uid>": with uid 1000, "zorvane-<uid>/" becomes "zorvane-1000/".
      if (at != std::string::npos) text.replace(at, 5, uid);
      return text;
    };
    std::string reason;
    std::string folder = instanceLockFolder(reason);
    // A non-empty expected folder means a usable place exists for this case.
    if (*c.folder) {
      EXPECT_EQ(folder, root.path + withUid(c.folder)) << reason;
      // Masking with 077 keeps only the group and other bits, all of which must be clear.
      EXPECT_EQ(modeOf(folder) & 077, 0) << "the folder is the user's alone";
      ASSERT_EQ(takeInstanceLock("guard", reason), InstanceLock::Taken) << reason;
      EXPECT_EQ(modeOf(folder + "guard.lock"), 0600);
      // Releasing here lets the next case take the same name in its own folder.
      releaseInstanceLock();
    } else {
      EXPECT_EQ(folder, "");
      // The reason is the refused path followed by why it was refused, and takeInstanceLock
      // reports the same reason as instanceLockFolder.
      EXPECT_EQ(reason, root.path + withUid(c.reason));
      EXPECT_EQ(takeInstanceLock("guard", reason), InstanceLock::Unavailable);
      EXPECT_EQ(reason, root.path + withUid(c.reason));
      // Only the symbolic-link case creates "elsewhere"; for the other cases the check holds
      // trivially.
      EXPECT_FALSE(exists(root.file("elsewhere/guard.lock"))) << "nothing is written through the link";
    }
  }
}

// Only root can give a folder to someone else.
TEST(InstanceLock, aFolderOfAnotherUserIsRefused) {
  if (getuid() != 0) GTEST_SKIP() << "needs root to make a folder of another user";
  TempFolder root;
  Variable runtime("XDG_RUNTIME_DIR", nullptr), cache("XDG_CACHE_HOME", nullptr), home("HOME", nullptr),
      temporary("TMPDIR", root.path.c_str());
  // With uid 0 the per-user temporary folder is named zorvane-0.
  std::string planted = root.path + "zorvane-0";
  ASSERT_EQ(mkdir(planted.c_str(), 0700), 0);
  // Giving the folder to a user other than root leaves its mode at 0700, so ownership alone is
  // what is refused.
  ASSERT_EQ(chown(planted.c_str(), 65534, 65534), 0);
  std::string reason;
  EXPECT_EQ(takeInstanceLock("guard", reason), InstanceLock::Unavailable);
  EXPECT_EQ(reason, planted + ": owned by another user");
  // Being refused, the lock writes no file into the other user's folder.
  EXPECT_FALSE(exists(planted + "/guard.lock"));
}
