/*
 * Runs the update as a chain of routines: CheckFlow compares fingerprints and goes either to
 * DownloadFlow or straight to LoadFlow, which verifies and mounts the bytes left in pending_. A
 * stored package then passes through WaitFlow, while a fresh one starts play directly. transfer_
 * is nonzero only while a request is being waited for, so OnDestroy knows what to cancel. Fail
 * offers a retry that re-enters at Check, so each attempt compares fingerprints anew.
 */
#include "core/HotFix.h"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <optional>

#include "core/ResourceManager.h"
#include "engine/platform/AssetPackage.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Files.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {
const char* PlatformName() {
#if defined(__ANDROID__)
    return "Android";
#elif defined(__EMSCRIPTEN__)
    return "WebGL";
#elif defined(_WIN32)
    return "Windows";
#else
    return "Linux";
#endif
}

using Slot = std::shared_ptr<std::optional<eng::WebResponse>>;

// Rounded down, so 0.999 shows 99 and 100 appears only at the full fraction.
int Percent(float fraction) { return static_cast<int>(std::floor(fraction * 100)); }
}  // namespace

void HotFix::Start() {
    SetPath();
    Show(0, "Loading(0%)...");
    if (useHotFix)
        Check();
    else
        SkipHotFix();
}

void HotFix::OnDestroy() {
    if (transfer_) eng::WebClient::Shared().Cancel(transfer_);
    transfer_ = 0;
}

void HotFix::SetPath() {
    hotfixPath = eng::Files::PersistentDataPath() + "/downloads/" + PlatformName();
    eng::Files::MakeDirs(hotfixPath);
}

void HotFix::Check() { flow_ = StartCoroutine(CheckFlow()); }
void HotFix::Download() { flow_ = StartCoroutine(DownloadFlow()); }
void HotFix::SkipHotFix() { flow_ = StartCoroutine(SkipFlow()); }

void HotFix::StartPlay() {
    // With autoJump off the package stays mounted but no scene is loaded from here.
    if (!autoJump) return;
    eng::Log::Info("Go in game now!");
    if (startScene.empty())
        eng::SceneManager::LoadScene(1);
    else
        eng::SceneManager::LoadScene(startScene);
}

void HotFix::Show(float bar, const std::string& text) {
    if (auto* p = progress.Get()) p->SetValue(bar);
    if (auto* t = progressText.Get()) t->SetText(text);
}

void HotFix::Fail(const std::string& error) {
    eng::Log::Error("info err：" + error);
    // The dialog can outlive this component, so the retry holds a Ref, which gives null once the
    // component is gone, instead of a bare this.
    eng::Ref<HotFix> self(this);
    auto retry = [self] {
        if (HotFix* h = self.Get()) h->Check();
    };
    if (showRetry)
        showRetry(kRetryText, retry);
    else
        eng::Log::Error("no dialog service for the hot-update retry");
}

namespace {
// Starts a download whose answer lands in the returned slot.
Slot Fetch(const std::string& url, float timeout, float stall, size_t cap, eng::WebTransferId& id) {
    // Shared between the callback and the waiting routine, so an answer arriving after the routine
    // has ended still has somewhere to be written.
    auto slot = std::make_shared<std::optional<eng::WebResponse>>();
    eng::WebRequest req;
    req.url = url;
    req.timeoutSeconds = timeout;
    req.stallSeconds = stall;
    req.maxBytes = cap;
    req.onDone = [slot](const eng::WebResponse& r) { *slot = r; };
    id = eng::WebClient::Shared().Start(std::move(req));
    return slot;
}
}  // namespace

eng::Routine HotFix::CheckFlow() {
    if (hotUrl.empty()) {
        Fail("hotUrl is not set");
        co_return;
    }
    eng::Log::Info("Checking the asset package fingerprint");
    Slot slot = Fetch(hotUrl + "/info.txt", 30, 0, infoMaxBytes, transfer_);
    while (!slot->has_value()) co_await eng::NextFrame{};
    // The request is finished; clearing the id keeps OnDestroy from cancelling it.
    transfer_ = 0;
    const eng::WebResponse& r = **slot;
    // An empty body is refused even on success, as it would otherwise be taken for a fingerprint.
    if (!r.ok() || r.body.empty()) {
        Fail(r.ok() ? "empty fingerprint" : r.error);
        co_return;
    }
    md5New = r.body;
    auto stored = eng::Files::ReadAll(InfoFile());
    std::error_code ec;
    bool havePackage = std::filesystem::is_regular_file(PackageFile(), ec);
    // Any one of three cases leads to a download: no stored fingerprint, a different one, or no
    // package file. The texts are compared exactly, so even an added line break counts as
    // different.
    if (!stored || *stored != md5New || !havePackage) {
        Download();
        co_return;
    }
    // A stored package past the cap is refused without reading it into memory.
    pending_.clear();
    // file_size returns the largest possible value on an error, so a failed query is treated like
    // an oversized file and pending_ stays empty.
    if (std::filesystem::file_size(PackageFile(), ec) <= packageMaxBytes && !ec) {
        if (auto bytes = eng::Files::ReadAll(PackageFile())) pending_ = std::move(*bytes);
    }
    co_await LoadFlow("Checking({0}%)...", false);
}

eng::Routine HotFix::DownloadFlow() {
    eng::Log::Info("Downloading the asset package");
    // No overall limit for a package of any size, but a stalled transfer ends.
    Slot slot = Fetch(hotUrl + "/hotfix.dt", 0, 30, packageMaxBytes, transfer_);
    while (!slot->has_value()) {
        float bar = eng::WebClient::Shared().Progress(transfer_).fraction;
        Show(bar, fmt::format("Download({0}%)...", Percent(bar)));
        co_await eng::NextFrame{};
    }
    transfer_ = 0;
    if (!(*slot)->ok() || (*slot)->body.empty()) {
        Fail((*slot)->ok() ? "empty package" : (*slot)->error);
        co_return;
    }
    pending_ = std::move((*slot)->body);
    // Drops the rest of the answer before loading starts; its body has already been moved out.
    slot->reset();
    co_await LoadFlow("Loading({0}%)...", true);
}

eng::Routine HotFix::LoadFlow(const char* label, bool store) {
    std::string bytes = std::move(pending_);
    pending_.clear();
    eng::AssetPackageLimits limits;
    limits.maxTotalBytes = packageMaxBytes;
    // Lowers the limit for a single entry when the package cap is smaller, and never raises it.
    limits.maxEntryBytes = std::min(limits.maxEntryBytes, packageMaxBytes);
    // Kept for storing: the loader consumes its copy.
    std::string keep = store ? bytes : std::string();
    auto loader = std::make_unique<eng::AssetPackageLoader>(std::move(bytes), limits);
    // Verification advances one step per frame, so the bar keeps moving and the game stays
    // responsive with a large package.
    while (loader->Step(2u << 20)) {
        Show(loader->progress(), fmt::format(fmt::runtime(label), Percent(loader->progress())));
        co_await eng::NextFrame{};
    }
    if (loader->failed()) {
        eng::Log::Error("asset package refused: " + loader->error());
        if (!store) {
            // The stored pair is unusable: forget the fingerprint first, then the package.
            eng::Files::Remove(InfoFile());
            // If the run ends between the two removals, a package without a fingerprint is left,
            // which CheckFlow downloads again.
            eng::Files::Remove(PackageFile());
        }
        Fail(loader->error());
        co_return;
    }
    Show(1, fmt::format(fmt::runtime(label), 100));
    if (store) {
        // Package first, then the fingerprint that names it; each replaced atomically.
        if (!eng::Files::ReplaceAtomically(PackageFile(), keep))
            eng::Log::Error("asset package could not be stored; it is used for this run only");
        else if (!eng::Files::ReplaceAtomically(InfoFile(), md5New))
            eng::Log::Error("asset package fingerprint could not be stored");
    }
    eng::Assets::MountPackage(loader->TakePackage());
    ResourceManager::Single().Dispose();
    // The download has already filled the waiting time, so only a package loaded from the device
    // goes on to WaitFlow.
    if (store) {
        StartPlay();
        co_return;
    }
    co_await WaitFlow();
}

eng::Routine HotFix::WaitFlow() {
    Show(progress ? progress->value() : 0, "Loading...");
    if (waitTime <= 0) {
        StartPlay();
        co_return;
    }
    float elapsed = 0;
    while (elapsed < waitTime) {
        co_await eng::NextFrame{};
        // Unscaled time keeps the wait running when the game's time scale is zero. With waitTime
        // 4, one second gives a bar of 0.25, and the cap at 1 covers the last frame's overshoot.
        elapsed += eng::Time::unscaledDeltaTime();
        if (auto* p = progress.Get()) p->SetValue(std::min(1.0f, elapsed / waitTime));
    }
    StartPlay();
}

eng::Routine HotFix::SkipFlow() {
    co_await eng::EndOfFrame{};
    float remaining = waitTime;
    const float total = waitTime;
    while (remaining > 0) {
        // Counts down by a fixed amount rather than by measured time, so slow frames lengthen the
        // animation. With waitTime 4, 50 steps leave about 3 and show 25%. A waitTime of 0 skips
        // the loop, and with it the division by total.
        remaining -= 0.02f;
        float fraction = 1 - remaining / total;
        // Nearest whole percent, halves to the even neighbour.
        Show(fraction, fmt::format("Loading({0}%)...", static_cast<int>(std::nearbyint(fraction * 100))));
        co_await eng::Seconds{0.02f};
    }
    Show(1, "Loading(100%)...");
    co_await eng::Seconds{0.2f};
    StartPlay();
}
