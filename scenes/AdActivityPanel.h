#pragma once
// Local stand-in for the native advert side: the Android ad activity (`AdActivity`) and the
// mini-game hosts' ad services (`ks`, `tt`, `wx`), registered with the bridge.
//
// A rewarded video is a full-screen panel over everything with a countdown and a close button.
// Watched to the end, the reward is reported when the panel closes (HandleRewardVideo to the SDK
// object; OnRewardedVideoClose "1" to a host's receiver); closed early, the Android side reports
// nothing and a host reports "0". Interstitials and full videos are short skippable panels.
//
// Who watches: in a window the player does. Headless (and whenever TARNWICK_ADS or SetOutcome
// says so) the panel plays itself out after a short real-time delay with the chosen outcome:
//   TARNWICK_ADS=complete | cancel | unavailable   (headless default: complete)
// "unavailable" means no advert is in stock: no panel; Android shows a short notice and reports
// nothing, a host reports an error.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Object.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

class AdActivityPanel : public eng::Component {
public:
    enum class Outcome { Player, Complete, Cancel, Unavailable };
    enum class Kind { RewardVideo, Interstitial, FullVideo };

    static constexpr float kRewardSeconds = 5.0f;        // countdown the player watches
    static constexpr float kInterstitialSeconds = 3.0f;  // before an interstitial closes itself
    static constexpr float kSkipAfterSeconds = 1.0f;     // before an interstitial may be skipped
    static constexpr float kDefaultAutoDelay = 0.5f;     // real seconds of a self-played advert
    static constexpr float kNoticeSeconds = 2.0f;
    static constexpr int kBubbles = 5;

    // Registers the native classes and creates the SDK host object when there is none yet. Call
    // once per world while building the first scene.
    static void Install();
    // Registers the native classes only.
    static void RegisterNativeClasses();

    // Outcome of the next adverts: SetOutcome wins, then TARNWICK_ADS, then Player in a window
    // and Complete headless. SetOutcome(nullopt) goes back to the environment.
    static void SetOutcome(std::optional<Outcome> outcome);
    static Outcome CurrentOutcome();
    static void SetAutoDelay(float realSeconds);
    // Parses "complete", "cancel", "unavailable", "player"; nullopt for anything else.
    static std::optional<Outcome> ParseOutcome(const std::string& text);

    // The panel on screen, or null.
    static AdActivityPanel* Showing();
    // Opens a panel; `done(watchedToEnd)` runs once when it closes. False (and no panel) when
    // no advert is in stock; then `done` never runs.
    static bool Open(Kind kind, std::function<void(bool watchedToEnd)> done);

    // Close button: early closes cancel; after the countdown it takes the reward.
    void OnClickClose();
    bool finished() const { return remaining_ <= 0; }
    float remaining() const { return remaining_; }

    void Update() override;
    void OnDestroy() override;

private:
    void Build();
    void Refresh();
    void Animate();
    void Finish(bool watchedToEnd);

    Kind kind_ = Kind::RewardVideo;
    std::function<void(bool)> done_;
    float duration_ = 0;         // real seconds to watch
    float remaining_ = 0;        // real seconds
    float elapsed_ = 0;          // real seconds
    bool autoWatch_ = false;     // plays itself out instead of waiting for the player
    bool autoComplete_ = false;  // … and then counts as watched to the end
    bool closed_ = false;
    eng::Ref<eng::GameObject> picture_;
    eng::Ref<eng::Image> progress_;
    eng::Ref<eng::Text> countdownTxt_;
    eng::Ref<eng::Text> hintTxt_;
    eng::Ref<eng::Button> closeBtn_;
};
