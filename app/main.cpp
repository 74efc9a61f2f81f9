// tarnwick: the game. A window when there is a display, headless (off-screen) with --headless.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/AutoPlay.h"
#include "engine/App.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/ProcessMemory.h"
#include "engine/RenderBackend.h"
#include "engine/Texture.h"
#include "engine/World.h"
#include "scenes/GameBoot.h"

namespace {
const char* kUsage =
    "usage: tarnwick [options]\n"
    "  --headless                 off-screen, fixed 1/60 s step, no sound device\n"
    "  --frames N                 stop after N frames\n"
    "  --screenshot PATH          write a PNG after the last frame (or --screenshot-frames A,B,...)\n"
    "  --input FILE               input script: FRAME down|move|up X Y, FRAME keydown|keyup NAME\n"
    "  --scene NAME               open a scene by name (e.g. gallery) instead of the entry scene\n"
    "  --data-dir DIR             save folder (default under the user's data folder)\n"
    "  --clock YYYY-MM-DDTHH:MM:SS  start the game clock at this local time\n"
    "  --seed N                   seed the random generator\n"
    "  --lang zh|en               language\n"
    "  --renderer auto|gpu|software  window renderer (auto: software when the GPU one is software too)\n"
    "  --picture-scale 1|0.5|0.25  pictures on the renderer at this size (default 0.5 for windows up\n"
    "                             to 720x1280: half-size pictures still have a pixel per screen pixel)\n"
    "  --memory                   print resident memory when a scene is left and at the end\n"
    "  --dump-state               print both save records as JSON when the run ends\n"
    "  --autoplay                 let the bot play: walk, cast, steer, close the result\n"
    "  --casts N                  with --autoplay: stop after N casts (default 3)\n"
    "  --until-trip               with --autoplay: stop once back from the first trip to another area\n"
    "  --report                   with --autoplay: a pacing line after every cast\n"
    "  --bench                    headless frame-time percentiles of a scripted session\n";

struct GameArgs {
    BootOptions boot;
    bool dumpState = false;
    bool autoplay = false;
    int casts = 3;
    bool untilTrip = false;
    bool report = false;
    bool bench = false;
    bool memory = false;
};

bool ParseGameArgs(const std::vector<std::string>& rest, GameArgs& out, std::string& error) {
    for (size_t i = 0; i < rest.size(); ++i) {
        const std::string& a = rest[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= rest.size()) {
                error = a + " needs a value";
                return false;
            }
            into = rest[++i];
            return true;
        };
        std::string v;
        if (a == "--data-dir") {
            if (!value(out.boot.dataDir)) return false;
        } else if (a == "--clock") {
            if (!value(v)) return false;
            out.boot.clock = v;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            char* end = nullptr;
            unsigned long long s = std::strtoull(v.c_str(), &end, 10);
            if (v.empty() || *end) {
                error = "--seed wants a whole number, got '" + v + "'";
                return false;
            }
            out.boot.seed = s;
        } else if (a == "--lang") {
            if (!value(out.boot.lang)) return false;
        } else if (a == "--scene") {
            if (!value(out.boot.scene)) return false;
        } else if (a == "--dump-state") {
            out.dumpState = true;
        } else if (a == "--autoplay") {
            out.autoplay = true;
        } else if (a == "--casts") {
            if (!value(v)) return false;
            char* end = nullptr;
            long n = std::strtol(v.c_str(), &end, 10);
            if (v.empty() || *end || n < 0 || n > 100000) {
                error = "--casts wants a whole number from 0, got '" + v + "'";
                return false;
            }
            out.casts = static_cast<int>(n);
        } else if (a == "--until-trip") {
            out.untilTrip = true;
        } else if (a == "--report") {
            out.report = true;
        } else if (a == "--bench") {
            out.bench = true;
        } else if (a == "--memory") {
            out.memory = true;
        } else if (a == "--help" || a == "-h") {
            error = "";
            return false;
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    return GameBoot::Validate(out.boot, error);
}

void PrintPercentiles(std::vector<double>& ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    auto at = [&](double p) { return ms[std::min(ms.size() - 1, static_cast<size_t>(p * ms.size()))]; };
    std::printf("bench: %zu frames  p50 %.3f ms  p90 %.3f ms  p99 %.3f ms  max %.3f ms\n", ms.size(), at(0.5),
                at(0.9), at(0.99), ms.back());
}
// What the process holds, taken before a frame (so after the previous frame was drawn).
struct MemorySample {
    eng::ProcessMemory process;
    size_t pictures = 0;  // texture pixels in memory
    size_t uploaded = 0;  // texture pixels on the renderer

    static MemorySample Take() {
        const eng::RenderBackend* backend = eng::App::backend();
        return {eng::ProcessMemory::Read(), eng::Texture::ResidentBytes(),
                backend ? backend->uploadedTextureBytes() : 0};
    }
};

// Reports memory as each scene was last shown (the frame before it is left) and at the end.
class MemoryReport {
public:
    explicit MemoryReport(const char* prefix) : prefix_(prefix) {}
    void Frame(int frame) {
        std::string now = eng::World::HasCurrent() ? eng::World::Current().activeScene().name() : "";
        if (frame > 0 && now != scene_) Print("");
        if (now != scene_) since_ = frame;
        scene_ = now;
        last_ = frame;
        sample_ = MemorySample::Take();
    }
    void End() const { Print(", at the end"); }

private:
    void Print(const char* note) const {
        auto mb = [](size_t bytes) { return static_cast<double>(bytes) / 1e6; };
        std::printf(
            "%s: memory in %s (frames %d-%d)%s  resident %.1f MB  peak %.1f MB  pictures %.1f MB in memory, "
            "%.1f MB uploaded\n",
            prefix_, scene_.empty() ? "no scene" : scene_.c_str(), since_, last_, note,
            mb(sample_.process.residentBytes), mb(sample_.process.peakResidentBytes), mb(sample_.pictures),
            mb(sample_.uploaded));
        std::fflush(stdout);
    }
    const char* prefix_;
    std::string scene_;
    int since_ = 0, last_ = 0;
    MemorySample sample_;
};
}  // namespace

int main(int argc, char** argv) {
    eng::AppOptions app;
    app.pictureScale = 0;  // not given
    std::vector<std::string> rest;
    if (!eng::AppOptions::FromArgs(argc, argv, app, rest)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    GameArgs game;
    std::string error;
    if (!ParseGameArgs(rest, game, error)) {
        if (!error.empty()) std::fprintf(stderr, "tarnwick: %s\n", error.c_str());
        std::fputs(kUsage, stderr);
        return error.empty() ? 0 : 2;
    }
    if (app.pictureScale == 0) app.pictureScale = GameBoot::PictureScaleFor(app.width, app.height);
    if (game.bench) {
        app.headless = true;
        app.drawEveryFrame = true;
        if (app.frames == 0) app.frames = 1200;
    }
    // A headless run always ends: the bot stops after its casts, within a generous frame cap.
    if (app.headless && app.frames == 0) app.frames = game.autoplay ? 60 * 60 * 180 : 1800;

    eng::Audio::Init(app.headless ? eng::Audio::Backend::Null : eng::Audio::Backend::Auto);
    int code = 1;
    {
        eng::World world;
        if (GameBoot::Start(world, game.boot)) {
            std::unique_ptr<AutoPlay> bot;
            if (game.autoplay) {
                bot = std::make_unique<AutoPlay>();
                bot->casts = game.casts;
                bot->stopAfterTrip = game.untilTrip;
                bot->pacing = game.report;
                bot->report = [](const std::string& line) { std::printf("%s\n", line.c_str()); std::fflush(stdout); };
                bot->finished = [] { eng::App::Quit(); };
            }
            std::unique_ptr<MemoryReport> memory;
            if (game.memory || game.bench)
                memory = std::make_unique<MemoryReport>(game.bench ? "bench" : "tarnwick");
            std::vector<double> frameMs;
            auto last = std::chrono::steady_clock::now();
            code = eng::App::Run(app, [&](int frame) {
                auto now = std::chrono::steady_clock::now();
                if (game.bench && frame > 0)
                    frameMs.push_back(std::chrono::duration<double, std::milli>(now - last).count());
                last = now;
                if (memory) memory->Frame(frame);
                if (bot) bot->Tick();
                return true;
            });
            if (bot) bot->Interrupted("the run ended before the bot was done (frame cap or window closed)");
            if (game.bench) PrintPercentiles(frameMs);
            if (memory) memory->End();
            if (game.dumpState) std::fputs(GameBoot::DumpState().c_str(), stdout);
            if (game.autoplay) std::printf("state hash %s\n", AutoPlay::StateHash().c_str());
            GameBoot::Shutdown();
        }
    }
    eng::Audio::Shutdown();
    return code;
}
