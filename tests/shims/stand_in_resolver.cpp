/*
 * Replaces the process's getaddrinfo. While a StandInResolver is alive, each lookup of a
 * non-numeric name is counted, sleeps for the configured delay, then returns the configured
 * addresses and ports. Those are converted by the real getaddrinfo, found through dlsym with
 * RTLD_NEXT. Numeric lookups, calls without a node, and every call while no object is alive go
 * straight to the system. All configuration sits in one mutex-guarded record, and the destructor
 * waits until no lookup is still sleeping before switching substitution off.
 */
#include "shims/stand_in_resolver.h"

#include <dlfcn.h>
#include <netdb.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// waiting counts lookups that have taken their copy of the configuration but not yet returned; the
// destructor waits on idle until it is zero.
struct State {
  std::mutex lock;
  std::condition_variable idle;
  bool active = false;
  int delayMilliseconds = 0;
  std::vector<std::pair<std::string, int>> answers;
  int lookups = 0;
  int waiting = 0;
};

State state;

using LookUp = int (*)(const char*, const char*, const addrinfo*, addrinfo**);

LookUp systemLookUp() {
  // Resolved once: the next getaddrinfo in symbol order after this one, which is the system's, so
  // calls through it do not come back here.
  static LookUp next = reinterpret_cast<LookUp>(dlsym(RTLD_NEXT, "getaddrinfo"));
  return next;
}

// The answers as one list of the system's own making, which freeaddrinfo
// then frees node by node.
int answer(const std::vector<std::pair<std::string, int>>& answers, const addrinfo* hints, addrinfo** result) {
  *result = nullptr;
  addrinfo** tail = result;
  for (const auto& [address, port] : answers) {
    // The caller's hints plus the numeric flags let the system convert the text address and port
    // without a real name lookup.
    addrinfo numeric = hints ? *hints : addrinfo{};
    numeric.ai_flags |= AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    // An answer the system rejects is skipped; each accepted one, which may be several nodes, is
    // chained onto the tail so the caller gets a single list.
    if (systemLookUp()(address.c_str(), std::to_string(port).c_str(), &numeric, &found) != 0) continue;
    *tail = found;
    while (*tail) tail = &(*tail)->ai_next;
  }
  // With no usable answer the caller gets EAI_NONAME, as for a name that does not exist.
  return *result ? 0 : EAI_NONAME;
}

}  // namespace

extern "C" int getaddrinfo(const char* node, const char* service, const addrinfo* hints, addrinfo** result) {
  bool numeric = hints && (hints->ai_flags & AI_NUMERICHOST);
  std::unique_lock<std::mutex> guard(state.lock);
  if (!state.active || numeric || !node) {
    guard.unlock();
    return systemLookUp()(node, service, hints, result);
  }
  state.lookups++;
  state.waiting++;
  int delay = state.delayMilliseconds;
  // The delay and answers are copied and the lock released before sleeping, so other lookups and
  // nameLookups are not held up by the delay.
  auto answers = state.answers;
  guard.unlock();
  std::this_thread::sleep_for(std::chrono::milliseconds(delay));
  int status = answer(answers, hints, result);
  guard.lock();
  state.waiting--;
  // Wakes a destructor waiting for the count of sleeping lookups to reach zero.
  state.idle.notify_all();
  return status;
}

// The lookup count restarts from zero for each object.
StandInResolver::StandInResolver(int delayMilliseconds, std::vector<std::pair<std::string, int>> answers) {
  std::lock_guard<std::mutex> guard(state.lock);
  state.active = true;
  state.delayMilliseconds = delayMilliseconds;
  state.answers = std::move(answers);
  state.lookups = 0;
}

StandInResolver::~StandInResolver() {
  std::unique_lock<std::mutex> guard(state.lock);
  // Blocks until every sleeping lookup has returned, then turns substitution off.
  state.idle.wait(guard, [] { return state.waiting == 0; });
  state.active = false;
}

int StandInResolver::nameLookups() const {
  std::lock_guard<std::mutex> guard(state.lock);
  return state.lookups;
}
