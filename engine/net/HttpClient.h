// HTTP requests to outside servers, made off the main thread and answered on it.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Task.h"

namespace engine {

/// One request: a method ("GET" or "POST"), a full address, headers, a body (POST) and a
/// time-out for the whole exchange, connection included.
struct HttpRequest {
  std::string method = "GET";
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  int timeoutMs = 10000;
};

/// The outcome. `completed` says a whole answer came back (any status); otherwise `error` says
/// why not (time-out, refused, a name that does not resolve, the client shutting down).
struct HttpResponse {
  bool completed = false;
  long status = 0;
  std::string body;
  std::string error;

  /// A whole answer with a 2xx status.
  bool ok() const { return completed && status >= 200 && status < 300; }
};

/// Sends requests over libcurl, each on a worker thread, so no frame waits on the network; the
/// answer comes back on the main thread (through MainThread), inside a frame. The Engine's
/// destruction cuts the requests still under way (they end with the error "canceled") and waits
/// for their threads. Thread safe to call from the main thread.
class HttpClient {
 public:
  HttpClient() = delete;

  /// Completes on the main thread with the outcome; never throws.
  static Task<HttpResponse> Send(HttpRequest request);
  /// As Send, then calls `done` on the main thread.
  static void Send(HttpRequest request, std::function<void(const HttpResponse&)> done);
  /// Ends every request under way and waits for their threads (the Engine's reset does this).
  static void CancelAll();
};

}  // namespace engine
