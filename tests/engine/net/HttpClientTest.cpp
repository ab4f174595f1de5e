/*
 * Sends real HTTP requests to a server on loopback and checks the answers, the failures and the
 * shutdown. A request leaves through HttpClient::Send, and its answer is handed over while the
 * engine steps, so a test has to keep stepping to receive it. HttpTest::Run wraps this in a
 * coroutine and a bounded loop; the shutdown test uses the callback form and ends the engine early
 * instead.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/MainThread.h"
#include "engine/net/HttpClient.h"
#include "tests/support/LoopbackHttpServer.h"

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using namespace std::chrono;

namespace {

// A server on loopback: "/echo" answers a POST with what it got, "/slow" answers late.
struct LoopbackHttp : testing_support::LoopbackHttpServer {
  // Routes are added before Start. The echo joins a header and the body with "|", so one string
  // proves that both arrived, and 201 shows that the status is passed on rather than assumed to be
  // 200.
  LoopbackHttp() {
    routes.Post("/echo", [](const httplib::Request& q, httplib::Response& r) {
      r.status = 201;
      r.set_content(q.get_header_value("X-Game") + "|" + q.body, "text/plain");
    });
    routes.Get("/slow", [this](const httplib::Request&, httplib::Response& r) {
      Linger(3000);
      r.set_content("late", "text/plain");
    });
    Start();
  }
};

struct HttpTest : ::testing::Test {
  engine::Engine e;
  LoopbackHttp server;

  HttpResponse Run(HttpRequest request) {
    bool onMain = false;
    // The lambda takes what it needs as parameters, which the coroutine keeps. Captures would
    // belong to the temporary closure, which is gone after this statement while the coroutine is
    // still waiting.
    engine::Task<HttpResponse> task = [](HttpRequest r, bool& main) -> engine::Task<HttpResponse> {
      HttpResponse response = co_await HttpClient::Send(std::move(r));
      main = engine::MainThread::IsMainThread();
      co_return response;
    }(std::move(request), onMain);
    EXPECT_FALSE(task.IsCompleted()) << "the call never waits for the network";
    // Stepping is what lets the coroutine resume on this thread. The cap of 3000 rounds, at least
    // 1 ms each, ends the wait if no answer comes.
    for (int i = 0; i < 3000 && !task.IsCompleted(); ++i) {
      e.Step(1);
      std::this_thread::sleep_for(milliseconds(1));
    }
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_TRUE(onMain) << "the answer is taken on the main thread";
    return task.Result();
  }
};

TEST_F(HttpTest, PostsItsHeadersAndBodyAndHandsBackStatusAndBody) {
  HttpRequest post;
  post.method = "POST";
  post.url = server.Url("/echo");
  post.headers = {{"X-Game", "pocketdelve"}, {"Content-Type", "application/json"}};
  post.body = "{\"event\":1}";
  HttpResponse r = Run(post);
  EXPECT_TRUE(r.completed);
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.status, 201);
  EXPECT_EQ(r.body, "pocketdelve|{\"event\":1}");
}

TEST_F(HttpTest, FailuresComeBackAsIncompleteAnswersWithAReason) {
  struct Case {
    const char* name;
    std::string url;
    int timeoutMs;
    long status;
  };
  // A 404 is still a completed answer, just not an ok one. Status 0 marks the cases where no
  // answer came back, and those must carry an error text.
  const Case cases[] = {
      {"not found", server.Url("/nothing"), 2000, 404},
      {"past its time-out", server.Url("/slow"), 300, 0},
      {"refused", "http://127.0.0.1:1/", 2000, 0},
      {"not a web address", "file:///etc/hostname", 2000, 0},
  };
  for (const Case& c : cases) {
    HttpRequest get;
    get.url = c.url;
    get.timeoutMs = c.timeoutMs;
    const auto started = steady_clock::now();
    HttpResponse r = Run(get);
    EXPECT_FALSE(r.ok()) << c.name;
    EXPECT_EQ(r.status, c.status) << c.name;
    EXPECT_EQ(r.completed, c.status != 0) << c.name;
    if (!r.completed) {
      EXPECT_FALSE(r.error.empty()) << c.name;
    }
    // Holds the "/slow" case to its own 300 ms time-out, and the others to failing promptly.
    EXPECT_LT(steady_clock::now() - started, seconds(2)) << c.name;
  }
}

TEST(HttpClientShutdown, TheEnginesEndCutsARequestShort) {
  // Outlives the inner block, so the engine shuts down while the server is still busy with the
  // request.
  LoopbackHttp server;
  const auto started = steady_clock::now();
  {
    engine::Engine e;
    HttpRequest get;
    get.url = server.Url("/slow");
    // Far longer than the 2 s allowed below, so the time-out can't be what ends the request.
    get.timeoutMs = 10000;
    bool called = false;
    HttpClient::Send(get, [&called](const HttpResponse&) { called = true; });
    e.Step(2);
    EXPECT_FALSE(called);
  }
  // Measured after the block closes, so the time includes the engine's destructor.
  EXPECT_LT(steady_clock::now() - started, seconds(2)) << "the teardown does not wait it out";
}

}  // namespace
