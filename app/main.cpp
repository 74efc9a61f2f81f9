// tarnwick: the game. A window when there is a display, headless (off-screen) with --headless.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "activities/ActivityLongMenView.h"
#include "app/AutoPlay.h"
#include "app/QuitSignals.h"
#include "app/SessionRecord.h"
#include "engine/time/Clock.h"
#include "engine/platform/Input.h"
#include "scenes/AdActivityPanel.h"
#include "engine/platform/App.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Files.h"
#include "engine/core/Log.h"
#include "engine/platform/ProcessMemory.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"
#include "engine/core/World.h"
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
    "  --variant NAME             start-up variant: local (default, the Android build), pfwx, pftt,\n"
    "                             pfks, wechat, wechat-belvane, tiktok, tiktok-belvane, tessar; the\n"
    "                             host or channel is a local stand-in, its services the settings file's\n"
    "  --open-id ID               the player the host stand-in logs in (default tarnwick_tester)\n"
    "  --channel-store DIR        tessar: where the channel keeps its archive (default DATA-DIR.channel)\n"
    "  --host wechat|douyin|kuaishou  run as that mini-game host's build (a local stand-in host; the\n"
    "                             publisher's server is the settings file's orvaBaseUrl)\n"
    "  --launch-query \"k=v&...\"   with --host: the host's launch query\n"
    "  --renderer auto|gpu|software  window renderer (auto: software when the GPU one is software too)\n"
    "  --picture-scale 1|0.5|0.25  pictures on the renderer at this size (default 0.5 for windows up\n"
    "                             to 720x1280: half-size pictures still have a pixel per screen pixel)\n"
    "  --memory                   print resident memory when a scene is left and at the end\n"
    "  --dump-state               print both save records as JSON when the run ends\n"
    "  --autoplay                 let the bot play: walk, cast, steer, close the result\n"
    "  --casts N                  with --autoplay: stop after N casts (default 3)\n"
    "  --until-trip               with --autoplay: stop once back from the first trip to another area\n"
    "  --dev                      a development run: the event windows show their development panels\n"
    "  --until-events             with --autoplay: play the seasonal events until an offer is taken, a word\n"
    "                             card unlocked and a Dragon Gate stage filled (staying in each area till then)\n"
    "  --report                   with --autoplay: a pacing line after every cast\n"
    "  --bench                    headless frame-time percentiles of a scripted session\n"
    "  --record FILE              write the session (start saves, seed, clock, steps, input) to FILE\n"
    "  --replay FILE              play a recorded session back headless (with --data-dir DIR, an\n"
    "                             empty folder that gets the recorded start saves)\n";

// 16 times 2^20 is 16777216 bytes; CheckInputScript shifts it back by 20 to print 16.
constexpr size_t kMaxInputScriptBytes = 16u << 20;

// What the command line asks of the game itself: `boot` goes to GameBoot, the rest steers main's
// loop and its reports. Engine options are kept apart in eng::AppOptions.
struct GameArgs {
    BootOptions boot;
    bool dumpState = false;
    bool autoplay = false;
    int casts = 3;
    bool untilTrip = false;
    bool untilEvents = false;
    bool report = false;
    bool bench = false;
    bool memory = false;
    std::string record, replay;
};

// Reads the arguments that eng::AppOptions left over. False means stop: with a text in `error` it
// is a mistake, with an empty one it is a request for help, and main picks the exit code by that.
bool ParseGameArgs(const std::vector<std::string>& rest, GameArgs& out, std::string& error) {
    for (size_t i = 0; i < rest.size(); ++i) {
        const std::string& a = rest[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= rest.size()) {
                error = a + " needs a value";
                return false;
            }
            // Moves `i` onto the value, so the loop's own step then passes it. The next argument
            // is taken whatever it looks like: "--lang --dev" makes the language "--dev".
            into = rest[++i];
            return true;
        };
        // A folder, language or scene given as "" would silently mean the default one.
        auto nonEmpty = [&](std::string& into) {
            if (!value(into)) return false;
            if (into.empty()) error = a + " wants a value, got an empty text";
            return !into.empty();
        };
        std::string v;
        if (a == "--data-dir") {
            if (!nonEmpty(out.boot.dataDir)) return false;
        } else if (a == "--clock") {
            if (!value(v)) return false;
            out.boot.clock = v;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            char* end = nullptr;
            // strtoull sets errno on overflow but does not clear it on success, so an old ERANGE
            // would refuse a good seed.
            errno = 0;
            unsigned long long s = std::strtoull(v.c_str(), &end, 10);
            // strtoull takes "-1" as the largest number: a sign is refused, as is overflow.
            if (v.empty() || *end || v[0] < '0' || v[0] > '9' || errno == ERANGE) {
                error = "--seed wants a whole number from 0 to 18446744073709551615, got '" + v + "'";
                return false;
            }
            out.boot.seed = s;
        } else if (a == "--lang") {
            if (!nonEmpty(out.boot.lang)) return false;
        } else if (a == "--host") {
            if (!value(out.boot.host)) return false;
        } else if (a == "--launch-query") {
            if (!value(out.boot.launchQuery)) return false;
        } else if (a == "--scene") {
            if (!nonEmpty(out.boot.scene)) return false;
        } else if (a == "--variant") {
            if (!nonEmpty(out.boot.variant)) return false;
        } else if (a == "--open-id") {
            if (!nonEmpty(out.boot.openId)) return false;
        } else if (a == "--channel-store") {
            if (!nonEmpty(out.boot.channelStore)) return false;
        } else if (a == "--dump-state") {
            out.dumpState = true;
        } else if (a == "--autoplay") {
            out.autoplay = true;
        } else if (a == "--casts") {
            if (!value(v)) return false;
            char* end = nullptr;
            long n = std::strtol(v.c_str(), &end, 10);
            // Overflow needs no errno here: strtol clamps to the ends of long, which this range
            // already refuses. 0 is accepted.
            if (v.empty() || *end || n < 0 || n > 100000) {
                error = "--casts wants a whole number from 0, got '" + v + "'";
                return false;
            }
            out.casts = static_cast<int>(n);
        } else if (a == "--until-trip") {
            out.untilTrip = true;
        } else if (a == "--until-events") {
            out.untilEvents = true;
        } else if (a == "--dev") {
            // Unlike the other options this sets a static of the view at once, instead of a field
            // in `out`.
            ActivityLongMenView::developmentRun = true;
        } else if (a == "--report") {
            out.report = true;
        } else if (a == "--bench") {
            out.bench = true;
        } else if (a == "--memory") {
            out.memory = true;
        } else if (a == "--record") {
            if (!nonEmpty(out.record)) return false;
        } else if (a == "--replay") {
            if (!nonEmpty(out.replay)) return false;
        } else if (a == "--help" || a == "-h") {
            // The empty text marks help rather than a mistake, so main exits with 0.
            error = "";
            return false;
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    // Checked after the loop so that the order of the options does not matter. A replay brings its
    // own input and start saves, which a bot or an existing default folder would mix with.
    if (!out.replay.empty() && (out.boot.dataDir.empty() || out.autoplay || !out.record.empty())) {
        error = "--replay wants --data-dir DIR and no --autoplay or --record";
        return false;
    }
    // The data folder is prepared only when the boot options are valid, and only when one was
    // named.
    return GameBoot::Validate(out.boot, error) &&
           (out.boot.dataDir.empty() || GameBoot::PrepareDataDir(out.boot.dataDir, error));
}

// --replay: the recorded start saves go into the (empty) data folder, and the run takes the
// recorded seed, clock, options, size and frames.
bool SetUpReplay(GameArgs& game, eng::AppOptions& app, SessionRecord& record, std::string& error) {
    // Loading and the two checks come before the first write, so a refused replay puts no recorded
    // saves in the folder. `record` must outlive the run, as main's player keeps a reference to
    // it.
    if (!SessionRecord::Load(game.replay, record, error)) return false;
    if (!app.inputScript.empty()) {
        error = "--replay plays its own input; --input is not used with it";
        return false;
    }
    // Saves already there would join the recorded ones, and the run would start from another state
    // than the one recorded.
    if (!SessionRecord::FilesOf(game.boot.dataDir).empty()) {
        error = "--replay wants an empty --data-dir, and '" + game.boot.dataDir + "' holds files";
        return false;
    }
    for (const auto& [name, content] : record.files)
        if (!eng::Files::ReplaceAtomically(game.boot.dataDir + "/" + name, content)) {
            error = "cannot write the recorded save " + name;
            return false;
        }
    game.boot.seed = record.seed;
    game.boot.lang = record.lang;
    game.boot.scene = record.scene;
    eng::Clock::SetUnix(record.clockUnix);
    // An outcome text that does not parse, such as an empty one, leaves the current outcome alone.
    if (auto outcome = AdActivityPanel::ParseOutcome(record.ads)) AdActivityPanel::SetOutcome(*outcome);
    app.headless = true;
    // One run frame for each f line: a record with 600 of them runs 600 frames, unless it has
    // none, when main's default for headless runs applies.
    app.frames = static_cast<int>(record.frames.size());
    // The run opens at the recorded size; later size changes come through
    // SessionPlayer::BeforeFrame.
    if (!record.frames.empty() && record.frames[0].size) {
        app.width = record.frames[0].size->first;
        app.height = record.frames[0].size->second;
    }
    return true;
}

// --record: what a replay needs, pinned before the run starts (a seed and a clock even when none
// were given, and who watches adverts).
bool SetUpRecord(GameArgs& game, const eng::AppOptions& app, SessionRecorder& recorder, std::string& error) {
    SessionRecord header;
    header.seed = game.boot.seed.value_or(12345);
    // Written back, so the run uses the very number that goes into the header.
    game.boot.seed = header.seed;
    // The parsed time is used without a check, so the text must already be known to parse when
    // this runs.
    header.clockUnix = game.boot.clock ? eng::Clock::FromLocal(*eng::Clock::Parse(*game.boot.clock))
                                       : eng::Clock::NowUnix();
    // The clock is set directly below. With the text gone from the options, the number in the
    // header is the one source of the start time.
    game.boot.clock.reset();
    eng::Clock::SetUnix(header.clockUnix);
    header.lang = game.boot.lang;
    header.scene = game.boot.scene;
    const char* env = std::getenv("TARNWICK_ADS");
    // An unset, empty or unknown value gives no outcome and falls through to the default on the
    // next line: adverts complete by themselves when headless and are left to the player in a
    // window.
    auto outcome = env && env[0] ? AdActivityPanel::ParseOutcome(env) : std::nullopt;
    if (!outcome) outcome = app.headless ? AdActivityPanel::Outcome::Complete : AdActivityPanel::Outcome::Player;
    AdActivityPanel::SetOutcome(*outcome);
    // Indexed by the enum's value, so the order must follow Outcome. The words must also be ones
    // that ParseOutcome accepts, since SetUpReplay reads them back through it.
    static const char* kOutcomes[] = {"player", "complete", "cancel", "unavailable"};
    header.ads = kOutcomes[static_cast<int>(*outcome)];
    std::string dir = game.boot.dataDir.empty() ? eng::Files::DefaultPersistentDataPath() : game.boot.dataDir;
    // Taken before GameBoot::Start runs, so the header holds the saves as the session found them.
    header.files = SessionRecord::FilesOf(dir);
    if (!recorder.Open(game.record, header, error)) return false;
    // The observer is set only once the file exists. It holds the recorder by reference, so main
    // must remove it before the recorder goes away.
    eng::Input::SetObserver([&recorder](const eng::Input::Injected& e) { recorder.OnInput(e); });
    return true;
}

// An input script is read whole at start: a folder or a huge file is refused before the run.
bool CheckInputScript(const std::string& path, std::string& error) {
    using Status = eng::Files::ReadResult::Status;
    if (path.empty()) return true;
    // The text read here is dropped; only the status counts, so that a bad path is reported before
    // the run starts.
    eng::Files::ReadResult r = eng::Files::Read(path, kMaxInputScriptBytes);
    if (r.status == Status::Ok) return true;
    error = "--input '" + path + "' " +
            (r.status == Status::Missing    ? std::string("does not exist")
             : r.status == Status::TooLarge ? "is larger than the " + std::to_string(kMaxInputScriptBytes >> 20) + " MB cap"
             : r.status == Status::Folder   ? std::string("is a folder")
                                            : "cannot be read: " + r.why);
    return false;
}

void PrintPercentiles(std::vector<double>& ms) {
    if (ms.empty()) return;
    // Sorts the caller's vector in place, so the order of the frames is lost afterwards.
    std::sort(ms.begin(), ms.end());
    // Takes the sample at rank p without interpolation: with 1199 samples, p50 is index 599 (599.5
    // cut down). The cap keeps a p of 1 inside the vector.
    auto at = [&](double p) { return ms[std::min(ms.size() - 1, static_cast<size_t>(p * ms.size()))]; };
    std::printf("bench: %zu frames  p50 %.3f ms  p90 %.3f ms  p99 %.3f ms  max %.3f ms\n", ms.size(), at(0.5),
                at(0.9), at(0.99), ms.back());
}
// What the process holds, taken before a frame (so after the previous frame was drawn).
struct MemorySample {
    // Resident and peak bytes of the whole process, which include more than the two picture counts
    // below.
    eng::ProcessMemory process;
    size_t pictures = 0;  // texture pixels in memory
    size_t uploaded = 0;  // texture pixels on the renderer

    static MemorySample Take() {
        const eng::RenderBackend* backend = eng::App::backend();
        // With no render backend nothing counts as uploaded.
        return {eng::ProcessMemory::Read(), eng::Texture::ResidentBytes(),
                backend ? backend->uploadedTextureBytes() : 0};
    }
};

// Reports memory as each scene was last shown (the frame before it is left) and at the end.
class MemoryReport {
public:
    explicit MemoryReport(const char* prefix) : prefix_(prefix) {}
    // Call once per frame with rising numbers. The order inside matters: Print uses the stored
    // sample and range, which still belong to the scene just left, and only then are they
    // replaced. If the scene changes at frame 301, the line covers frames up to 300 and the new
    // range starts at 301.
    void Frame(int frame) {
        std::string now = eng::World::HasCurrent() ? eng::World::Current().activeScene().name() : "";
        // Frame 0 has no earlier sample to print, though its scene name differs from the empty
        // start value.
        if (frame > 0 && now != scene_) Print("");
        if (now != scene_) since_ = frame;
        scene_ = now;
        last_ = frame;
        sample_ = MemorySample::Take();
    }
    void End() const { Print(", at the end"); }

private:
    void Print(const char* note) const {
        // Megabytes here are decimal: 1500000 bytes print as 1.5 MB.
        auto mb = [](size_t bytes) { return static_cast<double>(bytes) / 1e6; };
        std::printf(
            "%s: memory in %s (frames %d-%d)%s  resident %.1f MB  peak %.1f MB  pictures %.1f MB in memory, "
            "%.1f MB uploaded\n",
            prefix_, scene_.empty() ? "no scene" : scene_.c_str(), since_, last_, note,
            mb(sample_.process.residentBytes), mb(sample_.process.peakResidentBytes), mb(sample_.pictures),
            mb(sample_.uploaded));
        // Pushes the line out at once, so it is there even if the run ends abruptly in the next
        // scene.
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
    // 0 stands for "not given" and is replaced below, once a replay has had its chance to change
    // the window size the default depends on.
    app.pictureScale = 0;  // not given
    std::vector<std::string> rest;
    if (!eng::AppOptions::FromArgs(argc, argv, app, rest)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    GameArgs game;
    std::string error;
    SessionRecord replay;
    SessionRecorder recorder;
    // The order counts, and the first failure stops the chain: options are parsed before anything
    // uses them, then the script is checked, then a replay or a record is set up. ParseGameArgs
    // refuses both together, so at most one of the last two runs.
    if (!ParseGameArgs(rest, game, error) || !CheckInputScript(app.inputScript, error) ||
        (!game.replay.empty() && !SetUpReplay(game, app, replay, error)) ||
        (!game.record.empty() && !SetUpRecord(game, app, recorder, error))) {
        if (!error.empty()) std::fprintf(stderr, "tarnwick: %s\n", error.c_str());
        std::fputs(kUsage, stderr);
        return error.empty() ? 0 : 2;
    }
    // Must follow SetUpReplay, which may have put the recorded size into app.width and app.height.
    if (app.pictureScale == 0) app.pictureScale = GameBoot::PictureScaleFor(app.width, app.height);
    if (game.bench) {
        app.headless = true;
        app.drawEveryFrame = true;
        // An explicit --frames, or the length of a replay, is kept.
        if (app.frames == 0) app.frames = 1200;
    }
    // Keeps a reference to `replay`, which is declared earlier and so outlives it. Without a
    // replay the record has no frames, and the player is not used.
    SessionPlayer player(replay);
    // Replaying substitutes the recorded steps; recording notes the real ones and passes them on.
    // Only one of the two filters is ever set.
    if (!game.replay.empty()) app.stepFilter = [&player](int frame, float dt) { return player.StepFor(frame, dt); };
    if (!game.record.empty()) app.stepFilter = [&recorder](int frame, float dt) { return recorder.OnStep(frame, dt); };
    // A headless run always ends: the bot stops after its casts, within a generous frame cap.
    if (app.headless && app.frames == 0) app.frames = game.autoplay ? 60 * 60 * 180 : 1800;

    // Before the window library starts, which leaves a handler it finds in place.
    QuitSignals::Install();
    eng::Audio::Init(app.headless ? eng::Audio::Backend::Null : eng::Audio::Backend::Auto);
    // Stays 1 when GameBoot::Start fails; otherwise the result of the frame loop replaces it.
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
                // The bot ends the run by asking the app to quit, so the saving below happens as
                // on any other end.
                bot->finished = [] { eng::App::Quit(); };
                bot->events.untilDone = game.untilEvents;
                // Copies the function, so bot->report has to be set first.
                bot->events.report = bot->report;
            }
            std::unique_ptr<MemoryReport> memory;
            if (game.memory || game.bench)
                memory = std::make_unique<MemoryReport>(game.bench ? "bench" : "tarnwick");
            std::vector<double> frameMs;
            auto last = std::chrono::steady_clock::now();
            code = eng::App::Run(app, [&](int frame) {
                auto now = std::chrono::steady_clock::now();
                // Measures from one callback to the next, which takes in the whole previous frame.
                // Frame 0 has no predecessor, so 1200 frames give 1199 samples.
                if (game.bench && frame > 0)
                    frameMs.push_back(std::chrono::duration<double, std::milli>(now - last).count());
                last = now;
                // Asked before any work, so a signal stops the run without another round of
                // injected input or bot play. Returning false ends the loop.
                if (QuitSignals::Requested()) return false;
                if (memory) memory->Frame(frame);
                // Recorded input is injected in the callback, ahead of the frame's step, matching
                // the order in which OnStep wrote it.
                if (!game.replay.empty()) player.BeforeFrame(frame);
                if (bot) bot->Tick();
                return true;
            });
            if (QuitSignals::Requested()) eng::Log::Info("tarnwick: asked to quit, saving");
            if (bot) bot->Interrupted("the run ended before the bot was done (frame cap or window closed)");
            if (game.bench) PrintPercentiles(frameMs);
            // Prints the last scene, which no scene change would have reported.
            if (memory) memory->End();
            // Saved first, so the state printed is the state on disk.
            GameBoot::Shutdown();
            if (game.dumpState) std::fputs(GameBoot::DumpState().c_str(), stdout);
            // Printed for recording and replaying alike, so the two runs can be compared by this
            // one line.
            if (game.autoplay || !game.record.empty() || !game.replay.empty())
                std::printf("state hash %s\n", AutoPlay::StateHash().c_str());
            std::fflush(stdout);
            // Removed before the recorder closes, so no event reaches it afterwards.
            eng::Input::SetObserver({});
            // Writes the frames since the last full batch, up to 59 of them.
            recorder.Close();
        }
    }
    eng::Audio::Shutdown();
    return code;
}
