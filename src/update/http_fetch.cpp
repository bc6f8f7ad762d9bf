#include "update/http_fetch.h"

#include <chrono>

#include "platform/tcp_client.h"
#include "text/text.h"

namespace {

const size_t bufferSize = 2048;

bool readPort(const std::string& text, int& port) {
  if (text.empty() || text.size() > 5) return false;
  port = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    port = port * 10 + (c - '0');
  }
  return port >= 1 && port <= 65535;
}

// Fills the buffer until the server closes the connection or the buffer is
// full: true then. False when the deadline passes first or a read fails, for
// an answer cut short could tell a wrong version ("2" of "251").
bool readAnswer(const TcpConnection& connection, char* buffer, TcpDeadline deadline) {
  size_t filled = 0;
  while (filled < bufferSize) {
    int left = millisecondsUntil(deadline);
    if (left <= 0 || tcpWaitForData(connection, left) != TcpWait::Readable) return false;
    long n = tcpReceive(connection, buffer + filled, bufferSize - filled);
    if (n == 0) return true;
    if (n < 0) return false;
    filled += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool splitUrl(const std::string& url, UrlParts& parts) {
  size_t scheme = url.find("://");
  size_t start = scheme == std::string::npos ? 0 : scheme + 3;
  size_t slash = url.find('/', start);
  std::string authority = url.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
  parts.path = slash == std::string::npos ? "/" : url.substr(slash);
  size_t colon = authority.find(':');
  parts.host = authority.substr(0, colon);
  parts.port = 80;
  if (colon != std::string::npos && !readPort(authority.substr(colon + 1), parts.port)) return false;
  return !parts.host.empty();
}

std::string responseBodyHead(const std::string& response) {
  std::string text = response.substr(0, response.find('\0'));
  const std::string emptyLine = "\r\n\r\n";
  size_t first = text.find(emptyLine);
  if (first == std::string::npos) return "";
  size_t start = first + emptyLine.size();
  size_t second = text.find(emptyLine, start);
  std::string body = text.substr(start, second == std::string::npos ? std::string::npos : second - start);
  return trimmed(body, " ").substr(0, 3);
}

std::string fetchBodyHead(const std::string& url, const std::string& userAgent, int timeLimitMilliseconds) {
  // Finding the host, connecting and the whole answer share one time limit.
  TcpDeadline deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeLimitMilliseconds);
  UrlParts parts;
  TcpConnection connection;
  if (!splitUrl(url, parts) || !tcpConnect(parts.host, parts.port, deadline, connection)) return "";
  std::string request = "GET " + parts.path + " HTTP/1.0\r\nHost: " + parts.host +
                        "\r\nAccept: */*\r\nUser-Agent: " + userAgent + "\r\nConnection: close\r\n\r\n";
  char buffer[bufferSize + 1] = {};  // one zero byte more ends a full buffer's text
  bool answered = tcpSendAll(connection, request.data(), request.size()) && readAnswer(connection, buffer, deadline);
  tcpClose(connection);
  return answered ? responseBodyHead(buffer) : "";
}
