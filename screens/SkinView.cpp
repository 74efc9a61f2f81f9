/*
 * Switches the skin window between its roles and ships pages. Show and Init both funnel into
 * OnClickTable, which hides both pages, activates and initialises the chosen one, then repaints
 * the tabs from nowIndex.
 */
#include "screens/SkinView.h"

#include "core/SoundManager.h"
#include "engine/tween/Tween.h"
#include "screens/SkinRole.h"
#include "screens/SkinShip.h"

void SkinView::Awake() {
    RegisterInstance();
}

void SkinView::OnDestroy() {
    UnregisterInstance();
}

void SkinView::Open() {
    if (SkinView* view = Instance()) view->Show();
}

void SkinView::Show() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("ShopOpen");
    AnimPopupShow();
    // With −1 stored, OnClickTable(0) gets past its early return, so the roles page is rebuilt
    // even if it was the last page shown.
    nowIndex = -1;
    OnClickTable(0);
}

void SkinView::Init() {
    ShowWithoutAnim();
    nowIndex = -1;
    OnClickTable(0);
}

void SkinView::Hide() {
    AnimPopupHide();
}

void SkinView::ClickClose() {
    AnimPopupHide();
}

void SkinView::OnClickTable(int index) {
    if (index == nowIndex) return;
    nowIndex = index == 1 ? 1 : 0;
    if (skinRole) skinRole->gameObject()->SetActive(false);
    if (skinShip) skinShip->gameObject()->SetActive(false);
    if (nowIndex == 1) {
        if (skinShip) {
            skinShip->gameObject()->SetActive(true);
            skinShip->Init();
        }
    } else if (skinRole) {
        skinRole->gameObject()->SetActive(true);
        skinRole->Init();
    }
    for (size_t i = 0; i < btnImage.size(); ++i)
        if (btnImage[i]) btnImage[i]->sprite = btnSprite[static_cast<int>(i) == nowIndex ? 1 : 0];
}
