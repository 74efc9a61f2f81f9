/*
 * Runs a staged reward track in which held scales fill a grid cell by cell. The record keeps cnob
 * (scales in hand), cache (paid towards the next cell), used (cells filled) and progress (stage
 * reached); nowIndex is the stage on view and may be an earlier one. PressDown starts FireLoop,
 * which spends scales until PressUp, an empty hand or a full grid. A full grid starts FinishAnim,
 * during which waitFinishAnim blocks firing, browsing, claiming and closing; then ClickGet pays
 * out and moves progress on. RefreshDraw must run before RefreshReward, which reads usedCount and
 * total.
 */
#include "activities/ActivityLongMenView.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "activities/ActivityText.h"
#include "base/EventKeys.h"
#include "base/EventManager.h"
#include "core/ResourceManager.h"
#include "core/SoundManager.h"
#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tween.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace {

using ActivityText::Get;
using ActivityText::SetActive;
using ActivityText::SetText;
using ActivityText::Tip;

constexpr float kTitleFrom = 3;
constexpr float kTitleSeconds = 0.2f;
constexpr int kCrackEvery = 15;  // frames between the cracks of the completion animation
constexpr float kShipPreviewScale = 0.7f;
constexpr float kRolePreviewScale = 1.2f;
constexpr eng::Vec2 kRolePreviewAt{0, -80};

void PlayCrack() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("Crack");
}

bool Has(const std::vector<int>& list, int id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// The first `count` characters (code points) of UTF-8 `text`.
std::string Prefix(const std::string& text, size_t count) {
    // Each pass takes one lead byte and the 10xxxxxx bytes after it, so a character is not cut in
    // two. For 龙ab and count 2 the cut is at byte 4; a count past the end gives the whole text.
    size_t at = 0;
    for (size_t n = 0; n < count && at < text.size(); ++n) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    }
    return text.substr(0, at);
}

size_t Characters(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

void ActivityLongMenView::Awake() {
    RegisterInstance();
}

void ActivityLongMenView::OnDestroy() {
    UnregisterInstance();
}

ActivityLongMen& ActivityLongMenView::LongMen() {
    return GameData::Single().LongMen();
}

const ActivityLongMenView::IReward* ActivityLongMenView::Stage(int index) const {
    if (index < 0 || index >= static_cast<int>(rewardCfg.size())) return nullptr;
    return &rewardCfg[static_cast<size_t>(index)];
}

// Whole scales per cell, with the remainder dropped: 1010 scales over 5 × 4 cells cost 50 each. It
// is 0 without a stage or cells, and when linCast is smaller than the cell count; FireLoop then
// still takes one scale per cell.
int ActivityLongMenView::CellCost(int index) const {
    const IReward* stage = Stage(index);
    const int cells = stage ? stage->xCount * stage->yCount : 0;
    return cells > 0 ? stage->linCast / cells : 0;
}

// ---- opening and drawing

void ActivityLongMenView::Show() {
    const ActivityLongMen& longMen = LongMen();
    eng::Log::Info(longMen.ToJson().dump());
    SetActive(editorPanel, developmentRun);
    // −1 makes RefreshReward rebuild the preview on each opening.
    unlockIndex = -1;
    nowIndex = std::clamp(longMen.progress, 0, std::max(0, static_cast<int>(rewardCfg.size()) - 1));
    SetActive(lin, false);
    SetText(tTxt, "");
    AnimPopupShow();
    RefreshDraw();
    RefreshReward();
}

void ActivityLongMenView::RefreshDraw() {
    // Must empty placed_ here: RefreshShoot lays the saved scales out again only when it is empty.
    ClearPlaced();
    if (pressImage) pressImage->color.a = 1;
    waitFinishAnim = false;
    const ActivityLongMen& longMen = LongMen();
    // `used` belongs to the stage reached; an earlier stage starts from 0 and RefreshShoot then
    // draws it as complete.
    usedCount = nowIndex == longMen.progress ? longMen.used : 0;
    SetText(tTotal, fmt::format("{0}", longMen.cnob));

    const IReward* stage = Stage(nowIndex);
    gridX = stage ? stage->xCount : 1;
    gridY = stage ? stage->yCount : 1;
    total = static_cast<float>(gridX * gridY);
    mat = gridMaterial ? gridMaterial->Clone() : eng::Material::Create("Custom/Grid", "LongMenGrid");
    mat->SetInt("_GridX", gridX);
    mat->SetInt("_GridY", gridY);
    if (animGrid) animGrid->material = mat;
    if (linParent) {
        const eng::Vec2 area = eng::RectTransform::Of(*linParent).size();
        vec = {gridX > 0 ? area.x / static_cast<float>(gridX) : 0, gridY > 0 ? area.y / static_cast<float>(gridY) : 0};
    }

    const int count = static_cast<int>(rewardCfg.size());
    SetActive(btnLeft, nowIndex > 0);
    // Browsing is held to the stages reached by hiding this button; ClickRight itself stops only
    // at the end of the list.
    SetActive(btnRight, nowIndex < longMen.progress && nowIndex < count - 1);
    SetActive(handNext, nowIndex < longMen.progress && longMen.progress < kLastStage);

    if (stage) {
        if (title) title->sprite = stage->title;
        SetText(tName, ActivityText::Get(stage->name.c_str(), stage->name.c_str()));
        if (animDef) animDef->sprite = stage->back;
        if (animGrid) animGrid->sprite = stage->back;
        if (lin) lin->transform().SetLocalScale({stage->linScale, stage->linScale, 1});
    }
    RefreshAnimGrid();
    // Follows RefreshAnimGrid because it overwrites the fraction with 100% on a closed stage, and
    // it needs vec and the scale of lin from above to lay out scales.
    RefreshShoot();
    if (title) {
        eng::Transform& t = title->transform();
        eng::Tweens::Kill(&t);
        t.SetLocalScale({kTitleFrom, kTitleFrom, 1});
        eng::Tweens::Scale(t, 1.0f, kTitleSeconds).SetUpdate(true);
    }
}

void ActivityLongMenView::RefreshAnimGrid() {
    progressFraction = total > 0 ? std::clamp(static_cast<float>(usedCount) / total, 0.0f, 1.0f) : 0.0f;
    if (mat) mat->SetFloat("_Progress", progressFraction);
    if (progress) progress->SetValueWithoutNotify(progressFraction);
    SetText(tProgress, fmt::format("{0:.0f}%", progressFraction * 100));
    // waitFinishAnim keeps a further call from starting the animation again while it runs. A grid
    // that was full but unclaimed when the window closed gets here on the next opening and replays
    // it.
    if (static_cast<float>(usedCount) >= total && !waitFinishAnim) {
        StopCoroutine(finishing_);
        finishing_ = StartCoroutine(FinishAnim());
    }
}

void ActivityLongMenView::RefreshShoot() {
    const ActivityLongMen& longMen = LongMen();
    const bool done = static_cast<float>(usedCount) >= total || nowIndex < longMen.progress;
    // canFire says the stage is still open, takes that there are scales to spend as well. With an
    // open stage and no scales the button is grey but keeps its firing label.
    const bool canFire = !done && !longMen.finished;
    const bool takes = canFire && longMen.cnob > 0;
    if (btnShoot) btnShoot->SetInteractable(takes);
    if (shootGray) shootGray->SetGrayscale(takes ? 0.0f : 1.0f);
    SetText(tShoot, canFire ? Get("longmen_shoot", kShoot) : Get("longmen_done", kDone));
    if (!canFire) {
        if (mat) mat->SetFloat("_Progress", 1);
        if (progress) progress->SetValueWithoutNotify(1);
        SetText(tProgress, "100%");
        SetActive(handShoot, false);
        const IReward* stage = Stage(nowIndex);
        StopTyping();
        typing_ = StartCoroutine(TypeText(stage ? Get(stage->showTxt.c_str(), stage->showTxt.c_str()) : std::string()));
        return;
    }
    StopTyping();
    SetText(tTxt, "");
    SetActive(handShoot, longMen.cnob > kHandScales);
    // PressUp also comes through here with scales already on the grid; without the empty test they
    // would be laid twice.
    if (nowIndex == longMen.progress && placed_.empty())
        for (int k = 0; k < longMen.used; ++k) PlaceScale(k, false);
}

void ActivityLongMenView::StopTyping() {
    StopCoroutine(typing_);
    typing_ = {};
}

// `text` is taken by value because the coroutine runs on after the caller's string is gone.
eng::Routine ActivityLongMenView::TypeText(std::string text) {
    SetText(tTxt, "");
    const size_t n = Characters(text);
    for (size_t shown = 1; shown <= n; ++shown) {
        co_await eng::Seconds{kTypeSeconds};
        SetText(tTxt, Prefix(text, shown));
    }
}

// ---- placed scales

eng::Vec2 ActivityLongMenView::CellPosition(int k) const {
    // At least 1, so % and / have no zero divisor. With 5 columns and 40 × 30 cells, k = 7 is
    // column 2, row 1 and lands at (100, −45).
    const int gx = std::max(1, gridX);
    // The cell's top left corner from the grid area's top left, row by row; the scale sits in its middle.
    return {vec.x * static_cast<float>(k % gx) + vec.x / 2, -vec.y * static_cast<float>(k / gx) - vec.y / 2};
}

void ActivityLongMenView::PlaceScale(int k, bool fly) {
    const eng::Template* templ = eng::Templates::Find(linPrefab);
    if (!templ || !linParent) return;
    eng::GameObject* obj = eng::Instantiate(*templ, linParent.Get());
    obj->SetActive(true);
    if (lin) obj->transform().SetLocalScale(lin->transform().localScale());
    eng::RectTransform& rt = eng::RectTransform::Of(*obj);
    rt.SetAnchors({0, 1}, {0, 1});
    const eng::Vec2 cell = CellPosition(k);
    // Listed before the flight starts, so ClearPlaced can also remove a scale in mid-air.
    placed_.emplace_back(obj);
    if (!fly || !animStart) {
        rt.SetAnchoredPosition(cell);
        return;
    }
    rt.SetAnchoredPosition(eng::RectTransform::Of(*animStart).anchoredPosition());
    eng::Ref<eng::RectTransform> ref(&rt);
    eng::Tweens::To([ref] { return ref ? ref->anchoredPosition() : eng::Vec2{}; },
                    [ref](eng::Vec2 v) {
                        if (ref) ref->SetAnchoredPosition(v);
                    },
                    cell, kFlySeconds)
        .SetTarget(obj);
}

void ActivityLongMenView::ClearPlaced() {
    for (auto& obj : placed_)
        if (obj) eng::Destroy(obj.Get());
    placed_.clear();
}

// ---- firing

void ActivityLongMenView::PressDown() {
    if (waitFinishAnim || Firing()) return;
    if (btnShoot && !btnShoot->interactable()) return;
    ActivityLongMen& longMen = LongMen();
    if (longMen.cnob <= 0) return;
    _cacheCount = longMen.cnob;
    eng::Log::Info("PressDown");
    if (pressImage) pressImage->color.a = 0.5f;
    firing_ = StartCoroutine(FireLoop());
}

eng::Routine ActivityLongMenView::FireLoop() {
    co_await eng::Seconds{kShotSeconds};
    const int cost = CellCost(nowIndex);
    ActivityLongMen& longMen = LongMen();
    if (longMen.cnob <= 0) {
        Tip(Get("longmen_noscales", kNoScales));
        RefreshShoot();
        firing_ = {};
        co_return;
    }
    // One scale for every 0.01 s held, however long a frame lasts.
    float held = kShotSeconds;
    while (true) {
        // A frame of 0.035 s at 0.01 s a shot fires three scales and carries 0.005 s over. Both
        // limits are tested before each shot, so cnob does not drop below 0 and a full grid takes
        // no more.
        while (held >= kShotSeconds) {
            held -= kShotSeconds;
            if (longMen.cnob <= 0 || static_cast<float>(usedCount) >= total) {
                firing_ = {};
                co_return;
            }
            --longMen.cnob;
            ++longMen.cache;
            SetText(tTotal, fmt::format("{0}", longMen.cnob));
            // cache lives in the record, so a cell paid in part goes on from there at the next
            // press. At cost 50 the fiftieth scale fills the cell and cache returns to 0.
            if (longMen.cache >= cost) {
                ++longMen.used;
                longMen.cache = 0;
                // usedCount is the index of the next free cell, so place first and count after.
                PlaceScale(usedCount, true);
                ++usedCount;
                // May start FinishAnim, which saves at once, so used and cache must be up to date
                // by now.
                RefreshAnimGrid();
                PlayCrack();
            }
            if (static_cast<float>(usedCount) >= total) {
                firing_ = {};
                co_return;
            }
        }
        co_await eng::NextFrame{};
        held += eng::Time::deltaTime();
    }
}

void ActivityLongMenView::PressUp() {
    if (waitFinishAnim) return;
    eng::Log::Info("PressUp");
    if (pressImage) pressImage->color.a = 1;
    StopCoroutine(firing_);
    firing_ = {};
    if (LongMen().cnob != _cacheCount) {
        _cacheCount = LongMen().cnob;
        GameData::Single().SaveData();
    }
    RefreshShoot();
}

eng::Routine ActivityLongMenView::FinishAnim() {
    // PressUp returns early while waitFinishAnim is set, so the scales spent on the last cells are
    // saved here.
    GameData::Single().SaveData();
    waitFinishAnim = true;
    // A firing loop that filled the last cell ends by itself; a held button stays held.
    if (pressImage) pressImage->color.a = 1;
    co_await eng::EndOfFrame{};
    const int n = static_cast<int>(placed_.size());
    // At least one, or a grid with fewer scales than kClearedPerFrame would hide 0 per frame and
    // never end.
    const int perFrame = std::max(1, n / kClearedPerFrame);
    int frame = 0;
    for (size_t hidden = 0; hidden < placed_.size();) {
        for (int i = 0; i < perFrame && hidden < placed_.size(); ++i, ++hidden)
            if (placed_[hidden]) placed_[hidden]->SetActive(false);
        if (++frame % kCrackEvery == 0) PlayCrack();
        co_await eng::NextFrame{};
    }
    waitFinishAnim = false;
    finishing_ = {};
    RefreshShoot();
    RefreshReward();
}

// ---- the reward

void ActivityLongMenView::ShowPreview(const IReward& reward) {
    if (preview_) eng::Destroy(preview_.Get());
    preview_ = nullptr;
    const bool ship = reward.rewardType == RewardType::ship;
    const bool skin = ship || reward.rewardType == RewardType::role;
    if (rewardIcon) {
        rewardIcon->gameObject()->SetActive(!skin);
        rewardIcon->sprite = ResourceManager::Single().LoadSprite(reward.rewardType == RewardType::bait ? kBaitIcon : kMoneyIcon);
    }
    // Coins and bait say how many; a role or ship says its name beside its preview.
    SetText(tReward, skin ? ActivityText::Get(fmt::format("{0}_{1}", ship ? "ship" : "role", reward.gen).c_str(), "")
                          : fmt::format("x{0}", reward.gen));
    if (!modelParent || !skin) return;
    const std::string path = fmt::format(fmt::runtime(ship ? kShipPreview : kRolePreview), reward.gen);
    const eng::Template* templ = eng::Templates::Find(path);
    if (!templ) {
        eng::Log::Error("ActivityLongMenView: no preview " + path);
        return;
    }
    eng::GameObject* obj = eng::Instantiate(*templ, modelParent.Get());
    const float s = ship ? kShipPreviewScale : kRolePreviewScale;
    obj->transform().SetLocalScale({s, s, 1});
    if (!ship) eng::RectTransform::Of(*obj).SetAnchoredPosition(kRolePreviewAt);
    preview_ = obj;
}

void ActivityLongMenView::RefreshReward() {
    const ActivityLongMen& longMen = LongMen();
    // Read before unlockIndex is brought up to date below, so the first call after Show is not
    // claimable; with a full grid FinishAnim calls again and opens the button.
    const bool claimable = static_cast<float>(usedCount) >= total && nowIndex == unlockIndex && !longMen.finished;
    if (btnGet) btnGet->SetInteractable(claimable);
    if (getGray) getGray->SetGrayscale(claimable ? 0.0f : 1.0f);
    SetActive(handGet, claimable);
    // The preview follows the stage reached, not the one on view, and is rebuilt just when that
    // changes.
    if (unlockIndex != longMen.progress) {
        unlockIndex = longMen.progress;
        if (const IReward* stage = Stage(unlockIndex)) ShowPreview(*stage);
    }
    SetText(tGet, longMen.finished ? Get("longmen_claimed", kClaimed)
                  : claimable      ? Get("longmen_claim", kClaim)
                                   : Get("longmen_notdone", kNotDone));
}

void ActivityLongMenView::ClickGet() {
    if (waitFinishAnim) return;
    ActivityLongMen& longMen = LongMen();
    const bool claimable = static_cast<float>(usedCount) >= total && nowIndex == unlockIndex && !longMen.finished;
    if (!claimable) return;
    longMen.used = 0;
    longMen.cache = 0;
    // With the count at 0 a second click fails the claimable test, so a stage pays once.
    usedCount = 0;
    int next = longMen.progress + 1;
    // Past the last stage progress stays at kLastStage and `finished` closes it; otherwise the
    // last stage would open again empty.
    if (next > kLastStage) {
        longMen.finished = true;
        next = kLastStage;
    }
    SetActive(btnLeft, nowIndex > 0);
    SetActive(btnRight, nowIndex < next);
    SetActive(handNext, nowIndex < next);
    SetActive(handGet, false);
    longMen.progress = next;

    GameData& data = GameData::Single();
    // unlockIndex still names the claimed stage although progress has moved on; RefreshReward
    // changes it, so the payout comes first.
    if (const IReward* stage = Stage(unlockIndex)) {
        switch (stage->rewardType) {
            case RewardType::money:
                data.AddMoney(stage->gen);
                break;
            case RewardType::bait:
                data.SetBait(data.Bait() + stage->gen);
                break;
            case RewardType::role:
                // A role already owned is not listed twice, and nothing is paid in its place;
                // ships below work alike.
                if (!Has(data.Roles(), stage->gen)) data.Roles().push_back(stage->gen);
                break;
            case RewardType::ship:
                if (!Has(data.Ships(), stage->gen)) data.Ships().push_back(stage->gen);
                break;
        }
    }
    data.SaveData();
    data.SaveUnion();
    RefreshReward();
    Tip(Get("longmen_claimedtip", kClaimedTip));
}

// ---- browsing and closing

void ActivityLongMenView::ClickLeft() {
    if (waitFinishAnim || nowIndex <= 0) return;
    --nowIndex;
    RefreshDraw();
}

void ActivityLongMenView::ClickRight() {
    if (waitFinishAnim || nowIndex >= static_cast<int>(rewardCfg.size()) - 1) return;
    ++nowIndex;
    RefreshDraw();
}

void ActivityLongMenView::ClickClose() {
    if (waitFinishAnim) return;
    Hide();
}

void ActivityLongMenView::Hide() {
    // PressUp comes first: it stops and saves a running shot, and its RefreshShoot may start
    // typing or lay scales, which the two calls after it clean up.
    PressUp();
    StopTyping();
    ClearPlaced();
    AnimPopupHide();
    EventManager::Single().InvokeEvent(EventKeys::refresh_money, 0);
}

// ---- development panel

void ActivityLongMenView::ClickAddLonglin() {
    LongMen().cnob += 100;
    RefreshDraw();
    RefreshReward();
}

void ActivityLongMenView::ClickDeletData() {
    ActivityLongMen& longMen = LongMen();
    longMen.cnob = 0;
    longMen.used = 0;
    longMen.cache = 0;
    longMen.progress = 0;
    longMen.finished = false;
    Tip(Get("longmen_cleared", kCleared));
    // Closing is enough to refresh: Show reads the stage, the grid and the reward from the record
    // again.
    ClickClose();
}
