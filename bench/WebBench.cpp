// The frame loop's cost of web transfers: 50 held by a server that never answers, polled once per
// frame the way World::Step polls the shared client. Budget: 0.2 ms a frame.
#include <benchmark/benchmark.h>

#include "LoopbackServer.h"
#include "TempDir.h"
#include "engine/platform/Files.h"
#include "engine/platform/WebRequest.h"

namespace {
void BM_WebPoll50InFlight(benchmark::State& state) {
    TempDir dir;
    eng::Files::WriteAll(dir / "info.txt", "fingerprint");
    LoopbackServer hang("update", dir.Path(), {"--fault", "hang"});
    if (!hang.running()) {
        state.SkipWithError("the loopback server did not start");
        return;
    }
    eng::WebClient client;
    int ended = 0;
    for (int i = 0; i < 50; ++i) {
        eng::WebRequest req;
        req.url = hang.Url("/info.txt");
        req.timeoutSeconds = 600;
        req.onDone = [&](const eng::WebResponse&) { ++ended; };
        client.Start(std::move(req));
    }
    // Let every transfer connect and send, so the frames measured are the waiting ones.
    for (int i = 0; i < 100; ++i) {
        client.Wait(0.01f);
        client.Poll();
    }
    for (auto _ : state) client.Poll();
    if (ended != 0 || client.inFlight() != 50) state.SkipWithError("a held transfer ended");
    state.counters["inFlight"] = static_cast<double>(client.inFlight());
}
BENCHMARK(BM_WebPoll50InFlight)->Unit(benchmark::kMicrosecond);
}  // namespace
