// The game's request queue against the loopback servers: one start per frame in queue order,
// each request's callbacks at most once, errors through onError.
#include "data/HttpManager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "LoopbackServer.h"
#include "TempDir.h"
#include "engine/platform/Files.h"
#include "engine/platform/WebRequest.h"
#include "engine/core/World.h"

namespace {

// Steps a plain world by hand and follows requests from queued to started to finished. The queue
// is shared by the whole process, and stepping the world is what starts the requests in it.
// Answers come back through callbacks that a test sets before queueing, and these write into the
// test's own locals, so a test waits for the outcome before it looks at them.
class HttpManagerTest : public ::testing::Test {
protected:
    // The queue is static and outlives the fixture, so it is emptied here, before the world and
    // the folder are destroyed.
    ~HttpManagerTest() override { HttpManager::ResetForTests(); }
    // Steps frames until `done`; the wall-clock guard only stops a broken build from hanging.
    bool StepUntil(const std::function<bool()>& done, int frames = 4000) {
        for (int i = 0; i < frames && !done(); ++i) {
            eng::WebClient::Shared().Wait(0.005f);
            world.Step(1.0f / 60);
        }
        // Asks once more, so that a condition met by the last allowed frame still counts.
        return done();
    }
    std::shared_ptr<HttpManager::HttpBase> Get(const std::string& url) {
        auto h = std::make_shared<HttpManager::HttpBase>();
        h->url = url;
        return h;
    }
    eng::World world;
    TempDir dir;
};

TEST_F(HttpManagerTest, TenRequestsQueuedInOneFrameStartOverTheNextTenFramesInOrder) {
    LoopbackServer echo("echo", dir.Path());
    ASSERT_TRUE(echo.running());
    std::vector<std::shared_ptr<HttpManager::HttpBase>> asked;
    std::vector<int> completions(10, 0);
    std::vector<std::string> paths(10);
    for (int k = 0; k < 10; ++k) {
        std::string path = "/";
        path += std::to_string(k);  // built in two steps: gcc 12 -O3 warns falsely on "/" + text
        auto h = Get(echo.Url(path));
        // The index is captured by value because the loop variable is gone when the answer
        // arrives; the result vectors live to the end of the test.
        h->onComplete = [&, k](const std::string& body) {
            ++completions[k];
            paths[k] = nlohmann::json::parse(body)["path"];
        };
        h->onError = [k](const std::string& e) { ADD_FAILURE() << k << ": " << e; };
        asked.push_back(h);
        HttpManager::Request(h);
    }
    const int64_t before = world.time().frameCount;
    for (int frame = 1; frame <= 10; ++frame) {
        world.Step(1.0f / 60);
        // With k = 3, the frame must still read -1 after three steps and `before + 4` from the
        // fourth step on.
        for (int k = 0; k < 10; ++k)  // request k starts in frame k + 1, the rest wait
            EXPECT_EQ(asked[k]->startedFrame, k < frame ? before + 1 + k : -1) << "request " << k << ", frame " << frame;
    }
    EXPECT_TRUE(HttpManager::httpList().empty());
    // Counts entries equal to 1, so a request completed twice would not pass as done.
    ASSERT_TRUE(StepUntil([&] { return std::count(completions.begin(), completions.end(), 1) == 10; }));
    world.Step(1.0f / 60);
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(completions[k], 1);
        EXPECT_EQ(paths[k], "/" + std::to_string(k));
    }
}

TEST_F(HttpManagerTest, FailuresEndThroughOnErrorOnce) {
    ASSERT_TRUE(eng::Files::WriteAll(dir / "info.txt", std::string(5000, 'i')));
    LoopbackServer hang("update", dir.Path(), {"--fault", "hang"});
    LoopbackServer plain("update", dir.Path());
    struct Case {
        std::string url;
        int timeout;
        size_t maxBytes;
        // The first letter of the time-out text is left out so that either capitalisation matches.
        const char* errorHas;
    } cases[] = {
        {hang.Url("/info.txt"), 1, 0, "imed out"},           // never answers: its time-out
        {plain.Url("/missing.txt"), 5, 0, "404 Not Found"},  // an error status
        {plain.Url("/info.txt"), 5, 1000, "larger than 1000 bytes"},
    };
    for (const Case& c : cases) {
        auto h = Get(c.url);
        h->timeout = c.timeout;
        h->maxBytes = c.maxBytes;
        int completes = 0, errors = 0;
        std::string error;
        h->onComplete = [&](const std::string&) { ++completes; };
        h->onError = [&](const std::string& e) {
            ++errors;
            error = e;
        };
        HttpManager::Request(h);
        ASSERT_TRUE(StepUntil([&] { return errors > 0; })) << c.url;
        // One more frame gives a second callback the chance to show up before the counts are
        // checked.
        world.Step(1.0f / 60);
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(completes, 0);
        EXPECT_NE(error.find(c.errorHas), std::string::npos) << error;
    }
}

TEST_F(HttpManagerTest, ARequestWithoutCallbacksRunsAndIsReleased) {
    LoopbackServer echo("echo", dir.Path());
    // Does not keep the request alive. Once the inner block has dropped `h`, it expires when the
    // queue lets go of its own reference.
    std::weak_ptr<HttpManager::HttpBase> watch;
    {
        auto h = Get(echo.Url("/quiet"));
        h->httpType = HttpManager::HttpType::POST;
        h->data = "x";
        watch = h;
        HttpManager::Request(h);
    }
    ASSERT_TRUE(StepUntil([&] { return watch.expired(); }));
    EXPECT_EQ(HttpManager::httpObj->name(), "HttpManager");
    EXPECT_EQ(HttpManager::HttpBase{}.timeout, 15);
}

}  // namespace
