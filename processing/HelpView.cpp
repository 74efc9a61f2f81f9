#include "processing/HelpView.h"

#include <fmt/format.h>

#include "core/AreaManager.h"
#include "core/LocalInit.h"
#include "core/SoundManager.h"
#include "data/ConfigInit.h"
#include "data/GameData.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "fishing/MainView.h"

namespace {
constexpr float kReferenceAspect = 1.7777778f;
}  // namespace

void HelpView::Awake() { instance_ = this; }

void HelpView::OnDestroy() {
    if (instance_.Get() == this) instance_ = nullptr;
}

void HelpView::Update() {
    if (!knifeMove || !scrapeWord || !scrapeWord->scrapeCamera) return;
    const eng::Vec2 pointer = eng::Input::mousePosition();
    eng::Vec3 world = scrapeWord->scrapeCamera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
    world.z = 0;
    knifeMove->transform().SetPosition(world);
}

void HelpView::Show() {
    screenBv = static_cast<float>(eng::Screen::height()) / static_cast<float>(eng::Screen::width()) *
               kReferenceAspect;
    ShowWithoutAnim();
    waiting = false;
    if (slider) slider->SetValueWithoutNotify(1);
    if (const eng::Template* stage = eng::Templates::Find(scrapeWordPrefab); stage && scrapeParent) {
        eng::GameObject* obj = eng::Instantiate(*stage, scrapeParent.Get());
        obj->transform().SetLocalScale({1, 1, 1});
        obj->transform().SetLocalPosition({0, 0, 0});
        scrapeWord = obj->GetComponent<ScrapeWord>();
        if (scrapeWord) scrapeWord->ShowScrape(false);
    }
    Init();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("Bell");
    if (TipObj) TipObj->SetActive(false);
}

void HelpView::Init() {
    currentBarnacleValue = 0;
    RefreshUI();
}

void HelpView::Hide() {
    waiting = false;
    knifeMove = nullptr;
    nowCustomerObj = nullptr;
    showKnife = false;
    if (scrapeWord) eng::Destroy(scrapeWord->gameObject());
    scrapeWord = nullptr;
    HideWithoutAnim();
}

void HelpView::ClickClose() {
    if (waiting) return;
    currentBarnacleValue = 0;
    Hide();
    if (MainView* main = MainView::Instance()) main->Show();
}

void HelpView::PointDown() {
    if (waiting) return;
    showKnife = true;
}

void HelpView::PointUp() { showKnife = false; }

void HelpView::OnSliderChange(float arg) {
    if (scrapeWord && scrapeWord->scrapeCamera && nowCustomerObj)
        scrapeWord->scrapeCamera->SetOrthographicSize(cameraSize * arg);
}

void HelpView::SetEveryBarnacleValue(int count) { everyBarnacleValue = count > 0 ? 0.0f : 0.0f; }

void HelpView::IncrementTotalValue() {
    currentBarnacleValue += everyBarnacleValue;
    RefreshUI();
}

void HelpView::RefreshUI() {
    if (textBarnacle) textBarnacle->SetText(LocalInit::Get("barnaclecleaning") + fmt::format(":{0:.1f}%", 0.0f));
}

int HelpView::CustomerEndurance() const { return 0; }
