#include "platform/instance_lock.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

int lockDescriptor = -1;

// An environment variable that names an absolute path, without final
// slashes (a final slash would make the system follow a symbolic link
// there); "" otherwise.
std::string absolutePathOf(const char* variable) {
  const char* value = getenv(variable);
  std::string path = value && value[0] == '/' ? value : "";
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

struct Candidate {
  std::string folder;
  std::string parent;  // made first when not empty
  bool made;           // the folder is ours to make
};

std::vector<Candidate> candidates() {
  std::vector<Candidate> list;
  // The session's own folder, which the system makes for the user alone.
  std::string runtime = absolutePathOf("XDG_RUNTIME_DIR");
  if (!runtime.empty()) list.push_back({runtime, "", false});
  std::string cache = absolutePathOf("XDG_CACHE_HOME");
  std::string home = absolutePathOf("HOME");
  if (cache.empty() && !home.empty()) cache = home + "/.cache";
  if (!cache.empty()) list.push_back({cache + "/zorvane", cache, true});
  std::string temporary = absolutePathOf("TMPDIR");
  if (temporary.empty()) temporary = "/tmp";
  list.push_back({temporary + "/zorvane-" + std::to_string(getuid()), "", true});
  return list;
}

// Opens a folder that only the user can write; -1 with the reason
// otherwise. The checks are made on the open folder, which the lock file is
// then opened in, so the folder cannot be swapped between check and use.
int openPrivateFolder(const std::string& folder, std::string& why) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  struct stat st;
  if (fd < 0) {
    int error = errno;
    bool link = lstat(folder.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
    why = link ? "a symbolic link" : error == ENOTDIR ? "not a folder" : strerror(error);
    return -1;
  }
  if (fstat(fd, &st) != 0)
    why = strerror(errno);
  else if (st.st_uid != getuid())
    why = "owned by another user";
  else if (st.st_mode & (S_IWGRP | S_IWOTH))
    why = "writable by others";
  else
    return fd;
  close(fd);
  return -1;
}

// The first fit folder, open, with its path ending in "/"; -1 with the
// reasons of every refusal.
int openLockFolder(std::string& path, std::string& reason) {
  reason.clear();
  for (const Candidate& candidate : candidates()) {
    // Failures show in the check that follows.
    if (!candidate.parent.empty()) mkdir(candidate.parent.c_str(), 0700);
    if (candidate.made) mkdir(candidate.folder.c_str(), 0700);
    std::string why;
    int fd = openPrivateFolder(candidate.folder, why);
    if (fd >= 0) {
      path = candidate.folder + "/";
      return fd;
    }
    reason += (reason.empty() ? "" : "; ") + candidate.folder + ": " + why;
  }
  return -1;
}

}  // namespace

std::string instanceLockFolder(std::string& reason) {
  std::string path;
  int fd = openLockFolder(path, reason);
  if (fd < 0) return "";
  close(fd);
  return path;
}

InstanceLock takeInstanceLock(const std::string& name, std::string& reason) {
  std::string folder;
  int folderDescriptor = openLockFolder(folder, reason);
  if (folderDescriptor < 0) return InstanceLock::Unavailable;
  // Close-on-exec: a browser started from the application must not inherit
  // the lock and keep it after the application has ended.
  std::string file = name + ".lock";
  int fd = openat(folderDescriptor, file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  int error = errno;
  close(folderDescriptor);
  if (fd < 0) {
    reason = folder + file + ": " + strerror(error);
    return InstanceLock::Unavailable;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    error = errno;
    close(fd);
    if (error == EWOULDBLOCK) return InstanceLock::HeldElsewhere;
    reason = folder + file + ": " + strerror(error);
    return InstanceLock::Unavailable;
  }
  lockDescriptor = fd;
  return InstanceLock::Taken;
}

void releaseInstanceLock() {
  if (lockDescriptor < 0) return;
  close(lockDescriptor);
  lockDescriptor = -1;
}
