#include "platform/tcp_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "shims/stand_in_resolver.h"
#include "support/loopback_server.h"

namespace {

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TcpDeadline in(int milliseconds) { return std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds); }

// A loopback listener whose accept queue is full: it drops new connection
// requests, so a connect there cannot finish. `stalled` is false when this
// kernel accepted every connection all the same.
struct StalledListener {
  StalledListener() {
    listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0 || listen(listener, 0) != 0)
      return;
    port = ntohs(address.sin_port);
    for (int i = 0; i < 8 && !stalled; i++) {
      TcpConnection connection;
      auto start = std::chrono::steady_clock::now();
      if (tcpConnect("127.0.0.1", port, in(300), connection)) {
        queued.push_back(connection);
        continue;
      }
      stalled = true;
      firstGiveUp = secondsSince(start);
    }
  }
  ~StalledListener() {
    for (TcpConnection& connection : queued) tcpClose(connection);
    close(listener);
  }
  int listener = -1;
  int port = 0;
  bool stalled = false;
  double firstGiveUp = 0;  // seconds the connect that could not finish took
  std::vector<TcpConnection> queued;
};

}  // namespace

TEST(TcpClient, sendsWaitsAndReceivesUntilThePeerCloses) {
  LoopbackServer server({"hello ", "world"});
  TcpConnection connection;
  ASSERT_TRUE(tcpConnect("localhost", server.port, in(2000), connection));
  const std::string request = "PING\r\n\r\n";
  ASSERT_TRUE(tcpSendAll(connection, request.data(), request.size()));
  std::string answer;
  char buffer[4];
  while (tcpWaitForData(connection, 5000) == TcpWait::Readable) {
    long n = tcpReceive(connection, buffer, sizeof buffer);
    if (n <= 0) {
      EXPECT_EQ(n, 0);
      break;
    }
    answer.append(buffer, static_cast<size_t>(n));
  }
  EXPECT_EQ(answer, "hello world");
  EXPECT_EQ(server.request(), request);
  tcpClose(connection);
  EXPECT_EQ(connection.socket, -1);
  tcpClose(connection);  // twice is harmless
  EXPECT_EQ(tcpWaitForData(connection, 0), TcpWait::Failed);
}

TEST(TcpClient, waitingOnASilentPeerTimesOut) {
  LoopbackServer server({});
  TcpConnection connection;
  ASSERT_TRUE(tcpConnect("127.0.0.1", server.port, in(2000), connection));
  EXPECT_EQ(tcpWaitForData(connection, 0), TcpWait::TimedOut);
  EXPECT_EQ(tcpWaitForData(connection, 100), TcpWait::TimedOut);
  tcpClose(connection);
}

TEST(TcpClient, refusedAndImpossibleAddressesFail) {
  TcpConnection connection;
  EXPECT_FALSE(tcpConnect("127.0.0.1", closedPort(), in(2000), connection));
  EXPECT_EQ(connection.socket, -1);
  EXPECT_FALSE(tcpConnect("127.0.0.1", 0, in(2000), connection));
  EXPECT_FALSE(tcpConnect("127.0.0.1", 65536, in(2000), connection));
  EXPECT_FALSE(tcpConnect("", 80, in(2000), connection));
}

// A connect that cannot finish is given up at the deadline.
TEST(TcpClient, aConnectThatCannotFinishIsGivenUpAtTheDeadline) {
  StalledListener listener;
  if (!listener.stalled) GTEST_SKIP() << "this kernel accepted every connection";
  EXPECT_GE(listener.firstGiveUp, 0.29);
  EXPECT_LT(listener.firstGiveUp, 3.0);
}

// A resolver that hangs (no host table, an unreachable name server) holds
// the caller no longer than its deadline; the lookup left behind ends on its
// own, and its answer is dropped.
TEST(TcpClient, aResolverThatHangsHoldsNoLongerThanTheDeadline) {
  LoopbackServer server({"late"});
  TcpConnection connection;
  {
    StandInResolver resolver(3000, {{"127.0.0.1", server.port}});
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(tcpConnect("update.test", server.port, in(300), connection));
    double seconds = secondsSince(start);
    EXPECT_GE(seconds, 0.29);
    EXPECT_LT(seconds, 1.0);
    EXPECT_EQ(connection.socket, -1);
    EXPECT_EQ(resolver.nameLookups(), 1);
  }
  // Within its time the same lookup finds the server.
  StandInResolver quick(100, {{"127.0.0.1", server.port}});
  ASSERT_TRUE(tcpConnect("update.test", server.port, in(2000), connection));
  tcpClose(connection);
}

// Numeric addresses and "localhost" are found without the resolver, so a
// system whose resolver hangs still reaches them at once.
TEST(TcpClient, numericAddressesAndLocalhostNeedNoResolver) {
  for (const char* host : {"localhost", "LocalHost", "127.0.0.1"}) {
    SCOPED_TRACE(host);
    LoopbackServer server({"hello"});
    StandInResolver resolver(5000, {});
    TcpConnection connection;
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(tcpConnect(host, server.port, in(2000), connection));
    EXPECT_LT(secondsSince(start), 1.0);
    EXPECT_EQ(resolver.nameLookups(), 0);
    const std::string request = "\r\n\r\n";
    EXPECT_TRUE(tcpSendAll(connection, request.data(), request.size()));
    tcpClose(connection);
  }
}

// The addresses of a name are tried in turn, each with its share of the
// time: one that never answers leaves time for the next.
TEST(TcpClient, anAddressThatNeverAnswersLeavesTimeForTheNext) {
  StalledListener stalled;
  if (!stalled.stalled) GTEST_SKIP() << "this kernel accepted every connection";
  LoopbackServer server({"hello"});
  StandInResolver resolver(0, {{"127.0.0.1", stalled.port}, {"127.0.0.1", server.port}});
  TcpConnection connection;
  auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(tcpConnect("update.test", 80, in(1000), connection));
  double seconds = secondsSince(start);
  EXPECT_GE(seconds, 0.45) << "the first address had half the time";
  EXPECT_LT(seconds, 1.0);
  const std::string request = "PING\r\n\r\n";
  ASSERT_TRUE(tcpSendAll(connection, request.data(), request.size()));
  EXPECT_EQ(server.request(), request);
  tcpClose(connection);
}
