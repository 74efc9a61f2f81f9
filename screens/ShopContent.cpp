/*
 * Draws one shop item and plays its animations; it decides nothing about buying. RefreshUI fills
 * the panel from the item's view data, takes the attribute text from WithNextLevel, which compares
 * level records of ShopModel, and ends with PlaceIcon, which needs the new sprite. A tap on the
 * upgrade button goes out through `OnItemUpgrade`. ShowBought runs on its own, on the glows and
 * the value text, apart from the icon's sequence.
 */
#include "screens/ShopContent.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "base/LocalInit.h"
#include "core/ResourceManager.h"
#include "data/GameData.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "screens/ShopModel.h"

using Tab = GameConfig::ShopItemType;

namespace {

// Splits at line breaks and keeps empty lines, so line i of two descriptions can be compared.
// There is at least one entry, even for an empty text.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t cut; (cut = text.find('\n', start)) != std::string::npos; start = cut + 1)
        out.push_back(text.substr(start, cut - start));
    out.push_back(text.substr(start));
    return out;
}

// What a changed line becomes, without a label both share ("Safe speed 2750" after
// "Safe speed 2500" -> "2750").
std::string NewPart(const std::string& now, const std::string& next) {
    // The cut is at the last space, and the label must match up to and including it. "30 m" and
    // "35 m" differ before the space, so the whole "35 m" is returned.
    const size_t space = next.rfind(' ');
    if (space == std::string::npos || now.compare(0, space + 1, next, 0, space + 1) != 0) return next;
    return next.substr(space + 1);
}

}  // namespace

std::string ShopContent::WithNextLevel(const IShopViewData& data, Tab tab) {
    const std::string now = data.AttDesc();
    if (data.IsMaxLevel()) return now;
    const auto next = ShopModel::RecordAt(tab, data.Level() + 1);
    // A record with the same level as the current one means there is no next level either.
    if (!next || next->Level() == data.Level()) return now;
    // Each value the next level changes shows where it goes; a value it keeps stays as it is (the
    // knife's power steps every few levels, its safe speed every level).
    const std::vector<std::string> a = Lines(now), b = Lines(next->AttDesc());
    std::string out;
    bool changed = false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (i > 0) out += "\n";
        out += a[i];
        // The first line never gets an arrow, nor does a line the next level's text lacks. From
        // "Power 5" and "Safe speed 2500" to "Power 5" and "Safe speed 2750", only the second
        // becomes "Safe speed 2500  →  2750".
        if (i == 0 || i >= b.size() || a[i] == b[i]) continue;
        out += "  \u2192  " + NewPart(a[i], b[i]);
        changed = true;
    }
    if (changed) return out;
    // A level that changes nothing shown still leads somewhere: the first level that does.
    for (int level = data.Level() + 2;; ++level) {
        const auto later = ShopModel::RecordAt(tab, level);
        // The search ends at a missing record or one whose level is not the level asked for;
        // without the second test a lookup that keeps returning the top record would loop forever.
        if (!later || later->Level() != level) break;
        const std::vector<std::string> c = Lines(later->AttDesc());
        for (size_t i = 1; i < a.size() && i < c.size(); ++i)
            if (a[i] != c[i]) {
                // The hint goes after the whole text, not after the line that differs, and only
                // the first difference is given.
                out += "  \u2192  " + LocalInit::FillIn(LocalInit::GetOr("shopchangesat", "{0}（第{1}级）"),
                                                        {NewPart(a[i], c[i]), std::to_string(level)});
                return out;
            }
    }
    return out;
}

void ShopContent::OnDestroy() {
    // The sequence works on the icon's transform and must not run on after the panel is gone.
    iconAniSequence.Kill();
}

void ShopContent::ShowBought() {
    for (const eng::Ref<eng::Image>& glow : {iconGlow, valueGlow}) {
        if (!glow) continue;
        eng::Image* image = glow.Get();
        eng::Transform& t = image->transform();
        // Size and opacity are animated under separate targets, the transform and the image, so
        // both must be killed before a quick second purchase restarts the glow from small and
        // clear.
        eng::Tweens::Kill(&t);
        eng::Tweens::Kill(image);
        t.SetLocalScale({0.6f, 0.6f, 1});
        image->color.a = 0;
        eng::Ref<eng::Image> ref(image);
        auto alpha = [ref](float a) {
            if (ref) ref->color.a = a;
        };
        eng::Tweens::Scale(t, 1.15f, kBoughtSeconds)
            .SetEase(eng::Ease::OutSine)
            .SetUpdate(true)
            .SetTarget(&t);
        // Of the 0.8 seconds, the first 0.16 raise the opacity to 0.9 and the other 0.64 bring it
        // back to 0, which leaves the glow clear at rest.
        eng::Tweens::Sequence()
            .Append(eng::Tweens::Number(0, kBoughtGlow, kBoughtSeconds * 0.2f, alpha))
            .Append(
                eng::Tweens::Number(kBoughtGlow, 0, kBoughtSeconds * 0.8f, alpha).SetEase(eng::Ease::InSine))
            .SetUpdate(true)
            .SetTarget(image);
    }
    if (attLabel) {
        eng::Transform& t = attLabel->transform();
        eng::Tweens::Kill(&t);
        // An interrupted pop may have left the text enlarged, so each one starts from normal size:
        // 0.2 seconds up, 0.4 back.
        t.SetLocalScale({1, 1, 1});
        eng::Tweens::Sequence()
            .Append(eng::Tweens::Scale(t, 1.12f, kBoughtSeconds * 0.25f).SetEase(eng::Ease::OutSine))
            .Append(eng::Tweens::Scale(t, 1.0f, kBoughtSeconds * 0.5f).SetEase(eng::Ease::OutBack))
            .SetUpdate(true)
            .SetTarget(&t);
    }
}

void ShopContent::InitUI() {
    // Guards against a second listener, which would buy two levels with one tap. The flag is set
    // only once a button is found, so a later call can try again.
    if (!bound_ && upgradeButton) {
        if (auto* button = upgradeButton->GetComponent<eng::Button>()) {
            eng::Ref<ShopContent> self(this);
            button->onClick.AddListener([self] {
                // The action is read at the moment of the tap, so it may be set after InitUI, and
                // clearing it turns the button off.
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
        // Each refresh replays the icon's pop; two sequences at once would pull the same scale in
        // different directions.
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

    // A progress of -1 means the item has no pips, and the whole row is hidden.
    const int progress = data.Progress();
    if (progressRow) progressRow->SetActive(progress != -1);
    if (progress != -1) SetProgress(progress);

    // Money equal to the price is enough, so the advert mark stays off then.
    if (adGo) adGo->SetActive(GameData::Single().Money() < data.Price());

    // The id counts only on the knife tab, as another tab's record may carry the same number. The
    // picture component is switched off rather than its object, and comes back with the next
    // ordinary item.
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
        // With n = 3 the pips 0, 1 and 2 are filled and the rest empty; zero or less empties them
        // all, and too large a number fills them all.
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
