/*
 * Plays simulated adverts on a canvas above the game and answers the advert calls that reach it
 * through the bridge. RegisterNativeClasses maps each call to a handler; a rewarded request goes
 * first to AskHostAdvert and otherwise to Open, which builds a panel or refuses. From there Update
 * advances real time and Refresh redraws, until a tap or the clock leads to Finish, which runs the
 * stored callback that sends the result message. g_showing holds the panel on screen, so one plays
 * at a time. The outcome setting is read in Open and must be set before the request.
 */
#include "scenes/AdActivityPanel.h"

#ifndef __EMSCRIPTEN__
#include <SDL.h>
#endif

#include <cmath>
#include <cstdlib>

#include "base/LocalInit.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Bridge.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "sdk/ads/HostAdService.h"
#include "sdk/ads/KuaiShouAds.h"
#include "sdk/ads/SDK.h"
#include "sdk/ads/TikTokAds.h"
#include "sdk/ads/WeChatAds.h"
#include "sdk/bridge/HostStandIn.h"

namespace {
using eng::Color;
using eng::Vec2;
using Outcome = AdActivityPanel::Outcome;
using Kind = AdActivityPanel::Kind;

constexpr int kPanelOrder = 32000;   // over every screen and dialog
constexpr int kBannerOrder = 31000;  // banner and feed blocks sit under a playing advert
constexpr const char* kRewardReport = "rewardVerify";
constexpr const char* kNoStockReport = "AdActivity: 暂无可播放的广告";
constexpr const char* kHostNoStockError = "no advertisement (1004)";

const Color kBackdrop{0.03f, 0.06f, 0.14f, 0.97f};
const Color kVideo{0.22f, 0.64f, 0.78f, 1};
const Color kPill{0, 0, 0, 0.45f};
const Color kWhite = Color::White();

// Empty means no override, so CurrentOutcome goes on to the environment and then to the driver
// check.
std::optional<Outcome> g_outcome;
float g_autoDelay = AdActivityPanel::kDefaultAutoDelay;
eng::Ref<AdActivityPanel> g_showing;
// These slots hold the canvas of a block on screen; ShowBlock reads an empty slot as hidden.
eng::Ref<eng::GameObject> g_banner;
eng::Ref<eng::GameObject> g_feed;

// The advert's texts in the player's language; the native side's own Chinese when the table has none.
std::string Say(const char* key, const char* chinese) {
    return LocalInit::GetOr(key, chinese);
}

bool Headless() {
#ifdef __EMSCRIPTEN__
    return false;  // a page always shows its canvas
#else
    // SDL gives null while no video driver is initialised, which counts as headless just as the
    // offscreen and dummy drivers do. CurrentOutcome then picks Complete, since nobody is there to
    // tap.
    const char* driver = SDL_GetCurrentVideoDriver();
    return !driver || std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy";
#endif
}

// ---- building blocks ----
eng::RectTransform& Place(eng::GameObject* go, Vec2 anchor, Vec2 position, Vec2 size) {
    auto& rt = eng::RectTransform::Of(*go);
    // Both anchors are the same point, so the size is absolute and the position is an offset from
    // that fraction of the parent: {0.5, 0.1} with offset 0 sits centred, a tenth of the way up.
    rt.SetAnchors(anchor, anchor);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return rt;
}

eng::Image* Sliced(eng::GameObject* parent, const char* name, const char* sprite, Vec2 size, Color color) {
    eng::Image* img = eng::UIFactory::CreateImage(parent, name, size, eng::Assets::LoadSprite(sprite), color);
    img->type = eng::Image::Type::Sliced;
    return img;
}

eng::Text* Label(eng::GameObject* parent, const std::string& text, int size, Color color, Vec2 box) {
    eng::Text* t = eng::UIFactory::CreateLabel(parent, text, size, color, box);
    t->raycastTarget = false;
    // Long translations run past the box instead of wrapping; ShowNotice switches its own label
    // back to wrapping.
    t->horizontalOverflow = eng::HorizontalWrapMode::Overflow;
    return t;
}

eng::Canvas* OverlayCanvas(const char* name, int order) {
    eng::Canvas* canvas = eng::UIFactory::CreateCanvas(name, order);
    // A scene load must not take the canvas away, or an advert would vanish midway with its
    // callback unrun.
    eng::DontDestroyOnLoad(canvas->gameObject());
    return canvas;
}

// The advert itself: a bright card with a pulsing picture and a headline.
eng::GameObject* BuildVideo(eng::GameObject* root, Kind kind) {
    eng::Image* video = Sliced(root, "Video", "Image/ui/panel_inner", {960, 1240}, kVideo);
    video->raycastTarget = false;
    Place(video->gameObject(), {0.5f, 0.52f}, {0, 0}, {960, 1240});
    // Sizes cycle through 40, 58 and 76, and the anchors put the columns at 0.1, 0.3, 0.5, 0.7 and
    // 0.9 of the card's width. Animate finds these objects by the name Bubble, so the name must
    // match in both places.
    for (int i = 0; i < AdActivityPanel::kBubbles; ++i) {
        float size = 40.0f + 18.0f * static_cast<float>(i % 3);
        eng::Image* bubble = eng::UIFactory::CreateImage(video->gameObject(), "Bubble", {size, size},
                                                         eng::Assets::LoadSprite("Image/ui/button_round"),
                                                         Color{1, 1, 1, 0.22f});
        bubble->raycastTarget = false;
        Place(bubble->gameObject(), {0.1f + 0.2f * static_cast<float>(i), 0}, {0, 0}, {size, size});
    }
    eng::Image* pic = eng::UIFactory::CreateImage(video->gameObject(), "Picture", {420, 420},
                                                  eng::Assets::LoadSprite("Image/ui/icon_advert"));
    pic->raycastTarget = false;
    pic->preserveAspect = true;
    Place(pic->gameObject(), {0.5f, 0.62f}, {0, 0}, {420, 420});
    const bool reward = kind == Kind::RewardVideo;
    Place(
        Label(video->gameObject(), reward ? Say("ad_rewardtitle", "深海钓王") : Say("ad_othertitle", "海岛度假村"),
              96, kWhite, {900, 140})
            ->gameObject(),
        {0.5f, 0.3f}, {0, 0}, {900, 140});
    Place(Label(video->gameObject(),
                reward ? Say("ad_rewardslogan", "轻点即玩 · 大鱼等你来钓") : Say("ad_otherslogan", "限时特惠 · 立即预订"), 48,
                Color{1, 1, 1, 0.85f}, {900, 80})
              ->gameObject(),
          {0.5f, 0.2f}, {0, 0}, {900, 80});
    eng::Image* tag = Sliced(video->gameObject(), "AdTag", "Image/ui/panel_inner", {132, 64}, kPill);
    tag->raycastTarget = false;
    Place(tag->gameObject(), {0, 1}, {120, -80}, {132, 64});
    // The card pops in with a slight overshoot, on real time (the game may stand still).
    video->transform().SetLocalScale({0.85f, 0.85f, 1});
    // The tween owns the card's scale while Animate writes the picture's scale each frame; pulsing
    // the card instead would overwrite the tween.
    eng::Tweens::Scale(video->transform(), 1.0f, 0.25f).SetEase(eng::Ease::OutBack).SetUpdate(true);
    Place(Label(tag->gameObject(), Say("ad_tag", "广告"), 36, kWhite, {132, 64})->gameObject(), {0.5f, 0.5f}, {0, 0},
          {132, 64});
    // The picture is enough for Animate, which reaches the card, and through it the bubbles, as
    // the picture's parent.
    return pic->gameObject();
}

eng::Image* BuildProgress(eng::GameObject* root) {
    eng::Image* track = Sliced(root, "Progress", "Image/ui/progress_frame", {900, 56}, kWhite);
    track->raycastTarget = false;
    Place(track->gameObject(), {0.5f, 0.1f}, {0, 0}, {900, 56});
    eng::Image* fill = eng::UIFactory::CreateImage(track->gameObject(), "Fill", {900, 56},
                                                   eng::Assets::LoadSprite("Image/ui/progress_fill"), kWhite);
    fill->raycastTarget = false;
    fill->type = eng::Image::Type::Filled;
    fill->fillMethod = eng::Image::FillMethod::Horizontal;
    fill->fillOrigin = eng::Image::Left;
    fill->fillAmount = 0;
    Place(fill->gameObject(), {0.5f, 0.5f}, {0, 0}, {900, 56});
    return fill;
}

// ---- a short notice, the way the native side tells the player there is no advert ----
class AdNotice final : public eng::Component {
public:
    void Update() override {
        // Real time, so the notice goes away even when the game's time scale is 0.
        left_ -= eng::Time::unscaledDeltaTime();
        if (left_ <= 0) eng::Destroy(gameObject());
    }

private:
    float left_ = AdActivityPanel::kNoticeSeconds;
};

void ShowNotice(const std::string& text) {
    if (!eng::World::HasCurrent()) return;
    eng::Canvas* canvas = OverlayCanvas("AdNotice", kPanelOrder);
    eng::Image* pill = Sliced(canvas->gameObject(), "Pill", "Image/ui/panel_inner", {760, 120}, kPill);
    pill->raycastTarget = false;
    Place(pill->gameObject(), {0.5f, 0.22f}, {0, 0}, {760, 120});
    eng::Text* label = Label(pill->gameObject(), text, 44, kWhite, {720, 110});
    // A long note takes two lines, or a smaller size, inside the pill.
    label->horizontalOverflow = eng::HorizontalWrapMode::Wrap;
    label->resizeTextForBestFit = true;
    label->resizeTextMinSize = 28;
    label->resizeTextMaxSize = 44;
    Place(label->gameObject(), {0.5f, 0.5f}, {0, 0}, {720, 110});
    // Sits on the canvas object itself, so its Destroy takes the pill and the label along.
    canvas->gameObject()->AddComponent<AdNotice>();
}

// ---- banner and feed blocks of the Android activity ----
void ShowBlock(eng::Ref<eng::GameObject>& slot, bool show, const char* name, float y, Vec2 size,
               const std::string& text) {
    if (!show) {
        if (slot) eng::Destroy(slot.Get());
        slot = nullptr;
        return;
    }
    // A second show keeps the block that is up, text included. Without this check the slot would
    // be overwritten and the first canvas could no longer be hidden.
    if (slot || !eng::World::HasCurrent()) return;
    eng::Canvas* canvas = OverlayCanvas(name, kBannerOrder);
    eng::Image* block = Sliced(canvas->gameObject(), "Block", "Image/ui/panel", size, kWhite);
    Place(block->gameObject(), {0.5f, y}, {0, 0}, size);
    Place(Label(block->gameObject(), text, 40, Color{0.2f, 0.3f, 0.4f, 1}, size)->gameObject(), {0.5f, 0.5f},
          {0, 0}, size);
    slot = canvas->gameObject();
}

// ---- the native classes ----
// A hosted run whose host calls a person answers (the page's host simulator): the tester decides
// how the advert ends — watched to the end, closed early, or none in stock. False without one.
bool AskHostAdvert(const std::string& unit, std::function<void(bool watchedToEnd)> closed,
                   std::function<void()> noStock) {
    HostStandIn& host = HostStandIn::Instance();
    if (!HostStandIn::Active() || !host.ask) return false;
    // The handlers are copied into the callback, since a person may answer long after this
    // function has returned. Any text other than "complete" or "cancel" counts as no stock.
    host.ask("advert", unit, [closed, noStock](const std::string& outcome) {
        if (outcome == "complete" || outcome == "cancel")
            closed(outcome == "complete");
        else
            noStock();
    });
    // True leaves the whole outcome to that answer; a caller that opened a panel as well would
    // have its request answered twice.
    return true;
}

eng::BridgeValue AndroidReward(const eng::BridgeArgs&) {
    auto closed = [](bool watchedToEnd) {
        // Closed early: the activity reports nothing, as on a phone, but tells the player why
        // nothing came.
        if (watchedToEnd)
            eng::SendMessage(SDK::kObjectName, "HandleRewardVideo", kRewardReport);
        else
            ShowNotice(Say("ad_noreward", HostAdService::kNotEndedTip));
    };
    auto noStock = [] {
        ShowNotice(Say("ad_nostock", HostAdService::kNoAdTip));
        eng::SendMessage(SDK::kObjectName, "FromJava", kNoStockReport);
    };
    if (AskHostAdvert("rewarded video", closed, noStock)) return {};
    // Open gives false with no stock or no world, and closed never runs then, so noStock has to be
    // called here.
    if (!AdActivityPanel::Open(Kind::RewardVideo, closed)) noStock();
    return {};
}

eng::BridgeValue AndroidOther(Kind kind) {
    // There is no callback, so closing one of these adverts is not reported. Open also refuses
    // them while a rewarded video is playing, and that refusal goes out as the no-stock report
    // too.
    if (!AdActivityPanel::Open(kind, {})) eng::SendMessage(SDK::kObjectName, "FromJava", kNoStockReport);
    return {};
}

eng::BridgeValue HostReward(const eng::BridgeArgs& args) {
    std::string receiver = args.size() > 1 ? eng::BridgeText(args[1]) : std::string();
    // Without a receiver there is nobody to send the outcome to, so the call fails at once. A
    // non-empty receiver also proves that there are at least two arguments, which the read of
    // args[0] below relies on.
    if (receiver.empty()) {
        eng::Log::Error("Host advert service: a rewarded video needs a receiver");
        return false;
    }
    auto closed = [receiver](bool watchedToEnd) {
        eng::SendMessage(receiver, HostAdService::kRewardClose, watchedToEnd ? "1" : "0");
    };
    auto noStock = [receiver] { eng::SendMessage(receiver, HostAdService::kRewardError, kHostNoStockError); };
    if (!AskHostAdvert(eng::BridgeText(args[0]), closed, noStock) && !AdActivityPanel::Open(Kind::RewardVideo, closed))
        noStock();
    return true;  // the outcome follows as a message either way
}

eng::BridgeValue HostInterstitial(const eng::BridgeArgs&) {
    // The caller gets the answer directly: false with no stock, without a world, or while a
    // rewarded video is on screen.
    return AdActivityPanel::Open(Kind::Interstitial, {});
}

}  // namespace

// ---- registration and settings ----
void AdActivityPanel::RegisterNativeClasses() {
    eng::Bridge::RegisterClass(
        SDK::kActivityClass,
        {
            {"showRewardVideoAd", AndroidReward},
            {"showInterstitialAd", [](const eng::BridgeArgs&) { return AndroidOther(Kind::Interstitial); }},
            {"showFullVideoAd", [](const eng::BridgeArgs&) { return AndroidOther(Kind::FullVideo); }},
            {"setBannerShow",
             [](const eng::BridgeArgs& a) {
                 // A call without arguments counts as hide.
                 bool show = !a.empty() && eng::BridgeBool(a[0]);
                 ShowBlock(g_banner, show, "AdBanner", 0.045f, {1040, 150},
                           Say("ad_banner", "广告 · 海钓装备限时五折"));
                 return eng::BridgeValue{};
             }},
            {"setFeedShow",
             [](const eng::BridgeArgs& a) {
                 bool show = !a.empty() && eng::BridgeBool(a[0]);
                 ShowBlock(g_feed, show, "AdFeed", 0.16f, {960, 260},
                           Say("ad_feed", "广告 · 周末出海，一起钓大鱼"));
                 return eng::BridgeValue{};
             }},
        });
    // The hosts share the same two handlers; a rewarded result finds its way back by the receiver
    // name in the call, not by the host class.
    for (const char* host : {KuaiShouAds::kHostClass, TikTokAds::kHostClass, WeChatAds::kHostClass})
        eng::Bridge::RegisterClass(host, {{HostAdService::kShowReward, HostReward},
                                          {HostAdService::kShowInterstitial, HostInterstitial}});
}

void AdActivityPanel::Install() {
    RegisterNativeClasses();
    if (!eng::World::HasCurrent()) return;
    // The search catches an SDK object that is in the world but not set as the singleton, which
    // would otherwise get a double.
    if (!SDK::single() && !eng::World::Current().FindObjectOfType<SDK>(true)) SDK::CreateHost();
}

void AdActivityPanel::SetOutcome(std::optional<Outcome> outcome) {
    g_outcome = outcome;
}

void AdActivityPanel::SetAutoDelay(float realSeconds) {
    // Negative delays become 0, which makes a self-played advert close in its first Update.
    g_autoDelay = realSeconds < 0 ? 0 : realSeconds;
}

std::optional<Outcome> AdActivityPanel::ParseOutcome(const std::string& text) {
    if (text == "complete") return Outcome::Complete;
    if (text == "cancel") return Outcome::Cancel;
    if (text == "unavailable") return Outcome::Unavailable;
    if (text == "player") return Outcome::Player;
    return std::nullopt;
}

AdActivityPanel::Outcome AdActivityPanel::CurrentOutcome() {
    if (g_outcome) return *g_outcome;
    // An unset or empty variable is passed over silently and a misspelt one is logged first; the
    // driver check below decides in both cases.
    if (const char* env = std::getenv("TARNWICK_ADS"); env && env[0]) {
        if (auto parsed = ParseOutcome(env)) return *parsed;
        eng::Log::Errorf("TARNWICK_ADS={0} is not complete, cancel, unavailable or player; ignored", env);
    }
    return Headless() ? Outcome::Complete : Outcome::Player;
}

AdActivityPanel* AdActivityPanel::Showing() {
    return g_showing.Get();
}

// ---- the panel ----
bool AdActivityPanel::Open(Kind kind, std::function<void(bool)> done) {
    // Read once and fixed in the panel's flags, so a later SetOutcome changes the next advert and
    // not this one.
    Outcome outcome = CurrentOutcome();
    if (outcome == Outcome::Unavailable || !eng::World::HasCurrent()) return false;
    if (AdActivityPanel* open = g_showing.Get()) {
        // One advert plays at a time. A second rewarded request rides on the one playing and
        // takes over its report; an interstitial gives way to a rewarded video.
        if (open->kind_ == Kind::RewardVideo) {
            if (kind != Kind::RewardVideo) return false;
            open->done_ = std::move(done);
            return true;
        }
        // Reached when the open panel is an interstitial or a full video, whatever the new kind.
        // Finish clears g_showing and runs the old callback before the new panel is built.
        open->Finish(false);
    }
    eng::Canvas* canvas = OverlayCanvas("AdActivityPanel", kPanelOrder);
    eng::GameObject* root = canvas->gameObject();
    auto* panel = root->AddComponent<AdActivityPanel>();
    panel->kind_ = kind;
    panel->done_ = std::move(done);
    panel->autoWatch_ = outcome != Outcome::Player;
    panel->autoComplete_ = outcome == Outcome::Complete;
    // A self-played advert ends after the short delay: at its end (complete) or part-way (cancel).
    if (!panel->autoWatch_)
        panel->duration_ = kind == Kind::RewardVideo ? kRewardSeconds : kInterstitialSeconds;
    else
        panel->duration_ = panel->autoComplete_ ? g_autoDelay : 2 * g_autoDelay + 1;
    panel->remaining_ = panel->duration_;
    // The fields above must be set first: Build reads the kind and ends with a Refresh that uses
    // the times and flags.
    panel->Build();
    g_showing = panel;
    eng::Log::Infof("AdActivity: {0} playing", kind == Kind::RewardVideo ? "reward video" : "interstitial");
    return true;
}

void AdActivityPanel::Build() {
    eng::GameObject* root = gameObject();
    // The backdrop takes every touch, so nothing under the advert reacts.
    eng::UIFactory::CreatePanel(root, "Backdrop", kBackdrop);
    picture_ = BuildVideo(root, kind_);
    if (kind_ == Kind::RewardVideo) progress_ = BuildProgress(root);

    eng::Image* pill = Sliced(root, "Countdown", "Image/ui/panel_inner", {520, 96}, kPill);
    pill->raycastTarget = false;
    Place(pill->gameObject(), {1, 1}, {-400, -110}, {520, 96});
    countdownTxt_ = Label(pill->gameObject(), "", 40, kWhite, {500, 96});
    Place(countdownTxt_->gameObject(), {0.5f, 0.5f}, {0, 0}, {500, 96});

    eng::Button* close = eng::UIFactory::CreateButton(root, "", {120, 120});
    if (auto* bg = close->gameObject()->GetComponent<eng::Image>()) {
        bg->sprite = eng::Assets::LoadSprite("Image/ui/button_round");
        bg->preserveAspect = true;
    }
    Place(close->gameObject(), {1, 1}, {-80, -110}, {120, 120});
    eng::Image* cross = eng::UIFactory::CreateImage(close->gameObject(), "Icon", {72, 72},
                                                    eng::Assets::LoadSprite("Image/ui/icon_close"));
    cross->raycastTarget = false;
    // Capturing this is enough because the button is a child of the panel's own object and is
    // destroyed with it.
    close->onClick.AddListener([this] { OnClickClose(); });
    closeBtn_ = close;

    hintTxt_ = Label(root, "", 44, Color{1, 1, 1, 0.9f}, {1000, 80});
    // For a rewarded video the hint moves up 90 to clear the bar at the same anchor: the 56-high
    // bar ends 28 above the anchor, and the 80-high hint begins at 90 - 40 = 50.
    Place(hintTxt_->gameObject(), {0.5f, 0.1f}, {0, kind_ == Kind::RewardVideo ? 90.0f : 0.0f}, {1000, 80});
    Refresh();
}

void AdActivityPanel::Refresh() {
    // Rounding up keeps the count at 1 until the time has run out: 4.2 seconds left reads 5, and
    // 0.3 reads 1.
    const int seconds = static_cast<int>(std::ceil(remaining_));
    const bool reward = kind_ == Kind::RewardVideo;
    if (reward) {
        countdownTxt_->SetText(finished() ? Say("ad_rewarded", "奖励已获得")
                                          : LocalInit::FillIn(Say("ad_rewardin", "{0} 秒后可获得奖励"),
                                                              {std::to_string(seconds)}));
        hintTxt_->SetText(finished() ? Say("ad_claimhint", "点击右上角 × 领取奖励")
                                     : Say("ad_watchhint", "看完视频即可获得奖励"));
        // With 5 seconds in all and 2 left the bar stands at 1 - 2/5 = 0.6. A duration of 0,
        // possible with an auto delay of 0, would divide by zero, so it shows a full bar instead.
        if (progress_) progress_->fillAmount = duration_ > 0 ? 1 - remaining_ / duration_ : 1;
    } else {
        countdownTxt_->SetText(LocalInit::FillIn(Say("ad_closein", "{0} 秒后关闭"), {std::to_string(seconds)}));
        hintTxt_->SetText(elapsed_ >= kSkipAfterSeconds ? Say("ad_skiphint", "可点击右上角 × 跳过") : "");
    }
    // An interstitial may be skipped after a moment; a rewarded video may be closed at any time.
    if (closeBtn_) closeBtn_->gameObject()->SetActive(reward || elapsed_ >= kSkipAfterSeconds || autoWatch_);
    Animate();
}

// The picture breathes and bubbles rise through the card, so the "video" visibly plays.
void AdActivityPanel::Animate() {
    if (!picture_) return;
    // The scale swings between 0.94 and 1.06, once in about 1.6 seconds.
    float s = 1 + 0.06f * std::sin(elapsed_ * 4);
    picture_->transform().SetLocalScale({s, s, 1});
    eng::Transform* card = picture_->transform().parent();
    int bubble = 0;
    for (int i = 0; card && i < card->childCount(); ++i) {
        eng::GameObject& child = card->GetChild(i)->gameObject();
        if (child.name() != "Bubble") continue;
        // A bubble climbs from 40 to 1200 on the 1240-high card in 1 / 0.35, about 2.9 seconds,
        // and starts again at the bottom. The step of 0.37 spreads them: at time 0 the five phases
        // are 0, 0.37, 0.74, 0.11 and 0.48.
        float phase = std::fmod(elapsed_ * 0.35f + 0.37f * static_cast<float>(bubble), 1.0f);
        float sway = 24 * std::sin(elapsed_ * 2 + static_cast<float>(bubble));
        eng::RectTransform::Of(child).SetAnchoredPosition({sway, 40 + phase * 1160});
        ++bubble;
    }
}

void AdActivityPanel::Update() {
    if (closed_) return;
    elapsed_ += eng::Time::unscaledDeltaTime();
    remaining_ = duration_ - elapsed_ > 0 ? duration_ - elapsed_ : 0;
    Refresh();
    if (autoWatch_) {
        // A self-played advert goes by the delay instead of the countdown and reports the outcome
        // chosen in Open.
        if (elapsed_ >= g_autoDelay) Finish(autoComplete_);
        return;
    }
    // A rewarded video is left out: when its countdown ends it stays up until the player taps
    // close to take the reward.
    if (kind_ != Kind::RewardVideo && finished()) Finish(true);
}

void AdActivityPanel::OnClickClose() {
    if (closed_) return;
    // Mirrors the condition under which Refresh shows the button, so a call that does not come
    // from a visible button obeys the same rule.
    if (kind_ != Kind::RewardVideo && elapsed_ < kSkipAfterSeconds && !autoWatch_) return;
    // Closing a 5-second rewarded video after 3 seconds gives false, and after 5 or more gives
    // true.
    Finish(finished());
}

void AdActivityPanel::Finish(bool watchedToEnd) {
    // The first close wins, so the callback cannot run twice if a tap and the clock end the advert
    // together.
    if (closed_) return;
    closed_ = true;
    if (g_showing.Get() == this) g_showing = nullptr;
    // The callback is moved to a local and run last, after the slot is cleared and the object is
    // given up for destruction. It may therefore call Open for another advert at once, and nothing
    // in this panel is touched after it.
    auto done = std::move(done_);
    done_ = nullptr;
    eng::Destroy(gameObject());
    if (done) done(watchedToEnd);
}

void AdActivityPanel::OnDestroy() {
    // Clears the slot when the object goes by another way than Finish. The comparison keeps a
    // newer panel in the slot if this one is destroyed after being replaced.
    if (g_showing.Get() == this) g_showing = nullptr;
}
