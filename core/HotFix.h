#pragma once
// The optional first stage: asks the update server for the fingerprint of the current asset
// package, downloads the package when the device's copy is missing or different, verifies and
// mounts it (its files then win over the built-in assets), and moves on to the loading scene.
// With `useHotFix` false it only plays a short progress animation.
//
// Device files in `hotfixPath`: "hotfix.dt" (the package) and "info.txt" (its fingerprint). A new
// package is verified before it is stored, and stored before its fingerprint, each file replaced
// atomically, so the fingerprint on the device always names the package beside it. A stored
// package that is refused later is removed with its fingerprint, so the retry downloads afresh.
// Every failure ends in the retry dialog (`showRetry`), whose button starts again at the check.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "engine/platform/WebRequest.h"

namespace eng {
class Slider;
class Text;
class AssetPackageLoader;
}  // namespace eng

class HotFix : public eng::Component {
public:
    bool useHotFix = false;
    std::string hotUrl;
    float waitTime = 4;
    bool autoJump = true;
    std::string startScene;
    eng::Ref<eng::Slider> progress;
    eng::Ref<eng::Text> progressText;
    std::string hotfixPath;
    std::string md5New;
    // Caps of the two downloads, bytes.
    size_t infoMaxBytes = 4096;
    size_t packageMaxBytes = 64u << 20;
    // Opens the retry dialog ("Assets download failed, try again?", "Tips", "SURE").
    std::function<void(const std::string& mes, std::function<void()> retry)> showRetry;

    void Start() override;
    void OnDestroy() override;

    void SetPath();
    void Check();
    void Download();
    void SkipHotFix();
    void StartPlay();

    static constexpr const char* kRetryText = "Assets download failed, try again?";

private:
    eng::Routine CheckFlow();
    eng::Routine DownloadFlow();
    eng::Routine SkipFlow();
    // Verifies and mounts `pending_` (stored first when `store`).
    eng::Routine LoadFlow(const char* label, bool store);
    eng::Routine WaitFlow();
    void Fail(const std::string& error);
    void Show(float bar, const std::string& text);
    std::string InfoFile() const { return hotfixPath + "/info.txt"; }
    std::string PackageFile() const { return hotfixPath + "/hotfix.dt"; }

    eng::WebTransferId transfer_ = 0;
    // Package bytes for LoadFlow; not a routine argument, as gcc 12 destroys a temporary in a
    // co_await operand twice.
    std::string pending_;
    eng::RoutineHandle flow_;
};
