// A stand-in for the system's name resolver, in the test binaries that link
// tests/shims/stand_in_resolver.cpp: it replaces getaddrinfo for the whole
// binary. While a StandInResolver exists, lookups of names (not of numeric
// addresses) wait, then answer with loopback addresses of the test's
// choosing; at all other times every lookup goes to the system.
#pragma once
#include <string>
#include <utility>
#include <vector>

struct StandInResolver {
  // Each answer is a numeric address and a port; none answers "no such name".
  StandInResolver(int delayMilliseconds, std::vector<std::pair<std::string, int>> answers);
  // Waits for the lookups still waiting, which their callers may have left.
  ~StandInResolver();
  StandInResolver(const StandInResolver&) = delete;
  StandInResolver& operator=(const StandInResolver&) = delete;

  // The names looked up since it was made.
  int nameLookups() const;
};
