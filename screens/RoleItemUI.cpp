/*
 * Holds a role record and a click action for one grid cell and passes taps on; scene parts that
 * are absent are skipped. Init must run before a tap can do anything.
 */
#include "screens/RoleItemUI.h"

void RoleItemUI::Init(std::shared_ptr<const IRoleConfig> config, std::function<void(int id)> click) {
    skinConfig = std::move(config);
    clickAction = std::move(click);
}

void RoleItemUI::SetHead(std::shared_ptr<eng::Sprite> sp) {
    if (head) head->sprite = std::move(sp);
}

void RoleItemUI::SetSelect(bool select) {
    if (selectObj) selectObj->SetActive(select);
}

void RoleItemUI::SetLock(bool locked) {
    if (lockObj) lockObj->SetActive(locked);
}

void RoleItemUI::ClickItem() {
    if (clickAction) clickAction(skinConfig ? skinConfig->id : 0);
}
