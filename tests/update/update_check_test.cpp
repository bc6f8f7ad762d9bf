// The update check against small HTTP servers of the test's own on the
// loopback interface, and the schedule of the check at start.
#include "update/update_check.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "shims/stand_in_resolver.h"
#include "support/loopback_server.h"
#include "update/http_fetch.h"

namespace {

const char* const updatePath = "/files/zorvane.dat";

// Points the check at a server for one test.
struct UpdateUrl {
  explicit UpdateUrl(const std::string& url) { setenv("ZORVANE_UPDATE_URL", url.c_str(), 1); }
  ~UpdateUrl() { unsetenv("ZORVANE_UPDATE_URL"); }
};

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string okAnswer(const std::string& body) {
  return "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
         body;
}

}  // namespace

TEST(UpdateCheck, decidesOnTheFirstThreeCharactersOfTheServersBody) {
  struct Case {
    std::vector<std::string> answer;
    std::string head;
    UpdateOutcome outcome;
  };
  const Case cases[] = {
      {{okAnswer("  251\r\n")}, "251", UpdateOutcome::NewUpdate},
      {{okAnswer("250")}, "250", UpdateOutcome::NoUpdate},
      {{okAnswer("099")}, "099", UpdateOutcome::NoUpdate},
      {{okAnswer("2.5.1")}, "2.5", UpdateOutcome::NoUpdate},
      {{okAnswer("1000")}, "100", UpdateOutcome::NoUpdate},
      {{okAnswer("$FF")}, "$FF", UpdateOutcome::NewUpdate},
      {{okAnswer("")}, "", UpdateOutcome::ConnectionProblem},
      {{"HTTP/1.0 404 Not Found\r\nContent-Type: text/html\r\n\r\n<html><body><h1>Not Found</h1></body></html>"},
       "<ht",
       UpdateOutcome::ConnectionProblem},
      // An answer in several pieces is joined before the body is looked for.
      {{"HTTP/1.0 200 OK\r\nConte", "nt-Type: text/plain\r\n\r", "\n 3", "01\r\n"}, "301", UpdateOutcome::NewUpdate},
      // A second empty line ends the body.
      {{"HTTP/1.0 200 OK\r\n\r\n 2\r\n\r\n99"}, "2", UpdateOutcome::NoUpdate},
      // Only the first 2048 bytes are read: the body of a long header is cut off.
      {{"HTTP/1.0 200 OK\r\nX-Padding: " + std::string(2100, 'x') + "\r\n\r\n260"},
       "",
       UpdateOutcome::ConnectionProblem},
      {{"HTTP/1.0 200 OK\r\nX-Padding: " + std::string(1900, 'x') + "\r\n\r\n260" + std::string(4000, ' ')},
       "260",
       UpdateOutcome::NewUpdate},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer.front().substr(0, 60));
    {
      LoopbackServer server(c.answer);
      EXPECT_EQ(fetchBodyHead(server.url(updatePath), updateUserAgent()), c.head);
    }
    LoopbackServer server(c.answer);
    UpdateUrl url(server.url(updatePath));
    EXPECT_EQ(checkForUpdate(), c.outcome);
  }
}

TEST(UpdateCheck, sendsExactlyTheRequestLines) {
  LoopbackServer server({okAnswer("250")});
  EXPECT_EQ(fetchBodyHead(server.url("/files/zorvane.dat?x=1"), updateUserAgent()), "250");
  EXPECT_EQ(server.request(),
            "GET /files/zorvane.dat?x=1 HTTP/1.0\r\n"
            "Host: 127.0.0.1\r\n"
            "Accept: */*\r\n"
            "User-Agent: Lumavex JPG to PCX 2.5\r\n"
            "Connection: close\r\n"
            "\r\n");
}

TEST(UpdateCheck, aRefusedConnectionIsAConnectionProblem) {
  UpdateUrl url("http://127.0.0.1:" + std::to_string(closedPort()) + updatePath);
  EXPECT_EQ(fetchBodyHead(updateFileUrl(), updateUserAgent()), "");
  EXPECT_EQ(checkForUpdate(), UpdateOutcome::ConnectionProblem);
}

// The check gives up on a server that never answers at its time limit: ten
// seconds, or the limit its caller gives (half a second here).
TEST(UpdateCheck, aServerThatNeverAnswersIsGivenUpAtTheTimeLimit) {
  static_assert(fetchTimeLimitMilliseconds == 10000);
  LoopbackServer server({});
  UpdateUrl url(server.url(updatePath));
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(checkForUpdate(500), UpdateOutcome::ConnectionProblem);
  double seconds = secondsSince(start);
  EXPECT_GE(seconds, 0.49);
  EXPECT_LT(seconds, 0.8);
}

// Only a whole answer is judged: one that is still coming when the time is
// up is a connection problem, never the version its first part would tell.
TEST(UpdateCheck, anAnswerStillComingWhenTheTimeIsUpIsAConnectionProblem) {
  const std::string head = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n";
  struct Case {
    const char* what;
    std::vector<std::string> answer;
    int pause, limit;
    std::string fetched;
  };
  const Case cases[] = {
      {"\"2\" at once, \"51\" after the time", {head + "2", "51"}, 700, 400, ""},
      {"all of it in time, but the server holds on past the time", {head + "251", ""}, 700, 400, ""},
      {"the same within a longer time", {head + "2", "51"}, 300, 2000, "251"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoopbackServer server(c.answer, c.pause);
    auto start = std::chrono::steady_clock::now();
    std::string fetched = fetchBodyHead(server.url(updatePath), updateUserAgent(), c.limit);
    EXPECT_EQ(fetched, c.fetched);
    EXPECT_LT(secondsSince(start), c.limit / 1000.0 + 0.3);
    EXPECT_EQ(updateOutcome(fetched), c.fetched.empty() ? UpdateOutcome::ConnectionProblem : UpdateOutcome::NewUpdate);
  }
}

// Finding the server, connecting and the answer share one time limit, so a
// slow resolver and a slow server together cannot add up past it; a
// resolver that hangs is left behind at the limit.
TEST(UpdateCheck, findingConnectingAndTheAnswerShareOneTimeLimit) {
  const std::string head = "HTTP/1.0 200 OK\r\n\r\n";
  struct Case {
    const char* what;
    int lookup, pause, limit;
    std::string fetched;
  };
  const Case cases[] = {
      {"a lookup and an answer that each fit, but not together", 400, 400, 600, ""},
      {"both within a longer limit", 400, 400, 1500, "251"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoopbackServer server({head + "2", "51"}, c.pause);
    StandInResolver resolver(c.lookup, {{"127.0.0.1", server.port}});
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(
        fetchBodyHead("http://update.test:" + std::to_string(server.port) + updatePath, updateUserAgent(), c.limit),
        c.fetched);
    EXPECT_LT(secondsSince(start), c.limit / 1000.0 + 0.3);
    EXPECT_EQ(resolver.nameLookups(), 1);
  }
  // The worst case: a resolver that never answers in time.
  StandInResolver hanging(2000, {});
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(fetchBodyHead(std::string("http://update.test") + updatePath, updateUserAgent(), 500), "");
  double seconds = secondsSince(start);
  EXPECT_GE(seconds, 0.49);
  EXPECT_LT(seconds, 0.8);
}

TEST(UpdateCheck, theUpdateFileIsTheMakersUnlessTheEnvironmentNamesAnother) {
  EXPECT_EQ(updateFileUrl(), "http://www.lumavex.example/files/zorvane.dat");
  UpdateUrl url("http://127.0.0.1:1/x");
  EXPECT_EQ(updateFileUrl(), "http://127.0.0.1:1/x");
}

TEST(UpdateCheck, splitsTheUrlIntoHostPathAndPort) {
  struct Case {
    std::string url;
    bool ok;
    std::string host, path;
    int port;
  };
  const Case cases[] = {
      {"http://www.lumavex.example/files/zorvane.dat", true, "www.lumavex.example", "/files/zorvane.dat", 80},
      {"https://www.lumavex.example/files/zorvane.dat", true, "www.lumavex.example", "/files/zorvane.dat", 80},
      {"http://127.0.0.1:8080/a/b?c=d", true, "127.0.0.1", "/a/b?c=d", 8080},
      {"localhost:65535", true, "localhost", "/", 65535},
      {"http://host", true, "host", "/", 80},
      {"http://host:0/", false, "host", "/", 0},
      {"http://host:65536/", false, "host", "/", 0},
      {"http://host:8o/", false, "host", "/", 0},
      {"http:///path", false, "", "/path", 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    UrlParts parts;
    ASSERT_EQ(splitUrl(c.url, parts), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(parts.host, c.host);
    EXPECT_EQ(parts.path, c.path);
    EXPECT_EQ(parts.port, c.port);
  }
}

TEST(UpdateCheck, readsTheServersNumberAsTheCommandLineDoes) {
  struct Case {
    std::string fetched;
    UpdateOutcome outcome;
  };
  const Case cases[] = {
      {"", UpdateOutcome::ConnectionProblem},  {"abc", UpdateOutcome::ConnectionProblem},
      {"0", UpdateOutcome::ConnectionProblem}, {"%11", UpdateOutcome::NoUpdate},
      {"-99", UpdateOutcome::NoUpdate},        {"251", UpdateOutcome::NewUpdate},
      {"\t25", UpdateOutcome::NoUpdate},       {"999", UpdateOutcome::NewUpdate},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fetched);
    EXPECT_EQ(updateOutcome(c.fetched), c.outcome);
  }
}

TEST(UpdateCheck, theScheduledCheckComesDueAfterThePeriodOfTheUpdateRange) {
  const int64_t now = 1'750'000'000, day = 24 * 60 * 60;
  struct Case {
    int32_t range;
    int64_t daysAgo;
    bool due;
  };
  const Case cases[] = {
      {1, 8, true},   {1, 6, false}, {5, 8, false},  {5, 10000, false}, {0, 2, true},    {0, 0, false}, {2, 31, true},
      {2, 29, false}, {3, 91, true}, {3, 89, false}, {4, 181, true},    {4, 179, false}, {9, 31, true}, {-1, 29, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "range " << c.range << ", " << c.daysAgo << " days ago");
    EXPECT_EQ(scheduledUpdateDue(c.range, now - c.daysAgo * day, now), c.due);
  }
  // Exactly one period ago is not yet before now.
  EXPECT_FALSE(scheduledUpdateDue(1, now - 7 * day, now));
  EXPECT_TRUE(scheduledUpdateDue(1, now - 7 * day - 1, now));
}
