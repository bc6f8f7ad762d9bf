/*
 * Runs each LoopbackServer on a thread of its own. The constructor binds a loopback socket to port
 * 0 so the system picks a free port, listens, and starts serve. serve accepts one client, reads
 * until the empty line ending the headers, sends the pieces with pauses between them, and closes.
 * request() and the destructor both join that thread, so received is read only after serve has
 * finished writing it. Waits for the client use poll with a 30-second limit, so a client that
 * never connects or never closes ends the server, not the suite.
 */
#include "support/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace {

// Nothing a test does takes this long; a stuck client must not hold the
// suite for ever.
const int giveUpMilliseconds = 30000;

// Binding to port 0 lets the system choose, and getsockname reads the chosen port back; on any
// failure it closes what it opened, returns -1 and leaves port unchanged.
int boundSocket(int& port) {
  int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (s < 0 || bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (s >= 0) close(s);
    return -1;
  }
  port = ntohs(address.sin_port);
  return s;
}

bool readable(int s) {
  pollfd entry{s, POLLIN, 0};
  // False when poll times out or fails, which ends the waits in serve.
  return poll(&entry, 1, giveUpMilliseconds) > 0;
}

}  // namespace

LoopbackServer::LoopbackServer(std::vector<std::string> pieces, int pauseMilliseconds) {
  listener = boundSocket(port);
  // If binding or listening fails no thread starts, so joinable() is false and request() returns
  // an empty text.
  if (listener >= 0 && listen(listener, 1) == 0)
    thread = std::thread(&LoopbackServer::serve, this, std::move(pieces), pauseMilliseconds);
}

LoopbackServer::~LoopbackServer() {
  if (thread.joinable()) thread.join();
  // Joined before the listener is closed, because serve may still be polling it.
  if (listener >= 0) close(listener);
}

std::string LoopbackServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port) + path;
}

const std::string& LoopbackServer::request() {
  if (thread.joinable()) thread.join();
  return received;
}

void LoopbackServer::serve(std::vector<std::string> pieces, int pauseMilliseconds) {
  if (!readable(listener)) return;
  int client = accept(listener, nullptr, nullptr);
  if (client < 0) return;
  char buffer[1024];
  // Stops once the headers' empty line has arrived, at end of stream or on timeout; a body after
  // the headers is not waited for.
  while (received.find("\r\n\r\n") == std::string::npos && readable(client)) {
    ssize_t n = recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    received.append(buffer, static_cast<size_t>(n));
  }
  for (size_t i = 0; i < pieces.size(); i++) {
    // The pause goes only between pieces, so the first piece leaves as soon as the request has
    // been read.
    if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pauseMilliseconds));
    // MSG_NOSIGNAL keeps a client that has hung up from raising SIGPIPE; the send fails instead
    // and the remaining pieces are dropped.
    if (send(client, pieces[i].data(), pieces[i].size(), MSG_NOSIGNAL) < 0) break;
  }
  if (pieces.empty())  // silent: hold on until the client gives up
    while (readable(client) && recv(client, buffer, sizeof buffer, 0) > 0) {
    }
  close(client);
}

// Binds a port and closes it again, so nothing listens there.
int closedPort() {
  int port = 0;
  int s = boundSocket(port);
  if (s >= 0) close(s);
  return port;
}
