/*
 * Runs one cleaning session. Show takes the customer from CustomerManager, builds the stage and
 * calls Init, which loads the model, zooms the camera and makes the knife that Update keeps under
 * the pointer. The barnacle layer reports its count, from which the worth of one barnacle is set,
 * and FishTileItem adds that worth on removal. ClickClose reports the cleaned share and then calls
 * Hide to take the stage down.
 */
#include "processing/HelpView.h"

#include <fmt/format.h>

#include "base/LocalInit.h"
#include "core/AreaManager.h"
#include "core/SoundManager.h"
#include "data/ConfigInit.h"
#include "data/DataCenter.h"
#include "data/GameData.h"
#include "engine/platform/Input.h"
#include "engine/core/Log.h"
#include "engine/time/Routine.h"
#include "engine/render/Screen.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tween.h"
#include "fishing/MainView.h"
#include "processing/CustomerManager.h"
#include "processing/ScrapePaths.h"

namespace {
// The ratio 16:9, at which screenBv comes out as 1.
constexpr float kReferenceAspect = 1.7777778f;
}  // namespace

void HelpView::Awake() {
    RegisterInstance();
}

void HelpView::OnDestroy() {
    UnregisterInstance();
}

void HelpView::Update() {
    if (!knifeMove || !scrapeWord || !scrapeWord->scrapeCamera) return;
    const eng::Vec2 pointer = eng::Input::mousePosition();
    eng::Vec3 world = scrapeWord->scrapeCamera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
    // Puts the knife on the z = 0 plane whatever depth the camera conversion returned.
    world.z = 0;
    knifeMove->transform().SetPosition(world);
}

// Null when there is no customer or it has no config; callers test for that and fall back to an
// empty name or zero.
const ICustomerConfig* HelpView::Config() const {
    return customer && customer->customerConfig ? customer->customerConfig.get() : nullptr;
}

void HelpView::Show() {
    // Scales the camera to keep the visible width the same across screen shapes. 1920×1080 gives
    // 0.5625 × 1.7778 = 1, and 1600×1200 gives 0.75 × 1.7778 = 1.33, a larger view for the
    // narrower shape.
    screenBv = static_cast<float>(eng::Screen::height()) / static_cast<float>(eng::Screen::width()) *
               kReferenceAspect;
    CustomerManager* manager = CustomerManager::Instance();
    // Has to be set before Init, which reads the name, model and degree through Config.
    customer = manager ? manager->customer.Get() : nullptr;
    ShowWithoutAnim();
    waiting = false;
    // Set silently, so that resetting the slider doesn't call OnSliderChange.
    if (slider) slider->SetValueWithoutNotify(1);
    if (const eng::Template* stage = eng::Templates::Find(scrapeWordPrefab); stage && scrapeParent) {
        eng::GameObject* obj = eng::Instantiate(*stage, scrapeParent.Get());
        obj->transform().SetLocalScale({1, 1, 1});
        obj->transform().SetLocalPosition({0, 0, 0});
        scrapeWord = obj->GetComponent<ScrapeWord>();
        if (scrapeWord) scrapeWord->ShowScrape(false);
    } else {
        eng::Log::Error(fmt::format("HelpView: no stage template {0}", scrapeWordPrefab));
    }
    Init();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("Bell");
    DataCenter& prefs = DataCenter::Instance();
    // The flag is stored as soon as the tip appears, so later sessions keep it hidden.
    if (!prefs.GetBool(kHelpTipKey)) {
        prefs.SetBool(kHelpTipKey, true);
        if (TipObj) {
            TipObj->SetActive(true);
            eng::Ref<eng::GameObject> tip(TipObj);
            eng::DelayedCall(
                kTipSeconds,
                [tip] {
                    if (tip) tip->SetActive(false);
                },
                false, this);
        }
    } else if (TipObj) {
        TipObj->SetActive(false);
    }
}

// Resets the tally and replaces any earlier model. The labels are refreshed before the checks, so
// without a config they read as blank and 0%. The early returns leave the session without a model,
// and MakeKnife is not reached.
void HelpView::Init() {
    currentBarnacleValue = 0;
    const ICustomerConfig* config = Config();
    if (textName) textName->SetText(config ? LocalInit::Get(config->name) : std::string());
    RefreshUI();
    if (nowCustomerObj) eng::Destroy(nowCustomerObj->gameObject());
    nowCustomerObj = nullptr;
    if (!config || !scrapeWord) return;
    const std::string path = ScrapePaths::BarnaclePath(AreaManager::single().CurrentArea, config->id);
    const eng::Template* templ = eng::Templates::Find(path);
    if (!templ) {
        eng::Log::Error(fmt::format("HelpView: no customer model {0}", path));
        return;
    }
    eng::GameObject* obj = eng::Instantiate(
        *templ, scrapeWord->modelParent ? scrapeWord->modelParent.Get() : scrapeWord->gameObject());
    nowCustomerObj = obj->GetComponent<ScrapeItem>();
    if (!nowCustomerObj) return;
    nowCustomerObj->MoveIn();
    cameraSize = nowCustomerObj->cameraSize * screenBv;
    // Locked while the camera zooms, so a drag can't change the size midway; the callback unlocks
    // it at 1, which stands for the full cameraSize.
    if (slider) slider->SetInteractable(false);
    eng::Ref<HelpView> self(this);
    scrapeWord->ZoomTo(cameraSize, kCameraSeconds, [self] {
        if (self && self->slider) {
            self->slider->SetValueWithoutNotify(1);
            self->slider->SetInteractable(true);
        }
    });
    MakeKnife();
}

void HelpView::MakeKnife() {
    // Keeps to one knife per stage; Hide clears knifeMove so that the next session makes a new
    // one.
    if (knifeMove || !scrapeWord) return;
    knifeMove = scrapeWord->MakeKnife();
}

// Clearing knifeMove and scrapeWord makes Update return early until the next Show.
void HelpView::Hide() {
    waiting = false;
    knifeMove = nullptr;
    nowCustomerObj = nullptr;
    showKnife = false;
    if (scrapeWord) scrapeWord->Dismantle();
    scrapeWord = nullptr;
    HideWithoutAnim();
}

void HelpView::ClickClose() {
    if (waiting) return;
    const ICustomerConfig* config = Config();
    // With degree 200 and 150 cleaned the ratio is 0.75. It must be worked out before the tally is
    // reset below.
    const float ratio =
        config && config->degree > 0 ? currentBarnacleValue / static_cast<float>(config->degree) : 0.0f;
    if (CustomerManager* manager = CustomerManager::Instance()) manager->HelpBack(ratio);
    currentBarnacleValue = 0;
    Hide();
    if (MainView* main = MainView::Instance()) main->Show();
}

void HelpView::PointDown() {
    if (waiting) return;
    showKnife = true;
}

void HelpView::PointUp() {
    showKnife = false;
}

// The slider multiplies the fitted size: a cameraSize of 5 at 0.5 gives 2.5, a closer view.
void HelpView::OnSliderChange(float arg) {
    if (scrapeWord && scrapeWord->scrapeCamera && nowCustomerObj)
        scrapeWord->scrapeCamera->SetOrthographicSize(cameraSize * arg);
}

// Splits the degree evenly: 100 over 40 barnacles makes each worth 2.5, so removing all 40 reaches
// the full degree. A zero count gives 0 and avoids the division.
void HelpView::SetEveryBarnacleValue(int count) {
    const ICustomerConfig* config = Config();
    everyBarnacleValue =
        config && count > 0 ? static_cast<float>(config->degree) / static_cast<float>(count) : 0.0f;
}

void HelpView::IncrementTotalValue() {
    currentBarnacleValue += everyBarnacleValue;
    RefreshUI();
}

void HelpView::RefreshUI() {
    const ICustomerConfig* config = Config();
    // Ten barnacles worth 2.5 each out of a degree of 100 show as ":25.0%".
    const float percent =
        config && config->degree > 0 ? currentBarnacleValue / static_cast<float>(config->degree) * 100 : 0.0f;
    if (textBarnacle)
        textBarnacle->SetText(LocalInit::Get("barnaclecleaning") + fmt::format(":{0:.1f}%", percent));
}

int HelpView::CustomerEndurance() const {
    const ICustomerConfig* config = Config();
    return config ? config->endurance : 0;
}
