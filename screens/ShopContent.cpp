#include "screens/ShopContent.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "core/ResourceManager.h"
#include "data/GameData.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "screens/ShopModel.h"

using Tab = GameConfig::ShopItemType;

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t cut; (cut = text.find('\n', start)) != std::string::npos; start = cut + 1)
        out.push_back(text.substr(start, cut - start));
    out.push_back(text.substr(start));
    return out;
}

// "Safe stroke speed 2500" and "Safe stroke speed 2750" -> "Safe stroke speed 2500  →  2750": the
// next value without the words the two lines share.
std::string WithArrow(const std::string& now, const std::string& next) {
    size_t same = 0;
    while (same < now.size() && same < next.size() && now[same] == next[same]) ++same;
    const size_t space = now.rfind(' ', same == 0 ? 0 : same - 1);
    const size_t cut = space == std::string::npos || space >= same ? 0 : space + 1;
    return now + "  \u2192  " + next.substr(cut);
}

}  // namespace

std::string ShopContent::WithNextLevel(const IShopViewData& data, Tab tab) {
    const std::string now = data.AttDesc();
    if (data.IsMaxLevel()) return now;
    const auto next = ShopModel::RecordAt(tab, data.Level() + 1);
    if (!next || next->Level() == data.Level()) return now;
    // The first line names the value; each value line that the next level changes gets its arrow.
    const std::vector<std::string> a = Lines(now), b = Lines(next->AttDesc());
    std::string out = a[0];
    for (size_t i = 1; i < a.size(); ++i)
        out += "\n" + (i < b.size() && b[i] != a[i] ? WithArrow(a[i], b[i]) : a[i]);
    return out;
}

void ShopContent::OnDestroy() {
    iconAniSequence.Kill();
}

void ShopContent::InitUI() {
    if (!bound_ && upgradeButton) {
        if (auto* button = upgradeButton->GetComponent<eng::Button>()) {
            eng::Ref<ShopContent> self(this);
            button->onClick.AddListener([self] {
                if (self && self->OnItemUpgrade) self->OnItemUpgrade();
            });
            bound_ = true;
        }
    }
    ShowOnOff(-1);
}

void ShopContent::RefreshUI(const IShopViewData& data, Tab tab) {
    if (nameLabel) nameLabel->SetText(data.Name());

    if (icon) {
        iconAniSequence.Kill();
        eng::Transform& t = icon->gameObject()->transform();
        iconAniSequence = eng::Tweens::Sequence();
        iconAniSequence.Append(
            eng::Tweens::Scale(t, kIconBigScale, kIconStepSeconds).SetEase(eng::Ease::OutBack));
        iconAniSequence.Append(
            eng::Tweens::Scale(t, kIconScale, kIconStepSeconds).SetEase(eng::Ease::OutBack));
        iconAniSequence.SetUpdate(true).SetTarget(icon->gameObject());
        icon->sprite = ResourceManager::Single().LoadSprite(data.IconPath());
    }

    const bool max = data.IsMaxLevel();
    if (upgradeButton) upgradeButton->SetActive(!max);
    if (pricePanel) pricePanel->SetActive(!max);
    if (maxLabel) maxLabel->SetActive(max);
    if (priceLabel) priceLabel->SetText(fmt::format("{0}", data.Price()));

    // What this level gives and what the next one would.
    if (attLabel) attLabel->SetText(WithNextLevel(data, tab));

    const int progress = data.Progress();
    if (progressRow) progressRow->SetActive(progress != -1);
    if (progress != -1) SetProgress(progress);

    if (adGo) adGo->SetActive(GameData::Single().Money() < data.Price());

    const bool special = tab == Tab::Knife && data.Id() == kKnife40mId;
    if (knifeIcon_40m) knifeIcon_40m->SetActive(special);
    if (icon) icon->SetEnabled(!special);
    PlaceIcon(tab);
}

void ShopContent::PlaceIcon(Tab tab) {
    if (!icon) return;
    eng::RectTransform& rt = eng::RectTransform::Of(*icon->gameObject());
    eng::Transform& t = icon->gameObject()->transform();
    // The tall frames are for upright pictures; a square one is drawn in its shop pose already.
    const bool upright = icon->sprite && static_cast<float>(icon->sprite->rect().h) >
                                             static_cast<float>(icon->sprite->rect().w) * 1.2f;
    if (upright && tab == Tab::Hook) {
        rt.SetSizeDelta(kHookFrame);
        t.SetLocalRotation(0);
    } else if (upright && tab == Tab::Rod) {
        rt.SetSizeDelta(kRodFrame);
        t.SetLocalRotation(kRodTurn);
    } else {
        rt.SetSizeDelta(kOtherFrame);
        t.SetLocalRotation(0);
    }
}

void ShopContent::SetProgress(int n) {
    for (size_t i = 0; i < progresses.size(); ++i) {
        if (!progresses[i]) continue;
        progresses[i]->sprite = progressIcons[static_cast<int>(i) < n ? 1 : 0];
    }
}

void ShopContent::ShowLock(bool show) {
    if (locked) locked->SetActive(show);
    if (unlocked) unlocked->SetActive(!show);
}

void ShopContent::SetlockLabel(const std::string& text) {
    if (lockLabel) lockLabel->SetText(text);
}

void ShopContent::ShowOnOff(int type) {
    if (btnOn) btnOn->SetActive(type == 1);
    if (btnOff) btnOff->SetActive(type == 0);
}
