/*
 * Runs each HTTP request as a blocking libcurl transfer on its own thread and hands the outcome
 * back through a task. Send starts the worker and lists it in a shared registry, and Perform makes
 * the transfer there. A later Send joins threads that have finished; CancelAll raises a flag that
 * running transfers poll, then joins what is left.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/EngineScoped.h"

namespace engine {

namespace {

// Must be joined before it is destroyed, since destroying a joinable std::thread terminates the
// program.
struct Worker {
  std::thread thread;
  std::atomic<bool> done{false};
};

// `lock` guards the list, while `cancel` is atomic because transfers read it without the lock.
// Workers are held by pointer so that their address, which the thread uses, stays fixed.
struct Registry {
  std::mutex lock;
  std::list<std::unique_ptr<Worker>> workers;
  std::atomic<bool> cancel{false};
};

Registry& Reg() {
  static Registry* registry = new Registry;  // outlives static destruction of the callers
  return *registry;
}

// Global set-up runs before the first worker starts, so two threads can't both trigger it from
// curl_easy_init.
void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Called once per chunk, so it appends. Returning a different count would make libcurl abort the
// transfer.
size_t OnBody(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

// A non-zero return aborts the transfer with CURLE_ABORTED_BY_CALLBACK, which Perform reports as
// "canceled".
int OnProgress(void* cancel, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<std::atomic<bool>*>(cancel)->load() ? 1 : 0;
}

HttpResponse Perform(const HttpRequest& request, std::atomic<bool>& cancel) {
  HttpResponse response;
  CURL* curl = curl_easy_init();
  if (!curl) {
    response.error = "the HTTP client could not start";
    return response;
  }
  char errorText[CURL_ERROR_SIZE] = {0};
  curl_slist* headers = nullptr;
  for (const auto& [name, value] : request.headers)
    headers = curl_slist_append(headers, (name + ": " + value).c_str());
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  // Keeps libcurl from using signals for time-outs, which don't suit a program with several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutMs));
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.timeoutMs));
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
  // Progress calls are off by default; without this OnProgress would not run and CancelAll would
  // have to wait out the transfers.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &cancel);
  // Only web addresses: a request never reads a local file or another protocol.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  if (request.method == "POST") {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // libcurl keeps this pointer without copying, so the request must outlive the transfer. The
    // explicit size lets a body contain zero bytes.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(request.body.size()));
  } else if (request.method != "GET") {
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  }
  CURLcode code = curl_easy_perform(curl);
  if (code == CURLE_OK) {
    response.completed = true;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
  } else {
    // Drops a partly received body, so a failed response carries only its error.
    response.body.clear();
    response.error = code == CURLE_ABORTED_BY_CALLBACK ? "canceled"
                     : errorText[0]                    ? errorText
                                                       : curl_easy_strerror(code);
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return response;
}

// Joins the threads that have finished; the caller holds the lock.
void Reap(Registry& r) {
  for (auto it = r.workers.begin(); it != r.workers.end();) {
    if ((*it)->done.load()) {
      (*it)->thread.join();
      it = r.workers.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace

PD_RESET_WITH_ENGINE(HttpClient) { HttpClient::CancelAll(); }

Task<HttpResponse> HttpClient::Send(HttpRequest request) {
  InitCurlOnce();
  TaskCompletionSource<HttpResponse> source;
  Registry& r = Reg();
  {
    // Held until the worker is listed, so CancelAll can't run between the thread's start and its
    // entry in the list.
    std::lock_guard<std::mutex> g(r.lock);
    Reap(r);
    auto worker = std::make_unique<Worker>();
    Worker* w = worker.get();
    w->thread = std::thread([source, request = std::move(request), w, &r]() mutable {
      source.TrySetResult(Perform(request, r.cancel));
      // Set last, so that when Reap sees it the join has next to nothing to wait for.
      w->done.store(true);
    });
    r.workers.push_back(std::move(worker));
  }
  // The source completes on the worker; the awaiting frame resumes on the main thread.
  co_return co_await source.GetTask();
}

void HttpClient::Send(HttpRequest request, std::function<void(const HttpResponse&)> done) {
  // The lambda captures nothing and takes parameters instead: a coroutine keeps its parameters in
  // its frame, but captures would die with this temporary.
  [](HttpRequest req, std::function<void(const HttpResponse&)> cb) -> Task<void> {
    HttpResponse response = co_await Send(std::move(req));
    if (cb) cb(response);
  }(std::move(request), std::move(done))
                                                                          .Forget();
}

void HttpClient::CancelAll() {
  Registry& r = Reg();
  std::list<std::unique_ptr<Worker>> workers;
  {
    std::lock_guard<std::mutex> g(r.lock);
    r.cancel.store(true);
    workers.swap(r.workers);
  }
  for (auto& w : workers) w->thread.join();
  // Lowered only after the joins; any earlier, a transfer could miss the flag and run on.
  r.cancel.store(false);
}

}  // namespace engine
