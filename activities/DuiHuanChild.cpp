/*
 * Fills one offer's panel and passes taps on its button to the caller. Refresh sets the parts and
 * stores the callback that ClickButton runs; the button's look and texts are set apart from it, so
 * a caller that changes the offer must renew those too.
 */
#include "activities/DuiHuanChild.h"

#include <fmt/format.h>

#include "activities/ActivityText.h"
#include "core/ResourceManager.h"
#include "engine/ui/Button.h"

using ActivityText::SetActive;
using ActivityText::SetText;

void DuiHuanChild::Refresh(const DuiHuanItem& duiHuanItem, std::function<void()> call) {
    callback = std::move(call);
    const DuiHuanItem& d = duiHuanItem;
    SetActive(part1, d.sz > 0);
    SetActive(part2, d.zz > 0);
    SetActive(part3, d.mi > 0);
    SetActive(addIcon1, d.sz > 0 && d.zz > 0);
    // Rope 2, leaves 0 and rice 1 hide addIcon1 and show this one between the two parts left.
    SetActive(addIcon2, (d.zz > 0 && d.mi > 0) || (d.sz > 0 && d.mi > 0));
    const int amounts[] = {d.sz, d.zz, d.mi, d.add};
    for (size_t i = 0; i < labels.size() && i < 4; ++i) SetText(labels[i], fmt::format("x{0}", amounts[i]));
    if (!resultIcon) return;
    // Other prop types keep the icon that was there.
    if (d.propType == GameConfig::PropType::Bait)
        resultIcon->sprite = ResourceManager::Single().LoadSprite(kBaitIcon);
    else if (d.propType == GameConfig::PropType::Money)
        resultIcon->sprite = ResourceManager::Single().LoadSprite(kMoneyIcon);
}

void DuiHuanChild::SetBtnGray(bool gray) {
    if (!btnImage) return;
    if (auto* button = btnImage->gameObject()->GetComponent<eng::Button>()) button->SetInteractable(!gray);
    btnImage->sprite = btnSp[gray ? 1 : 0];
}

void DuiHuanChild::SetBtnLabel(const std::string& text) {
    SetText(btnLabel, text);
}

void DuiHuanChild::SetBtnTip(const std::string& text) {
    SetText(btnTip, text);
}

void DuiHuanChild::ClickButton() {
    if (callback) callback();
}
