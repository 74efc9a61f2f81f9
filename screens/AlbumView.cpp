/*
 * Runs the album screen: sorts the configured catches into tabs, adds up their stars, and draws
 * the entries, the progress bar and the reward boxes. Show resets the pop-ups and calls Init,
 * which rebuilds the lists and totals from config and saved data and then selects the fish tab
 * through ClickType. Each change of tab redraws everything through RefreshUI. A tap on a reward
 * box either pays it out or previews it in albumPropBox, while a tap on an entry comes back
 * through ClickPropShow.
 */
#include "screens/AlbumView.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/LocalInit.h"
#include "core/SoundManager.h"
#include "data/ConfigInit.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "screens/AlbumItem.h"
#include "screens/AlbumPropBox.h"
#include "screens/AlbumPropShow.h"
#include "sdk/ads/AdDisplayManager.h"
#include "sdk/ads/AdsBridge.h"
#include "ui/GrayscaleController.h"
#include "ui/Tips.h"

namespace {

using FishType = GameConfig::FishType;

bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool Is(const IFishConfig& fish, FishType type) {
    return fish.type == static_cast<int>(type);
}

// Returns null after logging when either the template or the parent is missing; the message names
// the prefab in both cases, so a missing parent looks the same in the log.
eng::GameObject* Make(const std::string& prefab, eng::GameObject* where) {
    const eng::Template* templ = eng::Templates::Find(prefab);
    if (!templ || !where) {
        eng::Log::Error("没有找到资源：" + prefab);
        return nullptr;
    }
    eng::GameObject* obj = eng::Instantiate(*templ, where);
    obj->SetActive(true);
    return obj;
}

}  // namespace

// Registration is what lets the static Open and the entries' ClickShow find this view through
// Instance().
void AlbumView::Awake() {
    RegisterInstance();
}

void AlbumView::OnDestroy() {
    // The bar's tween is registered under the image itself, so it is killed by that pointer and
    // not by a transform.
    if (progressStar) eng::Tweens::Kill(progressStar.Get());
    UnregisterInstance();
}

void AlbumView::Open() {
    if (AlbumView* view = Instance()) view->Show();
}

void AlbumView::Show() {
    if (item) item->gameObject()->SetActive(false);
    if (boxItem) boxItem->SetActive(false);
    // A pop-up left open or half closed by the last visit starts over.
    if (albumPropBox) {
        // A close tween still running would hide the pop-up again when it completed. Once it is
        // killed, the waiting flag has to be cleared by hand.
        if (albumPropBox->grid) eng::Tweens::Kill(&albumPropBox->grid->transform());
        albumPropBox->isWaiting = false;
        albumPropBox->gameObject()->SetActive(false);
    }
    if (albumPropShow) {
        if (albumPropShow->mes) eng::Tweens::Kill(&albumPropShow->mes->transform());
        albumPropShow->isWaiting = false;
        albumPropShow->gameObject()->SetActive(false);
    }
    AnimPopupShow();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("ShopOpen");
    Init();
    AdDisplayManager::ShowCornerCustomAd(true);
}

void AlbumView::Hide() {
    if (!IsOpen() || waiting) return;
    AnimPopupHide();
    AdDisplayManager::ShowCornerCustomAd(false);
    AdDisplayManager::ShowMainCustomAd(true);
}

void AlbumView::ClickClose() {
    // Repeats Hide's own test so that no interstitial appears when Hide would have done nothing.
    if (!IsOpen() || waiting) return;
    Hide();
    AdsBridge::instance().ShowInterstitial(AdKeys::key1);
}

void AlbumView::Init() {
    fishStars = debStars = otherStars = perfectStars = 0;
    // Tabs count from 1, so 0 means none selected. Without this reset, reopening on the fish tab
    // would make the ClickType call at the end of Init return early and draw nothing.
    nowTypeIndex = 0;
    typeFish.clear();
    typeOther.clear();
    typeDebris.clear();
    typePerfect.clear();

    fishCfg.clear();
    if (ConfigInit* config = ConfigInit::Instance()) fishCfg = config->FishConfigs();
    // Shallowest first, with ties broken by id: depths 5, 5 and 2 with ids 9, 3 and 7 come out as
    // 7, 3, 9. The tab lists are filled in this order.
    std::stable_sort(fishCfg.begin(), fishCfg.end(), [](const auto& a, const auto& b) {
        return a->minDepth != b->minDepth ? a->minDepth < b->minDepth : a->id < b->id;
    });

    GameData& data = GameData::Single();
    int fishTotal = 0, debrisTotal = 0, perfectTotal = 0;
    for (const ConfigPtr<IFishConfig>& fish : fishCfg) {
        const bool caught = Contains(data.Albums(), fish->id);
        if (Is(*fish, FishType::Fish)) {
            typeFish.emplace_back(fish->id, fish);
            fishTotal += fish->star;
            if (caught) fishStars += fish->star;
        } else if (Is(*fish, FishType::SeaFood)) {
            typeDebris.emplace_back(fish->id, fish);
            debrisTotal += fish->star;
            if (caught) debStars += fish->star;
        }
        // Not an else branch: a catch with scales counts here as well as in its own tab. A 3 star
        // fish with scales adds 6 to the possible total, and gives 3 when caught and 3 more when
        // its id is in the perfect list.
        if (fish->scaleCount > 0 && !Is(*fish, FishType::ActivityFish) &&
            !Is(*fish, FishType::ActivityItem)) {
            typePerfect.emplace_back(fish->id, fish);
            perfectTotal += fish->star;
            if (Contains(data.Prefect(), fish->id)) perfectStars += fish->star;
        }
    }
    totleStars = fishTotal + debrisTotal + perfectTotal;
    totleGetedStars = fishStars + debStars + otherStars + perfectStars;
    eng::Log::Info(fmt::format("鱼的星星:{0},垃圾的星星:{1},其他的星星:{2},完美刮鳞的星星:{3},总星星:{4}",
                               fishTotal, debrisTotal, 0, perfectTotal, totleStars));
    eng::Log::Info(fmt::format("已获得鱼:{0},已获得垃圾:{1},已获得其他:{2},已获得完美刮鳞:{3},获得总星:{4}",
                               fishStars, debStars, otherStars, perfectStars, totleGetedStars));
    // Raised only after the log line, which still shows the real sum; from here on the total is at
    // least 1.
    if (totleStars <= 0) totleStars = 1;
    ClickType(kFish);
}

void AlbumView::ClickType(int index) {
    // A tap on the tab already shown rebuilds nothing and does not restart the bar.
    if (index == nowTypeIndex) return;
    eng::Log::Info(fmt::format("点击了类型：{0}", index));
    nowTypeIndex = index;
    // Button positions start at 0 and tab indexes at 1, so index 1 highlights button 0.
    for (size_t i = 0; i < btnTypes.size(); ++i)
        if (btnTypes[i]) btnTypes[i]->sprite = spSelect[static_cast<int>(i) + 1 == index ? 1 : 0];
    RefreshUI();
}

// The reference points at a member list that Init clears and refills, so it should not be kept
// across a call to Init.
const AlbumView::Entries& AlbumView::Collection(int index) const {
    switch (index) {
        case kFish:
            return typeFish;
        case kDebris:
            return typeDebris;
        case kPerfect:
            return typePerfect;
        default:
            return typeOther;
    }
}

void AlbumView::RefreshUI() {
    // Runs on every tab change too, so the bar fills from zero again and the boxes are rebuilt
    // although the totals are the same.
    RefreshStars();
    MakeEntries();
}

void AlbumView::ClearObjects() {
    for (auto& entry : objs)
        if (entry) eng::Destroy(entry->gameObject());
    objs.clear();
}

void AlbumView::MakeEntries() {
    // Clearing comes before the index test, so an index without a list leaves the page empty.
    ClearObjects();
    if (nowTypeIndex != kFish && nowTypeIndex != kDebris && nowTypeIndex != kPerfect) return;
    // The perfect tab checks a different list, so a fish can be unlocked in the fish tab and still
    // locked here.
    const std::vector<int>& earned =
        nowTypeIndex == kPerfect ? GameData::Single().Prefect() : GameData::Single().Albums();
    eng::GameObject* where = item ? item->gameObject()->parent() : nullptr;
    for (const auto& [id, fish] : Collection(nowTypeIndex)) {
        eng::GameObject* obj = Make(itemPrefab, where);
        // A missing template or parent would fail for every entry alike, so the loop stops after
        // one log line.
        if (!obj) return;
        AlbumItem* entry = obj->GetComponent<AlbumItem>();
        if (!entry) continue;
        entry->RefreshUI(fish, Contains(earned, id));
        objs.emplace_back(entry);
    }
}

void AlbumView::RefreshStars() {
    if (tStarNum) tStarNum->SetText(fmt::format("{0}", totleGetedStars));
    // The conditional yields a temporary vector, which the const reference keeps alive until the
    // function ends.
    const auto& rewards = ConfigInit::Instance() ? ConfigInit::Instance()->StarRewardConfig()
                                                 : std::vector<ConfigPtr<IStarRewardConfig>>{};
    // The last reward's threshold is the full length of the bar, which relies on the rewards being
    // listed in ascending order.
    const float max = rewards.empty() ? 0.0f : static_cast<float>(rewards.back()->condition);
    if (eng::Image* bar = progressStar.Get()) {
        eng::Tweens::Kill(bar);
        bar->fillAmount = 0;
        // With a last threshold of 200, 50 stars fill the bar to 0.25 and 250 stars stop at 1.
        const float to = max > 0 ? std::clamp(static_cast<float>(totleGetedStars) / max, 0.0f, 1.0f) : 0.0f;
        eng::Ref<eng::Image> target(bar);
        // This tween drives a plain number, so SetTarget ties it to the image; the Kill calls here
        // and in OnDestroy find it that way.
        eng::Tweens::Number(0, to, kBarSeconds,
                            [target](float v) {
                                if (target) target->fillAmount = v;
                            })
            .SetEase(eng::Ease::Linear)
            .SetUpdate(true)
            .SetTarget(bar);
    }
    MakeBoxes();
}

namespace {
// Where a box of `boxWidth` for threshold position `x` goes, given the last x of each row
// (updated).
eng::Vec2 BoxPlace(float x, float boxWidth, float lastX[2]) {
    // Boxes whose thresholds lie close together take turns on a second row; when both rows are
    // taken there, the box moves right along the row that frees first, so none overlap.
    int row = x - lastX[0] >= boxWidth ? 0 : x - lastX[1] >= boxWidth ? 1 : -1;
    // For boxes 80 wide wanted at 0, 30 and 50: the first takes row 0, the second row 1, and the
    // third fits neither. Row 0 frees first, so it goes there at 0 + 80 = 80.
    if (row < 0) {
        row = lastX[0] <= lastX[1] ? 0 : 1;
        x = lastX[row] + boxWidth;
    }
    // Keeps the place actually used, not the one wanted, so the next box is measured against a
    // shifted neighbour correctly.
    lastX[row] = x;
    return {x, AlbumView::kBoxY - static_cast<float>(row) * AlbumView::kBoxRowStep};
}

}  // namespace

void AlbumView::MakeBoxes() {
    for (auto& box : boxs)
        if (box) eng::Destroy(box.Get());
    boxs.clear();
    ConfigInit* config = ConfigInit::Instance();
    if (!config || !boxParent) return;
    const auto& rewards = config->StarRewardConfig();
    if (rewards.empty()) return;
    // At least 1, because the thresholds are divided by it below.
    const float max = std::max(1, rewards.back()->condition);
    const float width = eng::RectTransform::Of(*boxParent).rect().width;
    const std::vector<int>& opened = GameData::Single().StarsBoxs();
    eng::Ref<AlbumView> self(this);
    // Far to the left of any real position, so both rows start free and the first box lands on row
    // 0.
    float lastX[2] = {-1e9f, -1e9f};
    for (const ConfigPtr<IStarRewardConfig>& reward : rewards) {
        eng::GameObject* box = Make(boxPrefab, boxParent.Get());
        if (!box) return;
        box->SetName(fmt::format("Box_{0}", reward->id));
        if (auto* grey = box->GetComponent<GrayscaleController>())
            grey->SetGrayscale(totleGetedStars < reward->condition ? 1.0f : 0.0f);
        if (auto* picture = box->GetComponent<eng::Image>())
            picture->sprite = spBoxs[Contains(opened, reward->id) ? 1 : 0];
        if (eng::Transform* label = box->transform().Find("text"))
            if (auto* text = label->gameObject().GetComponent<eng::Text>())
                text->SetText(fmt::format("{0}", reward->condition));
        // Maps 0 to max onto minus half to plus half the width. With a width of 800 and a max of
        // 200, a threshold of 50 sits at -200 and one of 200 at +400.
        const float x = width * (static_cast<float>(reward->condition) / max - 0.5f);
        eng::RectTransform& rect = eng::RectTransform::Of(*box);
        rect.SetAnchoredPosition(BoxPlace(x, rect.sizeDelta().x, lastX));
        if (auto* button = box->GetComponent<eng::Button>()) {
            eng::Ref<eng::GameObject> target(box);
            // The listener holds checked references to the view and the box, and its own copy of
            // the reward handle, since it runs long after this loop has ended.
            button->onClick.AddListener([self, reward, target] {
                if (self && target) self->ClickBox(*reward, target.Get());
            });
        }
        boxs.emplace_back(box);
    }
}

// Both bonuses are percentages that are added, not multiplied, and the result is cut to a whole
// number: 30 and 20 give a factor of 1.5, so 101 coins become 151.
int AlbumView::CoinsWithBonus(int amount) {
    const Buff& buff = GameData::Single().Buff();
    const float factor = 1.0f + static_cast<float>(buff.roleBf + buff.shipBf) * 0.01f;
    return static_cast<int>(factor * static_cast<float>(amount));
}

void AlbumView::ClickBox(const IStarRewardConfig& reward, eng::GameObject* target) {
    GameData& data = GameData::Single();
    // Too few stars or an already opened box leads to the preview only; any other tap pays out at
    // once.
    if (totleGetedStars < reward.condition || Contains(data.StarsBoxs(), reward.id)) {
        if (albumPropBox && target) {
            albumPropBox->gameObject()->SetActive(true);
            albumPropBox->RefreshUI(reward, target->transform().position());
        }
        return;
    }
    ConfigInit* config = ConfigInit::Instance();
    for (const auto& [propId, value] : reward.rewards) {
        eng::Log::Info(fmt::format("propId={0} value={1}", propId, value));
        // A prop without a record pays nothing (the lookup logs it); the others still pay.
        if (!config || !config->GetPropConfigData(propId)) continue;
        // Coins take the role and ship bonus, while bait is added exactly as listed.
        if (propId == kCoinProp)
            data.AddMoney(CoinsWithBonus(value));
        else if (propId == kBaitProp)
            data.SetBait(data.Bait() + value);
    }
    if (Tips* tips = Tips::single()) tips->ShowTip(LocalInit::Get("claimedsuccessfully"), 0);
    // Recorded before SaveData so the save includes it; from now on a tap on this box takes the
    // preview branch above.
    data.StarsBoxs().push_back(reward.id);
    data.SaveData();
    // Opening a box changes no star total, so swapping this one picture is enough and the boxes
    // are not rebuilt.
    if (target)
        if (auto* picture = target->GetComponent<eng::Image>()) picture->sprite = spBoxs[1];
}

void AlbumView::ClickPropShow(const IFishConfig& fishConfig) {
    if (!albumPropShow) return;
    albumPropShow->gameObject()->SetActive(true);
    albumPropShow->RefreshUI(fishConfig);
}
