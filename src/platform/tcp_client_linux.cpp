#include "platform/tcp_client.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <netdb.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

int millisecondsUntil(TcpDeadline deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

namespace {

// Polls one socket for the given events, going on after interruptions with
// the time that is left.
int pollFor(int socket, short events, int timeoutMilliseconds, short& returned) {
  TcpDeadline deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
  while (true) {
    pollfd entry{socket, events, 0};
    int result = poll(&entry, 1, timeoutMilliseconds);
    if (result >= 0 || errno != EINTR) {
      returned = entry.revents;
      return result;
    }
    timeoutMilliseconds = millisecondsUntil(deadline);
  }
}

// One address of the host, as the system gives it to connect.
struct Address {
  int family;
  sockaddr_storage storage;
  socklen_t length;
};

// The system's addresses for a host and port; empty when it names none.
// With AI_NUMERICHOST among the flags no resolver is asked.
std::vector<Address> lookUp(const char* host, const std::string& port, int flags) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV | flags;
  addrinfo* found = nullptr;
  std::vector<Address> addresses;
  if (getaddrinfo(host, port.c_str(), &hints, &found) != 0) return addresses;
  for (const addrinfo* a = found; a; a = a->ai_next) {
    if (a->ai_addrlen > sizeof(sockaddr_storage)) continue;
    Address address{a->ai_family, {}, a->ai_addrlen};
    memcpy(&address.storage, a->ai_addr, a->ai_addrlen);
    addresses.push_back(address);
  }
  freeaddrinfo(found);
  return addresses;
}

bool isLocalhost(const std::string& host) { return strcasecmp(host.c_str(), "localhost") == 0; }

// The addresses that need no resolver: a numeric address itself, and the
// loopback addresses for "localhost", which a system without a host table
// would otherwise send to a name server.
std::vector<Address> addressesWithoutResolver(const std::string& host, const std::string& port) {
  if (!isLocalhost(host)) return lookUp(host.c_str(), port, AI_NUMERICHOST);
  std::vector<Address> addresses = lookUp("127.0.0.1", port, AI_NUMERICHOST);
  std::vector<Address> v6 = lookUp("::1", port, AI_NUMERICHOST);
  addresses.insert(addresses.end(), v6.begin(), v6.end());
  return addresses;
}

// A name lookup that the caller may leave: the thread and the caller share
// it, and whichever lets go last frees it.
struct Lookup {
  std::mutex lock;
  std::condition_variable finished;
  bool done = false;
  std::vector<Address> addresses;
};

// Resolves the name on a detached thread and waits for it until the
// deadline; after that the thread's answer, whenever it comes, is dropped.
std::vector<Address> resolveBefore(const std::string& host, const std::string& port, TcpDeadline deadline) {
  auto lookup = std::make_shared<Lookup>();
  try {
    std::thread([lookup, host, port] {
      std::vector<Address> addresses;
      try {
        addresses = lookUp(host.c_str(), port, 0);
      } catch (...) {  // no memory for the list: no addresses
      }
      std::lock_guard<std::mutex> guard(lookup->lock);
      lookup->addresses = std::move(addresses);
      lookup->done = true;
      lookup->finished.notify_all();
    }).detach();
  } catch (...) {
    return {};  // no thread could be started
  }
  std::unique_lock<std::mutex> guard(lookup->lock);
  if (!lookup->finished.wait_until(guard, deadline, [&] { return lookup->done; })) return {};
  return std::move(lookup->addresses);
}

// A blocking connect may wait for minutes on an address that never answers,
// so the connect runs non-blocking and is given up after the timeout.
int connectWithin(const Address& address, int timeoutMilliseconds) {
  int s = socket(address.family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return -1;
  int flags = fcntl(s, F_GETFL);
  bool connected = flags >= 0 && fcntl(s, F_SETFL, flags | O_NONBLOCK) == 0;
  if (connected && connect(s, reinterpret_cast<const sockaddr*>(&address.storage), address.length) != 0) {
    connected = false;
    short returned = 0;
    if ((errno == EINPROGRESS || errno == EINTR) && pollFor(s, POLLOUT, timeoutMilliseconds, returned) > 0) {
      int error = 0;
      socklen_t length = sizeof error;
      connected = getsockopt(s, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    }
  }
  // Back to blocking: the callers wait with polls of their own.
  if (connected && fcntl(s, F_SETFL, flags) == 0) return s;
  close(s);
  return -1;
}

}  // namespace

bool tcpConnect(const std::string& host, int port, TcpDeadline deadline, TcpConnection& connection) {
  connection.socket = -1;
  if (host.empty() || port <= 0 || port > 65535) return false;
  std::string service = std::to_string(port);
  std::vector<Address> addresses = addressesWithoutResolver(host, service);
  if (addresses.empty() && !isLocalhost(host)) addresses = resolveBefore(host, service, deadline);
  for (size_t i = 0; i < addresses.size() && connection.socket < 0; i++) {
    int left = millisecondsUntil(deadline);
    if (left <= 0) break;
    connection.socket = connectWithin(addresses[i], left / static_cast<int>(addresses.size() - i));
  }
  return connection.socket >= 0;
}

bool tcpSendAll(const TcpConnection& connection, const void* data, size_t size) {
  // send with MSG_NOSIGNAL rather than the files' write loop: a write to a
  // closed socket would raise SIGPIPE and end the process.
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = send(connection.socket, bytes, size, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

TcpWait tcpWaitForData(const TcpConnection& connection, int timeoutMilliseconds) {
  if (connection.socket < 0) return TcpWait::Failed;
  short returned = 0;
  int result = pollFor(connection.socket, POLLIN, timeoutMilliseconds, returned);
  if (result < 0 || (returned & POLLNVAL)) return TcpWait::Failed;
  return result == 0 ? TcpWait::TimedOut : TcpWait::Readable;
}

long tcpReceive(const TcpConnection& connection, void* buffer, size_t size) {
  while (true) {
    ssize_t n = recv(connection.socket, buffer, size, 0);
    if (n >= 0 || errno != EINTR) return static_cast<long>(n);
  }
}

void tcpClose(TcpConnection& connection) {
  if (connection.socket >= 0) close(connection.socket);
  connection.socket = -1;
}
