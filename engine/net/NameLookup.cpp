/*
 * Resolves a host name to IPv4 addresses by running the blocking system resolver on a detached
 * thread, which completes the task that the caller awaits. Lookups share no state here, so several
 * can run at once.
 */
#include "engine/net/NameLookup.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <thread>

namespace engine {

namespace {
NameLookupResult Lookup(const std::string& host) {
  NameLookupResult result;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  // Naming one socket type keeps getaddrinfo from listing the same address once per type.
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  int code = getaddrinfo(host.c_str(), nullptr, &hints, &found);
  if (code != 0) {
    result.error = gai_strerror(code);
    return result;
  }
  for (addrinfo* a = found; a; a = a->ai_next) {
    char text[INET_ADDRSTRLEN] = {0};
    const auto* in = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
    if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) result.addresses.emplace_back(text);
  }
  // The addresses were copied out as text, so the resolver's list can go.
  freeaddrinfo(found);
  return result;
}
}  // namespace

Task<NameLookupResult> NameLookup::Resolve(std::string host) {
  TaskCompletionSource<NameLookupResult> source;
  // A lookup can't be cut short; its thread ends on its own with the resolver's time-out.
  std::thread([source, host = std::move(host)]() mutable {
    source.TrySetResult(Lookup(host));
  }).detach();
  co_return co_await source.GetTask();
}

}  // namespace engine
