// Web requests against the loopback servers: what is sent, how each way of failing is reported,
// the byte cap, progress, cancelling and callbacks from callbacks.
#include "engine/platform/WebRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>

#include "LoopbackServer.h"
#include "TempDir.h"
#include "engine/platform/Files.h"

namespace {
using eng::WebClient;
using eng::WebRequest;
using eng::WebResponse;
using eng::WebResult;

// Polls until the transfer called back. The wall-clock guard only keeps a broken build from hanging.
std::optional<WebResponse> RunToEnd(WebClient& client, WebRequest req, float guardSeconds = 30) {
    std::optional<WebResponse> got;
    int calls = 0;
    // Replaces an onDone set by the caller, while onProgress is left alone. The request is taken
    // by value, so the caller's own copy does not change.
    req.onDone = [&](const WebResponse& r) {
        got = r;
        ++calls;
    };
    client.Start(std::move(req));
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<float>(guardSeconds);
    // Each round waits up to 50 ms for activity and then lets the client deliver results. If the
    // guard runs out first, the returned optional is empty, which is why callers check it before
    // reading the response.
    while (!got && std::chrono::steady_clock::now() < until) {
        client.Wait(0.05f);
        client.Poll();
    }
    for (int i = 0; i < 5; ++i) client.Poll();  // a second call would show here
    // Zero calls is allowed here, because a transfer that never ended is already reported by the
    // empty optional.
    EXPECT_LE(calls, 1);
    return got;
}

// Fills in the URL only, so tests name just the fields they care about and the others keep their
// defaults.
WebRequest Get(const std::string& url) {
    WebRequest r;
    r.url = url;
    return r;
}

TEST(WebRequest, SendsMethodHeadersAndRawBodyUnchanged) {
    TempDir dir;
    LoopbackServer echo("echo", dir.Path());
    ASSERT_TRUE(echo.running());
    WebClient client;
    // The visible text is 15 bytes, and the length of 16 also takes in the literal's closing zero
    // byte. The body thus holds a newline, control characters and a zero, and code that treated it
    // as a C string would drop the end.
    const std::string body("{\"a\":1}\n\x01\x7f tail", 16);
    struct Case {
        const char* method;
        std::string body;
    } cases[] = {{"GET", ""}, {"POST", body}, {"PUT", body}, {"DELETE", ""}, {"POST", ""}};
    for (const Case& c : cases) {
        WebRequest req = Get(echo.Url("/v2/route?x=1"));
        req.method = c.method;
        req.body = c.body;
        req.headers = {{"Content-Type", "application/json"}, {"authorization", "token 42"}};
        auto r = RunToEnd(client, req);
        ASSERT_TRUE(r) << c.method;
        ASSERT_TRUE(r->ok()) << c.method << ": " << r->error;
        EXPECT_EQ(r->status, 200);
        // The server replies with a JSON description of the request it received, so these checks
        // look at what went over the wire and not at what the client meant to send.
        auto j = nlohmann::json::parse(r->body);
        EXPECT_EQ(j["method"], c.method);
        EXPECT_EQ(j["path"], "/v2/route");
        EXPECT_EQ(j["query"]["x"], "1");
        EXPECT_EQ(j["headers"]["authorization"], "token 42");
        EXPECT_EQ(j["bodyBytes"], c.body.size()) << c.method;
        EXPECT_EQ(j["body"], c.body) << c.method;
        // Expect: 100-continue asks the server for leave before the body is sent. It must not be
        // added to any of these requests, with or without a body.
        EXPECT_FALSE(j["headers"].contains("Expect"));
    }
}

// Each way a server can fail ends in its own result, within the request's limits, keeping nothing
// past the cap.
TEST(WebRequest, EveryFaultModeEndsInItsClassifiedResult) {
    TempDir dir;
    ASSERT_TRUE(eng::Files::WriteAll(dir / "info.txt", std::string(4000, 'f')));
    struct Case {
        const char* fault;
        WebResult expected;
        float timeout;
        // Text the error must contain. An empty string is found in every text, so it demands
        // nothing, and "imed out" matches with either a capital or a small t.
        const char* errorHas;
    } cases[] = {
        {"none", WebResult::Ok, 5, ""},
        {"slow", WebResult::Timeout, 1, "imed out"},  // 16 pieces 500 ms apart, 1 s allowed
        {"hang", WebResult::Timeout, 1, "imed out"},
        {"truncate", WebResult::Transfer, 5, ""},
        {"reset", WebResult::Transfer, 5, ""},
        {"badjson", WebResult::Ok, 5, ""},  // the transfer is fine; reading it is the caller's job
        {"huge", WebResult::TooLarge, 20, "larger than 65536 bytes"},
    };
    WebClient client;
    // One client serves all the cases, so a transfer that failed must not disturb the next one.
    // The servers are started afresh, since the fault is chosen at launch.
    for (const Case& c : cases) {
        LoopbackServer server("update", dir.Path(), {"--fault", c.fault});
        ASSERT_TRUE(server.running()) << c.fault;
        WebRequest req = Get(server.Url("/info.txt"));
        // The limit covers the whole transfer: the slow server keeps sending, yet still ends in
        // Timeout after 1 s.
        req.timeoutSeconds = c.timeout;
        // This is the 65536 named in the expected message. The 4000-byte file is far below it, so
        // only the huge fault goes over.
        req.maxBytes = 64 * 1024;
        auto r = RunToEnd(client, req);
        ASSERT_TRUE(r) << c.fault << " never ended";
        // Comparing names makes a failure readable. Turning one side into a std::string compares
        // the text and not two pointers.
        EXPECT_EQ(eng::WebResultName(r->result), std::string(eng::WebResultName(c.expected))) << c.fault << ": " << r->error;
        EXPECT_NE(r->error.find(c.errorHas), std::string::npos) << c.fault << ": " << r->error;
        EXPECT_LE(r->body.size(), req.maxBytes) << c.fault;
        if (!r->ok()) {
            EXPECT_FALSE(r->error.empty()) << c.fault;
            // A failed transfer hands over no partial body, so callers cannot mistake a piece for
            // the whole.
            EXPECT_TRUE(r->body.empty()) << c.fault;
            EXPECT_EQ(r->error.find("127.0.0.1"), std::string::npos) << "addresses stay out of error texts";
        }
    }
    // Transfers that timed out or broke off must leave the client's list as well as those that
    // succeeded.
    EXPECT_EQ(client.inFlight(), 0u);
}

TEST(WebRequest, RefusalsStatusesAndClosedPortsAreErrors) {
    TempDir dir;
    LoopbackServer echo("echo", dir.Path());
    ASSERT_TRUE(echo.running());
    int closedPort;
    {
        // This server is started only to learn a port number. It goes away at the end of the
        // block, so the port has no listener when the Connect case uses it.
        LoopbackServer gone("echo", dir.Path());
        closedPort = gone.port();
    }
    WebClient client;
    struct Case {
        std::string url;
        std::string method;
        WebResult expected;
        const char* errorHas;
    } cases[] = {
        {echo.Url("/status/404"), "GET", WebResult::HttpStatus, "HTTP/1.1 404"},
        {echo.Url("/status/500"), "POST", WebResult::HttpStatus, "500"},
        {"http://127.0.0.1:" + std::to_string(closedPort) + "/", "GET", WebResult::Connect, ""},
        {"ftp://127.0.0.1/file", "GET", WebResult::Refused, "http and https only"},
        {"file:///etc/passwd", "GET", WebResult::Refused, "http and https only"},
        {"", "GET", WebResult::Refused, "empty URL"},
        {echo.Url("/"), "GET\r\nX: y", WebResult::Refused, "method"},
    };
    for (const Case& c : cases) {
        WebRequest req = Get(c.url);
        req.method = c.method;
        auto r = RunToEnd(client, req);
        ASSERT_TRUE(r) << c.url;
        EXPECT_EQ(eng::WebResultName(r->result), std::string(eng::WebResultName(c.expected))) << c.url << ": " << r->error;
        EXPECT_NE(r->error.find(c.errorHas), std::string::npos) << c.url << ": " << r->error;
    }
    // A header value that would start a second header is never sent.
    WebRequest smuggle = Get(echo.Url("/"));
    // The line break would end X-Id and start a header of its own. The whole request is refused,
    // not just the header.
    smuggle.headers = {{"X-Id", "1\r\nX-Admin: yes"}};
    EXPECT_EQ(RunToEnd(client, smuggle)->result, WebResult::Refused);
}

// A certificate the system does not trust is refused; naming its bundle lets the same server in.
TEST(WebRequest, TlsVerifiesThePeerAndAcceptsANamedBundle) {
    TempDir dir;
    const std::string cert = dir / "cert.pem", key = dir / "key.pem";
    std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext "
                       "subjectAltName=IP:127.0.0.1 -keyout " + key + " -out " + cert + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0);
    LoopbackServer tls("echo", dir.Path(), {"--tls", cert, key});
    ASSERT_TRUE(tls.running());
    WebClient client;
    // This has to run before SetCaFile, while the client still relies on the system's certificates
    // alone.
    auto refused = RunToEnd(client, Get(tls.SecureUrl("/")));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->result, WebResult::Transfer) << refused->error;
    EXPECT_TRUE(refused->body.empty());
    // Changes the existing client, so the next transfer it starts already uses the bundle.
    client.SetCaFile(cert);
    auto trusted = RunToEnd(client, Get(tls.SecureUrl("/secure")));
    ASSERT_TRUE(trusted);
    EXPECT_TRUE(trusted->ok()) << trusted->error;
    EXPECT_EQ(nlohmann::json::parse(trusted->body)["path"], "/secure");
}

TEST(WebRequest, TheCapHoldsForAnnouncedAndUnannouncedLengths) {
    TempDir dir;
    ASSERT_TRUE(eng::Files::WriteAll(dir / "exact.bin", std::string(1000, 'x')));
    LoopbackServer plain("update", dir.Path());
    // Chunked replies carry no length, so here the cap can be enforced only by counting bytes as
    // they arrive. The 1 ms delay keeps the slow mode quick.
    LoopbackServer chunked("update", dir.Path(), {"--fault", "slow", "--chunked", "--delay-ms", "1"});
    WebClient client;
    struct Case {
        const LoopbackServer& server;
        size_t cap;
        WebResult expected;
    } cases[] = {
        {plain, 1000, WebResult::Ok},          {plain, 999, WebResult::TooLarge},
        {chunked, 1000, WebResult::Ok},        {chunked, 999, WebResult::TooLarge},
    };
    for (const Case& c : cases) {
        WebRequest req = Get(c.server.Url("/exact.bin"));
        // The cap is inclusive: 1000 bytes pass a cap of 1000 and fail one of 999.
        req.maxBytes = c.cap;
        auto r = RunToEnd(client, req);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->result, c.expected) << "cap " << c.cap << ": " << r->error;
        // Going over the cap leaves an empty body, not the first 999 bytes.
        EXPECT_EQ(r->body.size(), c.expected == WebResult::Ok ? 1000u : 0u);
    }
}

TEST(WebRequest, ProgressRisesToTheAnnouncedLength) {
    TempDir dir;
    ASSERT_TRUE(eng::Files::WriteAll(dir / "hotfix.dt", std::string(64 * 1024, 'p')));
    WebClient client;
    for (bool announced : {true, false}) {
        // The slow mode splits the file into pieces, so there is more than one progress report to
        // compare.
        std::vector<std::string> args = {"--fault", "slow", "--delay-ms", "20"};
        if (!announced) args.push_back("--chunked");
        LoopbackServer server("update", dir.Path(), args);
        WebRequest req = Get(server.Url("/hotfix.dt"));
        std::vector<eng::WebProgress> seen;
        req.onProgress = [&](const eng::WebProgress& p) { seen.push_back(p); };
        auto r = RunToEnd(client, req);
        ASSERT_TRUE(r && r->ok()) << (r ? r->error : "");
        ASSERT_GE(seen.size(), 2u);
        for (size_t i = 1; i < seen.size(); ++i) {
            // Received must grow with every report, so none is sent without new bytes. The
            // fraction may stand still, as it does at 0 when the length is unknown.
            EXPECT_GT(seen[i].received, seen[i - 1].received);
            EXPECT_GE(seen[i].fraction, seen[i - 1].fraction);
        }
        EXPECT_EQ(seen.back().total, announced ? 64u * 1024 : 0u);
        // Without a length the fraction stays 0; with one it rises towards 1.
        EXPECT_EQ(seen.front().fraction > 0, announced);
        EXPECT_LE(seen.back().fraction, 1.0f);
    }
}

TEST(WebRequest, CancelledTransfersNeverCallBackAndCallbacksMayStartMore) {
    TempDir dir;
    LoopbackServer hang("update", dir.Path(), {"--fault", "hang"});
    LoopbackServer echo("echo", dir.Path());
    WebClient client;
    int cancelledCalls = 0;
    WebRequest held = Get(hang.Url("/info.txt"));
    held.onDone = [&](const WebResponse&) { ++cancelledCalls; };
    eng::WebTransferId id = client.Start(held);
    EXPECT_EQ(client.inFlight(), 1u);
    EXPECT_TRUE(client.Cancel(id));
    // The first Cancel already gave up the id, so a second one finds nothing and returns false.
    EXPECT_FALSE(client.Cancel(id));

    // A chain: the first answer starts the second from inside its callback.
    std::vector<std::string> order;
    WebRequest first = Get(echo.Url("/one"));
    first.onDone = [&](const WebResponse& r) {
        order.push_back(nlohmann::json::parse(r.body)["path"]);
        WebRequest second = Get(echo.Url("/two"));
        second.onDone = [&](const WebResponse& r2) { order.push_back(nlohmann::json::parse(r2.body)["path"]); };
        // Starts a transfer while the client is still delivering the first answer, so its
        // bookkeeping must cope with a new entry in the middle of a callback.
        client.Start(second);
    };
    client.Start(first);
    // Bounds the wait to 400 rounds of at most 50 ms, about 20 seconds, so a lost callback fails
    // the test and does not hang it.
    for (int i = 0; i < 400 && order.size() < 2; ++i) {
        client.Wait(0.05f);
        client.Poll();
    }
    EXPECT_EQ(order, (std::vector<std::string>{"/one", "/two"}));
    // Checked last, after the polling for the chain gave the cancelled transfer many chances to
    // call back.
    EXPECT_EQ(cancelledCalls, 0);
}

}  // namespace
