// A plain TCP client connection: connect by host name and port, send, wait
// for incoming data, receive, close. Every call reports failure by its
// return value; none of them waits longer than it is told to.
#pragma once
#include <chrono>
#include <cstddef>
#include <string>

struct TcpConnection {
  int socket = -1;  // -1 when not connected
};

using TcpDeadline = std::chrono::steady_clock::time_point;

// The whole milliseconds left before the deadline; 0 once it has passed.
int millisecondsUntil(TcpDeadline deadline);

// Finds the host's addresses and connects to the first that answers, all
// before the deadline. Numeric addresses and "localhost" (the loopback
// addresses, whatever the system's host table says) need no resolver; any
// other name is resolved on a thread of its own, which is left to finish
// alone when the deadline passes first, so a resolver that hangs cannot hold
// the caller. The addresses are tried in turn, each given an equal share of
// the time that is left, so one that never answers leaves time for the next.
[[nodiscard]] bool tcpConnect(const std::string& host, int port, TcpDeadline deadline, TcpConnection& connection);

// Sends all of a buffer; false when the connection refuses part of it. A peer
// that has gone away gives false, never a signal.
[[nodiscard]] bool tcpSendAll(const TcpConnection& connection, const void* data, size_t size);

enum class TcpWait { Readable, TimedOut, Failed };

// Waits up to `timeoutMilliseconds` (0: only looks) for the connection to
// have something to read. A connection the peer closed or broke counts as
// readable: the next receive then returns 0 or -1.
TcpWait tcpWaitForData(const TcpConnection& connection, int timeoutMilliseconds);

// Receives what has arrived, at most `size` bytes: the byte count, 0 when
// the peer closed the connection, -1 on an error. Blocks while nothing has
// arrived, so callers wait with `tcpWaitForData` first.
long tcpReceive(const TcpConnection& connection, void* buffer, size_t size);

// Closes the connection; closing one that is not connected does nothing.
void tcpClose(TcpConnection& connection);
