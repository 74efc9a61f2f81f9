/*
 * Runs the scraping screen from the bag's list of fish to booked meat. Show builds the stage, then
 * Init fills the list and, after a short delay, selects the first entry. A selection settles the
 * fish before it through CheckActioned and schedules CreateFish, which puts the model on the stage
 * and zooms the camera. `waiting` stays set from the selection to the end of that zoom. The
 * model's tiles report progress into currentScaleValue, and `actioned` tells whether the fish was
 * touched and so must become meat.
 */
#include "processing/ScrapeView.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "base/LocalInit.h"
#include "core/AreaManager.h"
#include "core/ResourceManager.h"
#include "core/SoundManager.h"
#include "data/ConfigInit.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "engine/platform/Input.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tween.h"
#include "fishing/MainView.h"
#include "processing/ScrapePaths.h"
#include "sdk/ads/AdsBridge.h"
#include "ui/CounterFlight.h"
#include "ui/Tips.h"

namespace {
constexpr float kReferenceAspect = 1.7777778f;
constexpr eng::Vec3 kPerfectFrom{50, 0, 0};
constexpr float kPerfectTopY = 100;

// Halves go to the even neighbour (the count is shown from a 32-bit float).
int RoundEven(double value) {
    // With the default rounding mode ties go to even: 2.5 gives 2 and 3.5 gives 4. Narrowing first
    // matters near a tie: 3.4999999999 becomes 3.5 as a float and so gives 4.
    return static_cast<int>(std::nearbyint(static_cast<float>(value)));
}

void SetLabel(const eng::Ref<eng::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}
}  // namespace

void ScrapeView::Awake() {
    RegisterInstance();
}

void ScrapeView::OnDestroy() {
    eng::StopRoutine(delayedCall);
    eng::StopRoutine(listCall_);
    UnregisterInstance();
}

void ScrapeView::Update() {
    if (!knifeMove || !scrapeWord || !scrapeWord->scrapeCamera) return;
    const eng::Vec2 pointer = eng::Input::mousePosition();
    eng::Vec3 world = scrapeWord->scrapeCamera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
    // The knife is kept on the plane z = 0, whatever depth the conversion returns.
    world.z = 0;
    knifeMove->transform().SetPosition(world);
}

void ScrapeView::Show() {
    // Height over width times 16/9: 1920x1080 gives 1, while 1024x768 gives about 1.33, so a model
    // with camera size 5 is shown at about 6.67 and keeps its width in view.
    screenBv = static_cast<float>(eng::Screen::height()) / static_cast<float>(eng::Screen::width()) *
               kReferenceAspect;
    ShowWithoutAnim();
    if (nextBtn) nextBtn->SetActive(false);
    if (const eng::Template* stage = eng::Templates::Find(scrapeWordPrefab); stage && scrapeParent) {
        eng::GameObject* obj = eng::Instantiate(*stage, scrapeParent.Get());
        obj->transform().SetLocalScale({1, 1, 1});
        obj->transform().SetLocalPosition({0, 0, 0});
        scrapeWord = obj->GetComponent<ScrapeWord>();
        if (scrapeWord) scrapeWord->ShowScrape(true);
    } else {
        eng::Log::Error(fmt::format("ScrapeView: no stage template {0}", scrapeWordPrefab));
    }
    const GameData& data = GameData::Single();
    if (TipObj) TipObj->SetActive(data.MaxDepth() < kTipDepth || AreaManager::single().CurrentArea == 1);
    waiting = false;
    // Comes after the stage is built, because Init makes the knife and MakeKnife does nothing
    // without a stage.
    Init();
    if (perfect) perfect->gameObject()->SetActive(false);
    if (ILongLinScrapeHook* lin = LongLinHook()) lin->RefreshUI();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("Bell");
}

void ScrapeView::Hide() {
    waiting = false;
    // Both pending calls are stopped before the stage goes, so neither selects nor creates a fish
    // on a closed screen.
    eng::StopRoutine(delayedCall);
    eng::StopRoutine(listCall_);
    nowFish = nullptr;
    nowFishObj = nullptr;
    // MakeKnife returns early while a knife is held; clearing it here lets the next Show make one
    // for its new stage.
    knifeMove = nullptr;
    showKnife = false;
    if (scrapeWord) scrapeWord->Dismantle();
    scrapeWord = nullptr;
    HideWithoutAnim();
    if (ILongLinScrapeHook* lin = LongLinHook()) lin->Close();
}

void ScrapeView::MakeKnife() {
    if (knifeMove || !scrapeWord) return;
    knifeMove = scrapeWord->MakeKnife();
}

void ScrapeView::Init() {
    currentScaleValue = 0;
    actioned = false;
    for (auto& entry : fishItems)
        if (entry) eng::Destroy(entry->gameObject());
    fishItems.clear();
    nowFish = nullptr;

    ConfigInit* config = ConfigInit::Instance();
    const int area = AreaManager::single().CurrentArea;
    const eng::Template* entryTemplate = eng::Templates::Find(kFishItemPath);
    if (fishItem && config && entryTemplate) {
        for (const FishData& entry : GameData::Single().FishDatas()) {
            auto record = config->GetFishConfigData(entry.id);
            // A bag fish without a config record gets no list entry; it stays in the bag
            // untouched.
            if (!record) continue;
            eng::GameObject* obj = eng::Instantiate(*entryTemplate, fishItem->parent());
            obj->SetActive(true);
            FishItemUI* item = obj->GetComponent<FishItemUI>();
            if (!item) continue;
            item->fishConfig = record;
            item->fishData = entry;
            item->SetImage(ResourceManager::Single().LoadSprite(record->IconPath(area)));
            eng::Ref<ScrapeView> self(this);
            item->ClickBack([self](FishItemUI* clicked) {
                if (!self) return;
                // Once the fish on the stage has been touched, the list no longer switches fish;
                // the player has to go on through the next button.
                if (self->actioned) {
                    if (Tips* tips = Tips::single()) tips->ShowTip(LocalInit::Get("pleaseclicknextone"));
                } else {
                    self->ClickFishItem(clicked, false);
                }
            });
            fishItems.emplace_back(item);
        }
    }
    MakeKnife();

    eng::StopRoutine(listCall_);
    eng::Ref<ScrapeView> self(this);
    listCall_ = eng::DelayedCall(
        kListDelay,
        [self] {
            if (!self) return;
            ScrapeView& view = *self.Get();
            if (view.scrollRect) view.scrollRect->SetHorizontalNormalizedPosition(0);
            view.nowFish = nullptr;
            // ClickFishItem refuses everything while `waiting` is set, so the flag is cleared
            // before the first selection.
            view.waiting = false;
            if (!view.fishItems.empty()) view.ClickFishItem(view.fishItems.front().Get(), true);
        },
        false, this);
}

// `first` marks the automatic selection after Init, when there is no earlier fish to settle. Any
// other selection lifts the knife, settles the old fish and checks the meat capacity before the
// new one is taken. A null item, the current item or a busy screen is refused.
void ScrapeView::ClickFishItem(FishItemUI* item, bool first) {
    if (first) nowFish = nullptr;
    if (waiting || !item || item == nowFish.Get()) {
        eng::Log::Info(fmt::format("waiting:{0}  nowFish is null:{1}", waiting ? "True" : "False",
                                   nowFish ? "False" : "True"));
        return;
    }
    if (!first) {
        PointUp();
        CheckActioned();
        GameData& data = GameData::Single();
        // Tested after the old fish is booked, so its meat counts towards the limit. When the
        // limit is reached no new fish is put up, and the dialog's button closes the screen.
        if (data.FishMeatCount() >= data.MaxBagCapacity()) {
            if (nowFishObj) nowFishObj->MoveOut(false);
            nowFishObj = nullptr;
            if (nextBtn) nextBtn->SetActive(false);
            // Cleared so that the close that follows finds no touched fish to settle.
            actioned = false;
            eng::Ref<ScrapeView> self(this);
            if (Tips* tips = Tips::single())
                tips->ShowDialog(
                    LocalInit::Get("meathasreached"),
                    [self] {
                        if (self) self->ClickClose();
                    },
                    {}, LocalInit::Get("reminder"), LocalInit::Get("sure"), "CANCEL", false);
            return;
        }
    }
    if (nowFish) nowFish->SetSelect(false);
    item->SetSelect(true);
    nowFish = item;
    maxScaleCount = item->fishConfig ? item->fishConfig->scaleCount : 0;
    const std::string name = item->fishConfig ? item->fishConfig->FishName() : std::string();
    SetLabel(textNameOld, name);
    SetLabel(textName, name);

    // After a touched fish the next model comes 0.4 s later, which outlasts the 0.3 s slide out.
    // CheckActioned leaves `actioned` set so that it can still be read here; it is then cleared
    // before RefreshUI, which hides the next button.
    float delay = kLoadDelay;
    if (actioned) {
        delay = kLoadDelayTouched;
        actioned = false;
    }
    RefreshUI();
    waiting = true;
    if (ILongLinScrapeHook* lin = LongLinHook()) lin->Clear();
    if (IDuanWuScrapeHook* card = DuanWuHook()) card->ForgetItem();
    eng::StopRoutine(delayedCall);
    eng::Ref<ScrapeView> self(this);
    delayedCall = eng::DelayedCall(
        delay,
        [self] {
            if (self) self->CreateFish();
        },
        false, this);
}

// Runs after the load delay with `waiting` set. Each early exit must clear the flag, or the screen
// would refuse touches, selection and closing from then on.
void ScrapeView::CreateFish() {
    if (!nowFish || !nowFish->fishConfig || !scrapeWord) {
        waiting = false;
        return;
    }
    const std::string path = ScrapePaths::FishPath(AreaManager::single().CurrentArea, nowFish->fishConfig->id);
    const eng::Template* templ = eng::Templates::Find(path);
    if (!templ) {
        eng::Log::Error(fmt::format("ScrapeView: no fish model {0}", path));
        waiting = false;
        return;
    }
    eng::GameObject* obj = eng::Instantiate(
        *templ, scrapeWord->modelParent ? scrapeWord->modelParent.Get() : scrapeWord->gameObject());
    nowFishObj = obj->GetComponent<ScrapeItem>();
    if (!nowFishObj) {
        waiting = false;
        return;
    }
    nowFishObj->MoveIn();
    if (ILongLinScrapeHook* lin = LongLinHook(); lin && LongLinOn()) lin->Init(nowFishObj.Get(), nowFish->fishConfig);
    cameraSize = nowFishObj->cameraSize * screenBv;
    if (slider) slider->SetInteractable(false);
    // ZoomTo returns without calling its callback when there is no camera, so the flag has to be
    // released here.
    if (!scrapeWord->scrapeCamera) {
        waiting = false;
        return;
    }
    eng::Ref<ScrapeView> self(this);
    scrapeWord->ZoomTo(cameraSize, kCameraSeconds, [self] {
        if (!self) return;
        if (self->slider) {
            // 1 stands for the size the zoom has just reached, as OnSliderChange multiplies
            // cameraSize by the slider's value.
            self->slider->SetValueWithoutNotify(1);
            self->slider->SetInteractable(true);
        }
        self->waiting = false;
    });
}

// Scales the fitted size instead of the current one, so repeated changes don't add up: with
// cameraSize 5, a value of 0.8 gives 4 each time.
void ScrapeView::OnSliderChange(float arg) {
    if (scrapeWord && scrapeWord->scrapeCamera && nowFishObj)
        scrapeWord->scrapeCamera->SetOrthographicSize(cameraSize * arg);
}

void ScrapeView::PointDown() {
    if (waiting) return;
    showKnife = true;
}

void ScrapeView::PointUp() {
    showKnife = false;
}

// Spreads the record's scale count over the model's real number of tiles: 100 scales on 40 spines
// make 2.5 a spine. maxScaleCount must be set by then, which holds because ClickFishItem sets it
// before the model is created. A count of zero gives 0 instead of a division by zero.
void ScrapeView::SetEveryScaleValue(int count) {
    everyScaleValue = count > 0 ? static_cast<float>(maxScaleCount) / static_cast<float>(count) : 0.0f;
}

void ScrapeView::IncrementTotalValue() {
    actioned = true;
    // With 2.5 a tile, one tile shows 2, three tiles (7.5) show 8 and forty reach 100.
    currentScaleValue += everyScaleValue;
    RefreshUI();
}

// Marks the fish as touched without adding to its count; it will then be settled as meat even at a
// count of 0.
void ScrapeView::SetActioned() {
    actioned = true;
    RefreshUI();
}

void ScrapeView::BrokenTip() {
    if (IDuanWuScrapeHook* card = DuanWuHook()) card->BrokenTip();
}

int ScrapeView::ShownCount() const {
    return std::min(maxScaleCount, RoundEven(currentScaleValue));
}

void ScrapeView::RefreshUI() {
    const int shown = ShownCount();
    SetLabel(textScale, fmt::format("{0}/{1}", shown, maxScaleCount));
    if (nextBtn) nextBtn->SetActive(actioned);
    SetLabel(nextBtnText, LocalInit::Get(fishItems.size() > 1 ? "nextone" : "completed"));
    // The test for a positive maximum keeps a fish without a record, at 0/0, from counting as
    // perfect.
    if (maxScaleCount > 0 && shown == maxScaleCount) {
        ShowPerfect();
        const bool activityFish = nowFish && nowFish->fishConfig &&
                                  nowFish->fishConfig->type == static_cast<int>(GameConfig::FishType::ActivityFish);
        if (IDuanWuScrapeHook* card = DuanWuHook(); card && activityFish) card->AddItemId();
        if (ILongLinScrapeHook* lin = LongLinHook(); lin && LongLinOn()) lin->GetLin();
    }
}

void ScrapeView::ShowPerfect() {
    if (!perfect) return;
    eng::CanvasGroup* group = perfect.Get();
    eng::Transform& t = group->transform();
    // A run still in progress is stopped on both targets, the transform and the group, and alpha,
    // position and scale are reset, since a finished run leaves the group faded out and moved.
    eng::Tweens::Kill(&t);
    eng::Tweens::Kill(group);
    group->alpha = 1;
    t.SetLocalPosition(kPerfectFrom);
    t.SetLocalScale({0, 0, 1});
    group->gameObject()->SetActive(true);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("Perfect");
    eng::Ref<eng::CanvasGroup> ref(group);
    auto fade = eng::Tweens::Number(1, 0, 0.3f, [ref](float a) {
                    if (ref) ref->alpha = a;
                }).SetTarget(group);
    // The label grows to 1.3 by 0.4 s, settles at 1 by 0.6 s and rises until 1.2 s. The fade
    // starts at 0.9 s and lasts 0.3 s, so it ends with the rise, just before the label is hidden.
    eng::Tweens::Sequence()
        .Append(eng::Tweens::Scale(t, 1.3f, 0.4f))
        .AppendCallback([] {
            if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("Sparkle");
        })
        .Append(eng::Tweens::Scale(t, 1.0f, 0.2f))
        .Append(eng::Tweens::LocalMoveY(t, kPerfectTopY, 0.6f))
        .Insert(0.9f, fade)
        .AppendCallback([ref] {
            if (ref) ref->gameObject()->SetActive(false);
        })
        .SetTarget(&t);
}

std::optional<eng::Vec2> ScrapeView::FishPoint() const {
    if (!nowFishObj || !scrapeWord || !scrapeWord->scrapeCamera) return std::nullopt;
    return CounterFlight::ScreenPointOf(*scrapeWord->scrapeCamera, nowFishObj->transform().position());
}

void ScrapeView::FlyMeat() {
    // During a close ClickClose starts the flight itself, once the main screen is back.
    if (closing_) return;
    if (const auto from = FishPoint()) CounterFlight::Fly(GameConfig::MoneyType::FishMeatCount, *from, 1);
}

// Settles the fish on the stage. An untouched one only slides away and keeps its place in the bag
// and the list; the result is false. A touched one is swapped for meat, loses its list entry and
// is saved; the result is true.
bool ScrapeView::CheckActioned() {
    if (!actioned) {
        currentScaleValue = 0;
        everyScaleValue = 0;
        if (nowFishObj) nowFishObj->MoveOut(false);
        nowFishObj = nullptr;
        return false;
    }
    // A touched fish yields at least kMinQuality: a count of 3 is booked as 5, a count of 37 as
    // 37.
    const int quality = std::max(RoundEven(currentScaleValue), kMinQuality);
    GameData& data = GameData::Single();
    if (nowFish && nowFish->fishConfig) {
        const IFishConfig& fish = *nowFish->fishConfig;
        // Needs nowFishObj for its starting point, so it comes before that reference is dropped
        // below.
        FlyMeat();
        data.AddMeat(fish.id, quality);
        data.RemoveFish(nowFish->fishData);
        std::vector<int>& prefect = data.Prefect();
        // A fish id enters this list once, and only for the plain Fish type; activity fish are
        // left out.
        if (quality >= maxScaleCount &&
            static_cast<GameConfig::FishType>(fish.type) == GameConfig::FishType::Fish &&
            std::find(prefect.begin(), prefect.end(), fish.id) == prefect.end())
            prefect.push_back(fish.id);
        FishItemUI* entry = nowFish.Get();
        fishItems.erase(std::remove_if(fishItems.begin(), fishItems.end(),
                                       [entry](const eng::Ref<FishItemUI>& e) { return e.Get() == entry; }),
                        fishItems.end());
        eng::Destroy(entry->gameObject());
        nowFish = nullptr;
    }
    if (nowFishObj) nowFishObj->MoveOut(true);
    nowFishObj = nullptr;
    currentScaleValue = 0;
    everyScaleValue = 0;
    data.SaveData();
    return true;
}

// Goes to the entry after the current one and wraps round: with A, B and C in the list, C leads to
// A. With fewer than two entries it closes the screen instead. The target is picked first, because
// settling the current fish erases its entry from the list.
void ScrapeView::ClickNext() {
    if (fishItems.size() < 2) {
        ClickClose();
        return;
    }
    auto at = std::find_if(fishItems.begin(), fishItems.end(),
                           [this](const eng::Ref<FishItemUI>& e) { return e.Get() == nowFish.Get(); });
    FishItemUI* picked = nullptr;
    if (at == fishItems.end() || at + 1 == fishItems.end()) {
        picked = fishItems.front().Get();
        if (scrollRect) scrollRect->SetHorizontalNormalizedPosition(0);
    } else {
        picked = (at + 1)->Get();
    }
    ClickFishItem(picked, false);
}

void ScrapeView::ClickClose() {
    if (waiting) return;
    waiting = true;
    // The last fish's meat is booked now but flies to the main screen's counter, which only shows
    // once this screen is gone.
    const std::optional<eng::Vec2> from = FishPoint();
    const int before = GameData::Single().FishMeatCount();
    closing_ = true;
    CheckActioned();
    closing_ = false;
    // The difference is what this close added; an untouched fish gives 0 and nothing flies.
    const int booked = GameData::Single().FishMeatCount() - before;
    Hide();
    if (MainView* main = MainView::Instance()) main->Show();
    if (from && booked > 0) CounterFlight::FlyBooked(GameConfig::MoneyType::FishMeatCount, *from, booked);
    AdsBridge::instance().ShowInterstitial(AdKeys::key1);
}

// ---- the seasonal activities' hooks

IDuanWuScrapeHook* ScrapeView::DuanWuHook() const {
    return activityDuanWuScrape ? activityDuanWuScrape->GetComponent<IDuanWuScrapeHook>() : nullptr;
}

ILongLinScrapeHook* ScrapeView::LongLinHook() const {
    return activityLongLinScrape ? activityLongLinScrape->GetComponent<ILongLinScrapeHook>() : nullptr;
}

// Gates only the hook's Init and GetLin; Clear, Close and RefreshUI are called whenever the hook
// is present.
bool ScrapeView::LongLinOn() const {
    ConfigInit* config = ConfigInit::Instance();
    return AreaManager::single().CurrentArea == 1 && config && config->gameConfig.activityLongLin;
}
